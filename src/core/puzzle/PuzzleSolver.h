#pragma once
// Solves puzzles from their cell codes alone, with no grid or engine objects, so the level tools,
// the tests and the game share one answer. The path runs from the start node below row 0 to the
// end node above the top row, one cell a row; a step needs the same colour letter or the same
// shape letter. The nodes may follow or precede anything, so any cell of row 0 may start and any
// cell of the top row may finish.
//
// Letters are read as the cell codes read them and a step follows the game's one move rule
// (core/puzzle/MoveRule.h). In every shipped theme the seven colours differ, so equal letters mean
// equal displayed colours.
#include <cstdint>
#include <string>
#include <vector>

#include "core/puzzle/Level.h"

struct PuzzleStats {
    int rows = 0;
    int cols = 0;
    // Complete paths, counted up to PuzzleSolver::SOLUTION_CAP.
    std::uint64_t solutions = 0;
    bool capped = false;
    // Cells the path can reach from the start node.
    int reachable = 0;
    // Cells that lie on no solution at all.
    int decoys = 0;
    // Reachable cells from which the top cannot be reached: the tempting wrong turns.
    int deadEnds = 0;
    // Mean number of allowed next cells from a reachable cell below the top row (start node included).
    double branching = 0;
    // 0 (trivial) to 100 (hardest): see PuzzleSolver::Difficulty.
    int difficulty = 0;
};

class PuzzleSolver {
public:
    static constexpr std::uint64_t SOLUTION_CAP = 1'000'000;

    // May cell code b follow cell code a on a path.
    static bool CanFollow(const std::string& a, const std::string& b);

    // The column of each row from the bottom up of the solution the game shows: of all
    // solutions, the one whose columns read bottom-up are smallest in lexicographic order.
    // Empty when there is none.
    static std::vector<int> FindPath(const models::Level& level);
    static bool IsSolvable(const models::Level& level) { return !FindPath(level).empty(); }
    static std::uint64_t CountSolutions(const models::Level& level, std::uint64_t cap = SOLUTION_CAP);
    static PuzzleStats Analyse(const models::Level& level);

    // Difficulty from the statistics: 60 % the share of reachable cells that are dead ends (each is a
    // step that looks allowed and leads nowhere), 40 % how rare solutions are among all column
    // sequences (one solution in cols^rows scores 1, every sequence a solution scores 0).
    static int Difficulty(const PuzzleStats& stats);
};
