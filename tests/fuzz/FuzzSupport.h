#pragma once
// What every fuzzer shares: a scratch folder of its own, a silenced log, and a check that stops the run
// with a message, so that a broken promise of a reader counts as a finding just as a crash does.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <system_error>

#include "platform/AppServices.h"
#include "platform/Resources.h"
#include "platform/engine/FontBackend.h"

namespace fuzz {

// The log would otherwise print a line per damaged input, which slows the run to a crawl.
inline void SilenceLog() {
    platform::SetLogSink([](const std::string&) {});
}

// One folder per fuzzing process (parallel jobs must not share files), removed when the process ends
// normally. Memory-backed when the machine has /dev/shm: several fuzzers write a file per input, and a
// disk would make them wait on it rather than fuzz.
inline const std::string& ScratchFolder() {
    static const std::string folder = [] {
        const char* chosen = std::getenv("HUESHAPE_FUZZ_SCRATCH");
        const char* tmp = std::getenv("TMPDIR");
        std::string base = chosen && *chosen ? chosen : ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : tmp && *tmp ? tmp : "/tmp";
        std::string pattern = base + "/hueshape-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        return pattern;
    }();
    static const bool cleanup = [] {
        return std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }) == 0;
    }();
    (void)cleanup;
    return folder;
}

inline void MakeFolder(const std::string& path) { ::mkdir(path.c_str(), 0755); }

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::abort();
    }
}

// A resource folder in the scratch folder, made the game's resource root, with one subfolder (such as
// "Metadata") for the fuzzer's inputs; returns that subfolder's path. Callers keep it in a static.
inline std::string ResourceSubfolder(const std::string& name) {
    const std::string root = ScratchFolder() + "/resources";
    MakeFolder(root);
    MakeFolder(root + "/" + name);
    platform::Resources::Root(root);
    return root + "/" + name;
}

// Measures like a real font without one: a character is 0.55 of the pixel size wide (bold 0.65),
// capped so that absurd sizes saturate instead of overflowing.
class FakeFonts : public platform::engine::FontBackend {
public:
    int MeasureRun(const std::string& utf8, int pixelSize, bool bold) override {
        double chars = 0;
        for (const char c : utf8) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return Clamp(chars * pixelSize * (bold ? 0.65 : 0.55));
    }
    int LineHeight(int pixelSize) override { return Clamp(pixelSize * 1.2); }
    int Ascent(int pixelSize) override { return Clamp(pixelSize * 0.9); }
    bool HasGlyph(char32_t) override { return true; }

private:
    static int Clamp(double v) { return static_cast<int>(std::min(v, 1e9)); }
};

[[noreturn]] inline void Broken(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: broken promise: %s\n", file, line, what);
    std::abort();
}

}  // namespace fuzz

#define FUZZ_CHECK(condition) \
    do { \
        if (!(condition)) ::fuzz::Broken(#condition, __FILE__, __LINE__); \
    } while (0)
