#pragma once
// The level-file format: one puzzle a line, "cols|code|code|...|", rows bottom first. Parsing never
// throws; a line that is not a puzzle yields nothing and the reason.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/puzzle/Level.h"

// A puzzle line of a level file with its 1-based line number in the file.
struct PuzzleLine {
    int lineNumber = 0;
    std::string text;
};

class LevelParser {
public:
    // Far above any puzzle the game is made for (8 x 8 at most), and still one a phone lays out and
    // draws at a steady frame rate; a line beyond them is refused, with the reason, before any of it
    // is built.
    static constexpr int MAX_ROWS = 64;
    static constexpr int MAX_COLUMNS = 32;
    // Room for the largest puzzle with codes of 30 characters: whatever is longer is not a puzzle.
    static constexpr std::size_t MAX_LINE_BYTES = 64 * 1024;

    // The rows of one puzzle line; no rows when the line does not parse.
    static models::Level::Codes ToList(const std::string& levelString);
    // The same parse, with the reason when it yields nothing.
    static std::optional<models::Level::Codes> ParseLine(const std::string& levelString, std::string& error);
    // The lines of a level file that count as puzzles, numbered as the loader numbers them.
    static std::vector<PuzzleLine> PuzzleLines(const std::string& text);
    // The Arcade pack of that size, named "{rows}x{cols}".
    static std::string ArcadeKey(int rows, int cols);
    // Pack keys are plain names: anything that could leave the Levels folder is refused.
    static bool IsSafeKey(const std::string& key);
};
