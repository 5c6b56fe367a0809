// Kill-safe saving: a child process saves the player record in a tight loop through the game's own
// SaveSystem::SaveData, each record one completion record longer than the last, while this process
// kills it (SIGKILL) at seeded random moments. After every kill the player file must read as exactly
// the last record the child finished saving or the one it was saving, byte for byte; never torn,
// empty, older or missing, and never set aside as unreadable. Leftover temporary files must not get
// in the way of the next load or the next save.
//
//   killsave_test [KILLS] [SEED] [FOLDER]      defaults: 1000 kills, seed 1, a new folder under $TMPDIR
//
// Exit status 0 when every kill left a good file, 1 at the first bad one (with what was found).
#include <dirent.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/PlayerData.h"
#include "data/SaveSystem.h"
#include "platform/AppServices.h"
#include "platform/Storage.h"

namespace {

// The record grows by one completion record a save and starts again from one after this many, so
// the file's size keeps changing (a few hundred bytes to tens of kilobytes) without growing forever.
constexpr std::int64_t CYCLE = 600;

// What the child has got to, in memory shared with the parent. `writing` is stored before a save
// starts and `done` after it returns, so at a kill the file may only hold one of the two.
struct Progress {
    std::atomic<std::int64_t> writing;
    std::atomic<std::int64_t> done;
};

// The record of save number seq. Built through the game's reader rather than PlayerData's setters,
// because every setter saves on its own and would write records in between.
models::PlayerData RecordOf(std::int64_t seq) {
    nlohmann::json levels = nlohmann::json::array();
    const std::int64_t count = 1 + seq % CYCLE;
    for (std::int64_t i = 0; i < count; ++i) {
        const nlohmann::json fields = {{"PackId", "blp_0" + std::to_string(1 + i % 9)},
                                       {"Level", i},
                                       {"NoOfStars", 0},
                                       {"BestTime", 1.5 + static_cast<double>((seq + i) % 97) * 0.25},
                                       {"Version", 1},
                                       {"LeastMistakes", (seq * 31 + i) % 5}};
        levels.push_back({{"class", SaveSystem::LEVELSTATUS_CLASS}, {"fields", fields}});
    }
    const nlohmann::json fields = {{"_adsWatchedTimestamps", {0, 0, 0, 1700000000 + seq % 1000, seq}},
                                   {"_completedLevels", levels},
                                   {"_adsEnabled", seq % 2 == 0},
                                   {"_noOfHints", seq % 11},
                                   {"_sfxOn", true},
                                   {"_musicOn", seq % 3 != 0},
                                   {"_activeShapeTheme", "default"},
                                   {"_activeColourTheme", seq % 2 ? "neon" : "default"},
                                   {"_arcadeHighscore", seq},  // the save's number, to tell records apart
                                   {"Version", 7}};
    const std::vector<std::uint8_t> cbor =
        nlohmann::json::to_cbor(nlohmann::json{{"class", SaveSystem::PLAYERDATA_CLASS}, {"fields", fields}});
    std::string why;
    const auto data = SaveSystem::FromBytes(std::string(cbor.begin(), cbor.end()), why);
    if (!data) {
        std::fprintf(stderr, "killsave: the test's own record %lld does not read: %s\n", static_cast<long long>(seq),
                     why.c_str());
        std::exit(1);
    }
    return *data;
}

[[noreturn]] void SaveForever(Progress& progress, std::int64_t seq) {
    platform::SetLogSink([](const std::string&) {});
    for (;; ++seq) {
        const models::PlayerData data = RecordOf(seq);
        progress.writing.store(seq);
        if (!SaveSystem::SaveData(data)) _exit(3);
        progress.done.store(seq);
    }
}

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(dir);
    }
    return names;
}

void SleepMicroseconds(std::int64_t us) {
    timespec t{static_cast<time_t>(us / 1000000), static_cast<long>(us % 1000000) * 1000};
    while (::nanosleep(&t, &t) != 0) {
    }
}

struct Figures {
    int kills = 0;
    int duringSave = 0;      // killed between the start and the end of a save
    int heldNewRecord = 0;   // ... and the file already held the record being saved
    int heldPrevious = 0;    // ... and the file still held the one before
    std::int64_t saves = 0;  // saves finished, over all children
};

class KillTest {
public:
    KillTest(std::string folder, std::uint64_t seed) : _folder(std::move(folder)), _rng(seed) {
        platform::Storage::DataDirectory(_folder);
        _path = SaveSystem::PlayerDataPath();
        void* shared = ::mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (shared == MAP_FAILED) Fail("cannot share memory with the child");
        _progress = new (shared) Progress{};
        _log = platform::SetLogSink([this](const std::string& line) { _lines.push_back(line); });
    }

    // How long one save takes here, so that kills are spread over a few saves' time.
    void Calibrate() {
        const auto start = std::chrono::steady_clock::now();
        constexpr int SAVES = 20;
        for (int i = 0; i < SAVES; ++i)
            if (!SaveSystem::SaveData(RecordOf(CYCLE / 2 + i))) Fail("a save failed before any kill");
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        _saveMicros = std::max<std::int64_t>(1, us.count() / SAVES);
        platform::Storage::Remove(_path);
        std::printf("killsave: one save takes about %lld us here; folder %s\n", static_cast<long long>(_saveMicros),
                    _folder.c_str());
    }

