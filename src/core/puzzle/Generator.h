#pragma once
// Makes puzzles of one size whose rating falls in a window: a solution path is planted, the rest
// filled at random from a palette, and then single cells are changed while that brings the rating
// nearer the window. Every kept puzzle is re-solved from its own text before it is written.
#include <cstdint>
#include <string>
#include <vector>

#include "core/puzzle/PuzzleSolver.h"

struct GeneratorOptions {
    int rows = 3;
    int cols = 3;
    int count = 1;
    std::uint32_t seed = 1;
    int minDifficulty = 0;
    int maxDifficulty = 100;
    // How many of the seven colour letters and seven shape letters one puzzle draws from; fewer
    // letters make more steps allowed, so more solutions and fewer dead ends.
    int colors = 7;
    int shapes = 7;
};

struct GeneratedPuzzle {
    std::string line;
    PuzzleStats stats;
};

// The puzzles in rising difficulty, or fewer than asked (with error set) when the window cannot be
// met within the attempt budget.
std::vector<GeneratedPuzzle> GeneratePuzzles(const GeneratorOptions& options, std::string& error);

// "cols|code|code|...|", the level-file form of a grid.
std::string FormatLine(const models::Level& level);
