// How long the five puzzles of one day take to make: the game makes them when the daily opens.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/puzzle/CivilDate.h"
#include "core/puzzle/DailyPuzzles.h"

namespace {

void BM_DailyPuzzles(benchmark::State& state) {
    // A new day every iteration, so no day's luck decides the figure.
    std::int64_t day = DayNumber({2026, 1, 1});
    for (auto _ : state) benchmark::DoNotOptimize(DailyPuzzles(day++));
}
BENCHMARK(BM_DailyPuzzles)->Unit(benchmark::kMillisecond);

}  // namespace
