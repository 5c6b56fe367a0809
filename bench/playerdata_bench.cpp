// What one player-record save costs: a setter call (encode the whole record, write it atomically, flush
// it to disk) with 300 cleared levels, beside its floor, the same atomic sequence done plainly on the
// same bytes (write a temporary file, flush it, rename it over the file, flush the folder), and beside
// the save as it was when the record went through a JSON tree on its way to CBOR.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/PlayerData.h"
#include "data/SaveSystem.h"
#include "platform/Storage.h"

namespace {

// One data folder for the saves of the whole run, removed when the run ends.
class SaveFolder {
public:
    SaveFolder() {
        char folder[] = "/tmp/hueshape-bench-XXXXXX";
        if (mkdtemp(folder)) _path = folder;
    }
    ~SaveFolder() {
        if (!_path.empty()) std::filesystem::remove_all(_path);
    }
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;
    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

std::string BenchFolder() {
    static const SaveFolder folder;
    return folder.Path();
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

std::string TreeBytes(const models::PlayerData& data) {
    const std::vector<std::uint8_t> bytes = nlohmann::ordered_json::to_cbor(SaveSystem::Record(data));
    return std::string(bytes.begin(), bytes.end());
}

void BM_PlayerDataSetter(benchmark::State& state) {
    models::PlayerData data = RecordWith300Levels();
    int hints = 0;
    for (auto _ : state) data.NoOfHints(++hints % 50);
    state.counters["bytes"] = static_cast<double>(SaveSystem::ToBytes(data).size());
}
BENCHMARK(BM_PlayerDataSetter)->Unit(benchmark::kMicrosecond);

// The save as it was: the record built as a JSON tree, encoded from it, and stored the same way.
void BM_SaveThroughJsonTree(benchmark::State& state) {
    const models::PlayerData data = RecordWith300Levels();
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::Storage::WriteFileAtomic(SaveSystem::PlayerDataPath(), TreeBytes(data)));
        platform::Storage::Flush();
    }
}
BENCHMARK(BM_SaveThroughJsonTree)->Unit(benchmark::kMicrosecond);

// The floor of an atomic save: the four steps on the same bytes, with nothing around them.
void BM_PlainAtomicReplace(benchmark::State& state) {
    const std::string bytes = SaveSystem::ToBytes(RecordWith300Levels());
    const std::string folder = BenchFolder();
    const std::string path = folder + "/plain-atomic.dat", temp = path + ".tmp";
    for (auto _ : state) {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
        ::fsync(fd);
        ::close(fd);
        ::rename(temp.c_str(), path.c_str());
        const int dir = ::open(folder.c_str(), O_RDONLY);
        ::fsync(dir);
        ::close(dir);
    }
}
BENCHMARK(BM_PlainAtomicReplace)->Unit(benchmark::kMicrosecond);

// The least a durable write can do: the bytes into one file, flushed, with no rename.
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

void BM_EncodeRecordThroughJsonTree(benchmark::State& state) {
    const models::PlayerData data = RecordWith300Levels();
    for (auto _ : state) benchmark::DoNotOptimize(TreeBytes(data));
}
BENCHMARK(BM_EncodeRecordThroughJsonTree)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
