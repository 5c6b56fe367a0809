// How fast the level generator makes rated puzzles, for the sizes the packs and Arcade use.
#include <benchmark/benchmark.h>

#include <string>

#include "core/puzzle/Generator.h"

namespace {

void BM_GeneratePuzzles(benchmark::State& state) {
    GeneratorOptions options;
    options.rows = static_cast<int>(state.range(0));
    options.cols = static_cast<int>(state.range(0));
    options.count = 20;
    std::uint32_t seed = 1;
    std::size_t made = 0;
    for (auto _ : state) {
        options.seed = seed++;
        std::string error;
        made += GeneratePuzzles(options, error).size();
    }
    state.counters["puzzles/s"] = benchmark::Counter(static_cast<double>(made), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GeneratePuzzles)->Arg(3)->Arg(5)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
