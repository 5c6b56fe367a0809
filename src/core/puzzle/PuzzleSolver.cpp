#include "core/puzzle/PuzzleSolver.h"

#include <algorithm>
#include <limits>

#include "core/puzzle/MoveRule.h"

namespace {

using puzzle::CellCode;

// The level as cell codes, rows of uneven length trimmed to the shortest so every row has cols cells.
struct Board {
    int rows = 0;
    int cols = 0;
    std::vector<CellCode> keys;
    CellCode At(int r, int c) const { return keys[static_cast<std::size_t>(r * cols + c)]; }
    std::size_t Index(int r, int c) const { return static_cast<std::size_t>(r * cols + c); }
};

Board MakeBoard(const models::Level& level) {
    Board board;
    const auto& grid = level.Grid();
    if (grid.empty()) return board;
    std::size_t cols = grid.front().size();
    for (const auto& row : grid) cols = std::min(cols, row.size());
    board.rows = static_cast<int>(grid.size());
    board.cols = static_cast<int>(cols);
    for (const auto& row : grid)
        for (std::size_t c = 0; c < cols; ++c) board.keys.push_back(puzzle::ToCellCode(row[c]));
    if (board.cols == 0) board.rows = 0;
    return board;
}

// finishes[r][c]: the top can be reached from cell (r, c). Filled top-down, one pass per row pair.
std::vector<char> Finishes(const Board& b) {
    std::vector<char> ok(b.keys.size(), 0);
    if (b.rows == 0) return ok;
    for (int c = 0; c < b.cols; ++c) ok[b.Index(b.rows - 1, c)] = 1;
    for (int r = b.rows - 2; r >= 0; --r)
        for (int c = 0; c < b.cols; ++c)
            for (int d = 0; d < b.cols && !ok[b.Index(r, c)]; ++d)
                if (ok[b.Index(r + 1, d)] && puzzle::CanFollow(b.At(r, c), b.At(r + 1, d))) ok[b.Index(r, c)] = 1;
    return ok;
}

// reached[r][c]: the start node reaches cell (r, c). Every cell of row 0 is reached.
std::vector<char> Reached(const Board& b) {
    std::vector<char> ok(b.keys.size(), 0);
    if (b.rows == 0) return ok;
    for (int c = 0; c < b.cols; ++c) ok[b.Index(0, c)] = 1;
    for (int r = 1; r < b.rows; ++r)
        for (int d = 0; d < b.cols; ++d)
            for (int c = 0; c < b.cols && !ok[b.Index(r, d)]; ++c)
                if (ok[b.Index(r - 1, c)] && puzzle::CanFollow(b.At(r - 1, c), b.At(r, d))) ok[b.Index(r, d)] = 1;
    return ok;
}

// a + b, saturating at cap (a <= cap), without ever wrapping around.
std::uint64_t AddCapped(std::uint64_t a, std::uint64_t b, std::uint64_t cap) { return b > cap - a ? cap : a + b; }

}  // namespace

bool PuzzleSolver::CanFollow(const std::string& a, const std::string& b) { return puzzle::CanFollow(a, b); }

std::vector<int> PuzzleSolver::FindPath(const models::Level& level) {
    const Board b = MakeBoard(level);
    const std::vector<char> finishes = Finishes(b);
    std::vector<int> path;
    // Greedy leftmost choice among cells that still lead to the top is exactly the first solution
    // of a left-to-right depth-first search, without its backtracking.
    for (int r = 0; r < b.rows; ++r) {
        int chosen = -1;
        for (int c = 0; c < b.cols && chosen < 0; ++c) {
            const bool allowed = r == 0 || puzzle::CanFollow(b.At(r - 1, path.back()), b.At(r, c));
            if (allowed && finishes[b.Index(r, c)]) chosen = c;
        }
        if (chosen < 0) return {};
        path.push_back(chosen);
    }
    return path;
}