    void Run(int kills) {
        for (int k = 0; k < kills; ++k) KillOnce(k);
        CheckAfterwards();
        std::printf("killsave: %d kills, %lld saves finished, %d kills during a save (file held the new record "
                    "%d times, the previous %d times), %zu stale temporary files left\n",
                    _figures.kills, static_cast<long long>(_figures.saves), _figures.duringSave,
                    _figures.heldNewRecord, _figures.heldPrevious, StaleTemporaries().size());
    }

private:
    // Kills land anywhere from before the child's first save to a dozen saves in.
    std::int64_t Delay() {
        const std::int64_t span = _saveMicros * 12 + 200;
        return static_cast<std::int64_t>(_rng() % static_cast<std::uint64_t>(span));
    }

    void KillOnce(int k) {
        const std::int64_t start = _last + 1;
        _progress->writing.store(_last);
        _progress->done.store(_last);
        const std::int64_t delay = Delay();
        const pid_t child = ::fork();
        if (child < 0) Fail("fork failed");
        if (child == 0) SaveForever(*_progress, start);
        SleepMicroseconds(delay);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
            Fail("kill " + std::to_string(k) + ": the child ended by itself (status " + std::to_string(status) +
                 "): a save failed");
        ++_figures.kills;
        const std::int64_t writing = _progress->writing.load(), done = _progress->done.load();
        _figures.saves += done - _last;
        CheckFile(k, writing, done);
    }

    // The file holds save number done or writing, exactly as the game writes it.
    void CheckFile(int k, std::int64_t writing, std::int64_t done) {
        const std::string at = "kill " + std::to_string(k) + " (saves " + std::to_string(done) + " done, " +
                               std::to_string(writing) + " under way): ";
        const auto bytes = platform::Storage::ReadFile(_path);
        if (!bytes) {
            // Right only while there has never been a file: killed before the first save's rename.
            if (done >= 0) Fail(at + "the player file is gone");
            if (writing != done) ++_figures.duringSave, ++_figures.heldPrevious;
            return;
        }
        std::string why;
        const auto data = SaveSystem::FromBytes(*bytes, why);
        if (!data) Fail(at + "the player file does not read (" + why + "), " + std::to_string(bytes->size()) + " bytes");
        const std::int64_t held = data->ArcadeHighscore();
        if (held != done && held != writing)
            Fail(at + "the player file holds save " + std::to_string(held));
        if (*bytes != SaveSystem::ToBytes(RecordOf(held)))
            Fail(at + "the player file reads as save " + std::to_string(held) + " but its bytes differ");
        if (writing != done) {
            ++_figures.duringSave;
            ++(held == writing ? _figures.heldNewRecord : _figures.heldPrevious);
        }
        CheckGameLoad(at, *bytes);
        _last = held;
    }

    // The game's own start-up load takes the same record and sets nothing aside.
    void CheckGameLoad(const std::string& at, const std::string& bytes) {
        _lines.clear();
        const models::PlayerData loaded = SaveSystem::LoadData();
        if (SaveSystem::ToBytes(loaded) != bytes) Fail(at + "LoadData gives another record than the file holds");
        for (const std::string& line : _lines)
            if (line.find("unreadable") != std::string::npos) Fail(at + "LoadData said: " + line);
        for (const std::string& name : FolderEntries(_folder))
            if (name.find("unreadable") != std::string::npos) Fail(at + "a player file was set aside: " + name);
    }

    std::vector<std::string> StaleTemporaries() const {
        std::vector<std::string> stale;
        for (const std::string& name : FolderEntries(_folder))
            if (name != "player.dat") stale.push_back(name);
        return stale;
    }

    // With every leftover of the killed children still there, a save and a load in this process work.
    void CheckAfterwards() {
        for (const std::string& name : StaleTemporaries())
            if (name.rfind("player.dat.tmp-", 0) != 0) Fail("an unexpected file was left: " + name);
        const models::PlayerData next = RecordOf(_last + 1);
        if (!SaveSystem::SaveData(next)) Fail("a save after the kills failed");
        if (SaveSystem::ToBytes(SaveSystem::LoadData()) != SaveSystem::ToBytes(next))
            Fail("the save after the kills does not load back");
    }

    [[noreturn]] void Fail(const std::string& message) {
        platform::SetLogSink(_log);
        std::fprintf(stderr, "killsave: FAILED: %s (folder %s kept)\n", message.c_str(), _folder.c_str());
        std::exit(1);
    }

    std::string _folder;
    std::string _path;
    std::mt19937_64 _rng;
    Progress* _progress = nullptr;
    platform::LogSink _log;
    std::vector<std::string> _lines;
    std::int64_t _saveMicros = 1000;
    std::int64_t _last = -1;  // the save the file holds; -1 for no file yet
    Figures _figures;
};

std::string NewFolder(const char* given) {
    if (given) return given;
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/hueshape-killsave-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::perror("killsave: mkdtemp");
        std::exit(1);
    }
    return pattern;
}

}  // namespace

int main(int argc, char** argv) {
    const int kills = argc > 1 ? std::atoi(argv[1]) : 1000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    const bool ownFolder = argc <= 3;
    const std::string folder = NewFolder(argc > 3 ? argv[3] : nullptr);
    if (kills <= 0) {
        std::fprintf(stderr, "usage: killsave_test [KILLS] [SEED] [FOLDER]\n");
        return 2;
    }
    KillTest test(folder, seed);
    test.Calibrate();
    test.Run(kills);
    if (ownFolder) {
        for (const std::string& name : FolderEntries(folder)) ::unlink((folder + "/" + name).c_str());
        ::rmdir(folder.c_str());
    }
    std::printf("killsave: passed (seed %llu)\n", static_cast<unsigned long long>(seed));
    return 0;
}
