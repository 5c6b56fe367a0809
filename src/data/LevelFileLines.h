#pragma once
// How a level file is cut into puzzle lines and which pack keys name a level file, shared by the level
// loader and the catalogue, which checks that each pack's file holds the levels it promises.
#include <string>
#include <vector>

// A puzzle line of a level file with its 1-based line number in the file.
struct PuzzleLine {
    int lineNumber = 0;
    std::string text;
};

class LevelFileLines {
public:
    // The lines of a level file that count as puzzles: all but the blank ones.
    static std::vector<PuzzleLine> Split(const std::string& text);
    // Pack keys are plain names: anything that could leave the Levels folder is refused.
    static bool IsSafeKey(const std::string& key);
};
