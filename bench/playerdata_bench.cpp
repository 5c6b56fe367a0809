// What one player-record save costs: a setter call (encode the whole record, write it atomically, flush
// it to disk) with 300 cleared levels, beside the floor of writing and flushing the same bytes.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "data/PlayerData.h"
#include "data/SaveSystem.h"
#include "platform/Storage.h"

namespace {

std::string BenchFolder() {
    static std::string dir = [] {
        char folder[] = "/tmp/hueshape-bench-XXXXXX";
        return std::string(mkdtemp(folder));
    }();
    return dir;
}

models::PlayerData RecordWith300Levels() {
    platform::Storage::DataDirectory(BenchFolder());
    models::PlayerData data;
    std::vector<models::LevelCompletionStatus> levels;
    for (int i = 0; i < 300; ++i)
        levels.emplace_back("blp_0" + std::to_string(i % 9 + 1), i / 9, 12.5f + static_cast<float>(i % 7), i % 3);
    data.CompletedLevels(std::move(levels));
    return data;
}

void BM_PlayerDataSetter(benchmark::State& state) {
    models::PlayerData data = RecordWith300Levels();
    int hints = 0;
    for (auto _ : state) data.NoOfHints(++hints % 50);
    state.counters["bytes"] = static_cast<double>(SaveSystem::ToBytes(data).size());
}
BENCHMARK(BM_PlayerDataSetter)->Unit(benchmark::kMicrosecond);

// The least a durable save can do: write the bytes to one file and flush it.
void BM_PlainWriteAndFlush(benchmark::State& state) {
    const std::string bytes = SaveSystem::ToBytes(RecordWith300Levels());
    const std::string path = BenchFolder() + "/plain.dat";
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
        ::fsync(fd);
        ::close(fd);
    }
}
BENCHMARK(BM_PlainWriteAndFlush)->Unit(benchmark::kMicrosecond);

void BM_EncodeRecordOnly(benchmark::State& state) {
    const models::PlayerData data = RecordWith300Levels();
    for (auto _ : state) benchmark::DoNotOptimize(SaveSystem::ToBytes(data));
}
BENCHMARK(BM_EncodeRecordOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
