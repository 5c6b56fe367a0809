#include "core/puzzle/DailyPuzzles.h"

#include <algorithm>
#include <string>

#include "core/puzzle/LevelParser.h"
#include "core/puzzle/PuzzleSolver.h"

namespace {

// One puzzle's size, letters and difficulty window. The windows do not overlap, so a puzzle that
// meets its own is never easier than the one before.
struct DailySlot {
    int size;
    int letters;
    int minDifficulty;
    int maxDifficulty;
};

constexpr DailySlot SLOTS[DAILY_PUZZLE_COUNT] = {
    {4, 6, 30, 40},
    {5, 7, 42, 52},
    {6, 7, 54, 62},
    {7, 7, 63, 71},
    {8, 7, 72, 80},
};

// Seeds tried in the slot's own window before the window is widened.
constexpr int ATTEMPTS_IN_WINDOW = 3;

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

// The slot's puzzle: a few seeds in its window, then windows widened step by step, never below
// the puzzle before (`floor`), so the day still rises and five always come.
GeneratedPuzzle SlotPuzzle(std::int64_t day, int index, int floor) {
    const DailySlot& slot = SLOTS[index];
    for (int attempt = 0;; ++attempt) {
        const int widen = attempt < ATTEMPTS_IN_WINDOW ? 0 : 5 * (attempt - ATTEMPTS_IN_WINDOW + 1);
        const int low = std::max(floor, slot.minDifficulty - widen);
        const int high = std::min(100, std::max(low, slot.maxDifficulty + widen));
        std::string error;
        std::vector<GeneratedPuzzle> made =
            GeneratePuzzles(SlotOptions(slot, DailySeed(day, index, attempt), low, high), error);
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
