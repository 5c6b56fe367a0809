#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/puzzle/Level.h"
#include "core/puzzle/LevelParser.h"
#include "core/puzzle/PuzzleSolver.h"

using models::Level;

namespace {

Level FromLine(const std::string& line) { return Level(LevelParser::ToList(line)); }

struct FollowCase {
    const char* a;
    const char* b;
    bool allowed;
};

TEST(PuzzleSolverTest, can_follow_needs_a_shared_colour_or_shape_both_ways) {
    const FollowCase cases[] = {
        {"RA", "RB", true},   // same colour
        {"RA", "GA", true},   // same shape
        {"RA", "GB", false},  // neither
        {"VG", "VG", true},
        // Unknown colour letters are all plain white, so they share a colour.
        {"XA", "ZB", true},
        {"ra", "RB", false},  // lower case is white A, not red
        {"ra", "GA", true},   // but still shape A
        {"XZ", "RA", true},   // unknown shape letter is A
        {"XZ", "RB", false},
    };
    for (const FollowCase& c : cases) {
        EXPECT_EQ(PuzzleSolver::CanFollow(c.a, c.b), c.allowed) << c.a << " -> " << c.b;
        EXPECT_EQ(PuzzleSolver::CanFollow(c.b, c.a), c.allowed) << c.b << " -> " << c.a;
    }
}

struct SolveCase {
    const char* name;
    const char* line;
    std::uint64_t solutions;
    std::vector<int> path;  // empty: no solution
};

TEST(PuzzleSolverTest, hand_counted_grids) {
    const SolveCase cases[] = {
        // One row: the nodes accept anything, so every cell is a solution.
        {"one row", "3|RA|GB|YC|", 3, {0}},
        {"all red", "2|RA|RB|RC|RD|", 4, {0, 0}},
        // RA reaches BA (shape) and RD (colour); GB and YC reach nothing.
        {"spec example", "3|RA|GB|YC|BA|RD|VG|", 2, {0, 0}},
        {"no step at all", "2|RA|GB|YC|BD|", 0, {}},
        // The leftmost cell of row 0 is a dead end; of the two ways on from RA the left one wins.
        {"left after a dead end", "2|YF|RA|GA|RB|GC|RC|", 2, {1, 0, 0}},
        // Both bottom cells lead up; the leftmost is taken.
        {"leftmost bottom", "2|RA|GB|RC|GD|", 2, {0, 0}},
        // RD is a dead end from both RA and RB; the answer still comes through GC.
        {"shared dead end", "3|RA|RB|GC|RD|GE|GF|OE|YF|VG|", 2, {2, 1, 0}},
        // The only solution needs the rightmost cell in every row.
        {"rightmost only", "3|OB|YC|RA|IE|BD|RE|GF|VB|BE|", 1, {2, 2, 2}},
    };
    for (const SolveCase& c : cases) {
        const Level level = FromLine(c.line);
        EXPECT_EQ(PuzzleSolver::CountSolutions(level), c.solutions) << c.name;
        EXPECT_EQ(PuzzleSolver::FindPath(level), c.path) << c.name;
        EXPECT_EQ(PuzzleSolver::IsSolvable(level), c.solutions > 0) << c.name;
        EXPECT_EQ(PuzzleSolver::Analyse(level).solutions, c.solutions) << c.name;
    }
}

TEST(PuzzleSolverTest, empty_level_has_no_solution) {
    EXPECT_EQ(PuzzleSolver::CountSolutions(Level()), 0u);
    EXPECT_TRUE(PuzzleSolver::FindPath(Level()).empty());
    EXPECT_EQ(PuzzleSolver::Analyse(Level()).difficulty, 0);
}

TEST(PuzzleSolverTest, counts_dead_ends_decoys_and_branching) {
    // RA -> RC -> BC is the one solution. GB -> GD is reachable but GD leads nowhere; YE is never reached.
    const PuzzleStats stats = PuzzleSolver::Analyse(FromLine("2|RA|GB|RC|GD|BC|YE|"));
    EXPECT_EQ(stats.rows, 3);
    EXPECT_EQ(stats.cols, 2);
    EXPECT_EQ(stats.solutions, 1u);
    EXPECT_FALSE(stats.capped);
    EXPECT_EQ(stats.reachable, 5);
    EXPECT_EQ(stats.deadEnds, 2);  // GB, GD
    EXPECT_EQ(stats.decoys, 3);    // GB, GD, YE
    // Moves: the start node 2, RA 1, GB 1, RC 1, GD 0 over five movers.
    EXPECT_DOUBLE_EQ(stats.branching, 1.0);
}

TEST(PuzzleSolverTest, counts_are_capped_but_exact_below_the_cap) {
    // Every cell the same: every one of 8^8 = 16,777,216 column sequences is a solution.
    std::string line = "8|";
    for (int i = 0; i < 64; ++i) line += "RA|";
    const Level level = FromLine(line);
    EXPECT_EQ(PuzzleSolver::CountSolutions(level, std::numeric_limits<std::uint64_t>::max()), 16777216u);
    EXPECT_EQ(PuzzleSolver::CountSolutions(level), PuzzleSolver::SOLUTION_CAP);
    const PuzzleStats stats = PuzzleSolver::Analyse(level);
    EXPECT_TRUE(stats.capped);
    EXPECT_EQ(stats.solutions, PuzzleSolver::SOLUTION_CAP);
    EXPECT_EQ(stats.deadEnds, 0);
    EXPECT_EQ(stats.difficulty, 0);
}

TEST(PuzzleSolverTest, counts_saturate_instead_of_wrapping) {
    // 20^20 sequences is far beyond 64 bits.
    std::string line = "20|";
    for (int i = 0; i < 400; ++i) line += "GC|";
    const Level level = FromLine(line);
    const std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    EXPECT_EQ(PuzzleSolver::CountSolutions(level, most), most);
    EXPECT_EQ(PuzzleSolver::Analyse(level).solutions, PuzzleSolver::SOLUTION_CAP);
}

struct DifficultyCase {
    int rows, cols;
    std::uint64_t solutions;
    int reachable, deadEnds;
    int expected;
};

TEST(PuzzleSolverTest, difficulty_mixes_dead_end_share_and_rarity) {
    const DifficultyCase cases[] = {
        {2, 2, 4, 4, 0, 0},    // every sequence solves, nothing misleads
        {2, 2, 1, 4, 2, 70},   // 0.6 * 1/2 + 0.4 * 1
        {2, 2, 2, 4, 0, 20},   // half the log-space of sequences: 0.4 * 1/2
        {8, 8, 1, 64, 64, 100},
        {3, 1, 1, 3, 0, 0},    // one column: no choice, so nothing is rare
        {2, 2, 0, 4, 4, 0},    // unsolvable puzzles are not rated
    };
    for (const DifficultyCase& c : cases) {
        PuzzleStats stats;
        stats.rows = c.rows;
        stats.cols = c.cols;
        stats.solutions = c.solutions;
        stats.reachable = c.reachable;
        stats.deadEnds = c.deadEnds;
        EXPECT_EQ(PuzzleSolver::Difficulty(stats), c.expected)
            << c.rows << "x" << c.cols << " solutions " << c.solutions << " dead ends " << c.deadEnds;
    }
}

// Brute force over every column sequence, for small grids.
struct Brute {
    std::uint64_t solutions = 0;
    std::vector<int> first;
    int reachable = 0, deadEnds = 0, decoys = 0;
};

Brute BruteForce(const Level& level) {
    const auto rows = static_cast<std::size_t>(level.Rows()), cols = static_cast<std::size_t>(level.Cols());
    Brute brute;
    std::vector<std::vector<char>> reached(rows, std::vector<char>(cols, 0)), onSolution = reached, finishes = reached;
    std::vector<std::size_t> seq;
    // Every valid prefix marks its last cell reached; every valid full sequence is a solution.
    std::function<void()> walk = [&] {
        const std::size_t r = seq.size();
        if (r == rows) {
            if (brute.solutions++ == 0)
                for (const std::size_t col : seq) brute.first.push_back(static_cast<int>(col));
            for (std::size_t i = 0; i < rows; ++i) onSolution[i][seq[i]] = 1;
            return;
        }
        for (std::size_t c = 0; c < cols; ++c) {
            if (r > 0 && !PuzzleSolver::CanFollow(level[r - 1][seq.back()], level[r][c])) continue;
            reached[r][c] = 1;
            seq.push_back(c);
            walk();
            seq.pop_back();
        }
    };
    walk();
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t c = 0; c < cols; ++c) {
            brute.reachable += reached[r][c];
            brute.deadEnds += reached[r][c] && !onSolution[r][c];
            brute.decoys += !onSolution[r][c];
        }
    return brute;
}

