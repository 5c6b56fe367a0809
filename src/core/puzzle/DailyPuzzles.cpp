#include "core/puzzle/DailyPuzzles.h"

#include <algorithm>
#include <string>

#include "core/puzzle/LevelParser.h"
#include "core/puzzle/PuzzleSolver.h"

namespace {

// One puzzle's size, letters and difficulty window. The windows do not overlap, so a puzzle that
// meets its own is never easier than the one before. They sit in the middle of what the Casual
// packs climb through: a warm-up of the first paid pack's kind, up to an 8x8 short of the hardest.
struct DailySlot {
    int size;
    int letters;  // colour letters and shape letters each
    int minDifficulty;
    int maxDifficulty;
};

constexpr DailySlot SLOTS[DAILY_PUZZLE_COUNT] = {
    {4, 6, 35, 42},
    {5, 7, 48, 55},
    {6, 7, 60, 66},
    {7, 7, 70, 76},
    {8, 7, 78, 84},
};

// The fallbacks, for a seed whose generation misses its window (rare: every seventh day from 1970
// to 2052 met all five windows at the first seed): a few more seeds in the window, then the window
// widened by WIDEN_STEP a side at a time, never below the puzzle before; then any difficulty from
// that floor up; and at the very last any difficulty at all, the widest the generator can be asked
// for, so that a day always gets its five.
constexpr int ATTEMPTS_IN_WINDOW = 3;
constexpr int WIDEN_STEP = 5;
constexpr int WIDENED_ATTEMPTS = 8;
constexpr int ATTEMPTS_ABOVE_FLOOR = 64;

struct Window {
    int low;
    int high;
};

Window AttemptWindow(const DailySlot& slot, int attempt, int floor) {
    if (attempt < ATTEMPTS_IN_WINDOW) return {std::max(floor, slot.minDifficulty), std::max(floor, slot.maxDifficulty)};
    if (attempt >= ATTEMPTS_ABOVE_FLOOR) return {0, 100};
    if (attempt >= ATTEMPTS_IN_WINDOW + WIDENED_ATTEMPTS) return {floor, 100};
    const int widen = WIDEN_STEP * (attempt - ATTEMPTS_IN_WINDOW + 1);
    const int low = std::max(floor, slot.minDifficulty - widen);
    return {low, std::min(100, std::max(low, slot.maxDifficulty + widen))};
}

std::uint64_t SplitMix64(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

GeneratorOptions SlotOptions(const DailySlot& slot, std::uint32_t seed, int minDifficulty, int maxDifficulty) {
    GeneratorOptions options;
    options.rows = options.cols = slot.size;
    options.count = 1;
    options.seed = seed;
    options.minDifficulty = minDifficulty;
    options.maxDifficulty = maxDifficulty;
    options.colors = options.shapes = slot.letters;
    return options;
}

bool IsProven(const GeneratedPuzzle& puzzle) {
    return PuzzleSolver::IsSolvable(models::Level(LevelParser::ToList(puzzle.line)));
}

// The slot's puzzle: the first attempt whose generation meets its window and that the solver
// solves from its own line. `floor` is the difficulty of the puzzle before, so the day never falls.
GeneratedPuzzle SlotPuzzle(std::int64_t day, int index, int floor) {
    const DailySlot& slot = SLOTS[index];
    for (int attempt = 0;; ++attempt) {
        const Window window = AttemptWindow(slot, attempt, floor);
        std::string error;
        std::vector<GeneratedPuzzle> made =
            GeneratePuzzles(SlotOptions(slot, DailySeed(day, index, attempt), window.low, window.high), error);
        if (!made.empty() && IsProven(made.front())) return made.front();
    }
}

}  // namespace

std::uint32_t DailySeed(std::int64_t day, int puzzleIndex, int attempt) {
    std::uint64_t x = SplitMix64(static_cast<std::uint64_t>(DAILY_ALGORITHM_VERSION));
    x = SplitMix64(x ^ static_cast<std::uint64_t>(day));
    x = SplitMix64(x ^ static_cast<std::uint64_t>(puzzleIndex));
    x = SplitMix64(x ^ static_cast<std::uint64_t>(attempt));
    return static_cast<std::uint32_t>(x >> 32);
}

std::vector<GeneratedPuzzle> DailyPuzzles(std::int64_t day) {
    std::vector<GeneratedPuzzle> puzzles;
    puzzles.reserve(DAILY_PUZZLE_COUNT);
    int floor = 0;
    for (int index = 0; index < DAILY_PUZZLE_COUNT; ++index) {
        puzzles.push_back(SlotPuzzle(day, index, floor));
        floor = puzzles.back().stats.difficulty;
    }
    return puzzles;
}
