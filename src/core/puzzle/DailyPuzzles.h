#pragma once
// The daily challenge: five puzzles a UTC day, the same on every device and in every build, made by
// the level generator from seeds that depend only on the algorithm version, the day and the
// puzzle's place. Raising DAILY_ALGORITHM_VERSION gives every day new puzzles; anything else that
// changes the five of a past day (the generator, its random numbers, the windows below) is a break
// that the pinned days in the tests catch.
#include <cstdint>
#include <vector>

#include "core/puzzle/Generator.h"

constexpr int DAILY_ALGORITHM_VERSION = 1;
constexpr int DAILY_PUZZLE_COUNT = 5;

// The seed of one generation attempt: splitmix64 over the version, the day and the index (and the
// attempt, for the fallbacks), its high 32 bits. Pure integer arithmetic, alike on every platform.
std::uint32_t DailySeed(std::int64_t day, int puzzleIndex, int attempt);

// The five puzzles of a day, 4x4 up to 8x8 in rising difficulty, each a level-file line that the
// solver has solved. Always exactly DAILY_PUZZLE_COUNT of them.
std::vector<GeneratedPuzzle> DailyPuzzles(std::int64_t day);