std::uint64_t PuzzleSolver::CountSolutions(const models::Level& level, std::uint64_t cap) {
    const Board b = MakeBoard(level);
    if (b.rows == 0) return 0;
    // ways[c]: completions from cell c of the current row to the top, capped so they never overflow.
    std::vector<std::uint64_t> ways(static_cast<std::size_t>(b.cols), 1), below(ways.size());
    for (int r = b.rows - 2; r >= 0; --r) {
        for (int c = 0; c < b.cols; ++c) {
            std::uint64_t sum = 0;
            for (int d = 0; d < b.cols; ++d)
                if (puzzle::CanFollow(b.At(r, c), b.At(r + 1, d))) sum = AddCapped(sum, ways[static_cast<std::size_t>(d)], cap);
            below[static_cast<std::size_t>(c)] = sum;
        }
        std::swap(ways, below);
    }
    std::uint64_t total = 0;
    for (std::uint64_t w : ways) total = AddCapped(total, w, cap);
    return total;
}

PuzzleStats PuzzleSolver::Analyse(const models::Level& level) {
    const Board b = MakeBoard(level);
    PuzzleStats stats;
    stats.rows = b.rows;
    stats.cols = b.cols;
    if (b.rows == 0) return stats;
    // The rating wants the true count (a cap would make crowded grids look rare); the stats show
    // it capped, as the count a player could ever care about.
    const std::uint64_t exact = CountSolutions(level, std::numeric_limits<std::uint64_t>::max());
    stats.capped = exact > SOLUTION_CAP;
    stats.solutions = std::min(exact, SOLUTION_CAP);

    const std::vector<char> finishes = Finishes(b), reached = Reached(b);
    std::uint64_t moves = static_cast<std::uint64_t>(b.cols);  // the start node's choices
    int movers = 1;
    for (int r = 0; r < b.rows; ++r) {
        for (int c = 0; c < b.cols; ++c) {
            const std::size_t i = b.Index(r, c);
            stats.reachable += reached[i];
            stats.decoys += !(reached[i] && finishes[i]);
            stats.deadEnds += reached[i] && !finishes[i];
            if (!reached[i] || r == b.rows - 1) continue;
            ++movers;
            for (int d = 0; d < b.cols; ++d) moves += puzzle::CanFollow(b.At(r, c), b.At(r + 1, d));
        }
    }
    stats.branching = static_cast<double>(moves) / movers;
    PuzzleStats rated = stats;
    rated.solutions = exact;
    stats.difficulty = Difficulty(rated);
    return stats;
}

namespace {

// log2(x) in 16.16 fixed point by repeated squaring, in integers only, so a difficulty filter
// picks the same puzzles with every compiler and library (std::log need not round alike).
std::int64_t Log2Fixed(std::uint64_t x) {
    if (x <= 1) return 0;
    std::int64_t whole = 0;
    for (std::uint64_t v = x; v > 1; v >>= 1) ++whole;
    // y = x / 2^whole in 1.31 fixed point, in [2^31, 2^32).
    std::uint64_t y = whole <= 31 ? x << (31 - whole) : x >> (whole - 31);
    std::int64_t fraction = 0;
    for (int bit = 15; bit >= 0; --bit) {
        y = (y * y) >> 31;
        if (y >= (std::uint64_t{1} << 32)) {
            y >>= 1;
            fraction |= std::int64_t{1} << bit;
        }
    }
    return whole * 65536 + fraction;
}

}  // namespace

int PuzzleSolver::Difficulty(const PuzzleStats& stats) {
    if (stats.rows <= 0 || stats.cols <= 0 || stats.solutions == 0 || stats.reachable <= 0) return 0;
    const std::int64_t deadEnds = stats.deadEnds, reachable = stats.reachable;
    const std::int64_t sequences = stats.rows * Log2Fixed(static_cast<std::uint64_t>(stats.cols));
    if (sequences == 0) return static_cast<int>((120 * deadEnds + reachable) / (2 * reachable));
    const std::int64_t rarity = std::clamp<std::int64_t>(sequences - Log2Fixed(stats.solutions), 0, sequences);
    // 100 x (0.6 deadEnds / reachable + 0.4 rarity / sequences), rounded half up.
    const std::int64_t numerator = 60 * deadEnds * sequences + 40 * rarity * reachable;
    const std::int64_t denominator = reachable * sequences;
    return static_cast<int>((2 * numerator + denominator) / (2 * denominator));
}