TEST(PuzzleSolverTest, agrees_with_brute_force_on_random_grids) {
    std::mt19937 engine(20240611);
    const char colors[] = "RGBX";  // X: an unknown letter, shown white
    const char shapes[] = "ABCZ";  // Z: read as A
    int solvable = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const int rows = 1 + static_cast<int>(engine() % 5), cols = 1 + static_cast<int>(engine() % 4);
        Level::Codes grid(static_cast<std::size_t>(rows));
        for (auto& row : grid)
            for (int c = 0; c < cols; ++c) row.push_back({colors[engine() % 4], shapes[engine() % 4]});
        const Level level(grid);
        const Brute brute = BruteForce(level);
        const PuzzleStats stats = PuzzleSolver::Analyse(level);
        SCOPED_TRACE("trial " + std::to_string(trial));
        EXPECT_EQ(stats.solutions, brute.solutions);
        EXPECT_EQ(PuzzleSolver::FindPath(level), brute.first);
        EXPECT_EQ(stats.reachable, brute.reachable);
        EXPECT_EQ(stats.deadEnds, brute.deadEnds);
        EXPECT_EQ(stats.decoys, brute.decoys);
        solvable += brute.solutions > 0;
    }
    // The sample must hold both kinds for the comparison to mean anything.
    EXPECT_GT(solvable, 50);
    EXPECT_LT(solvable, 400);
}

}  // namespace
