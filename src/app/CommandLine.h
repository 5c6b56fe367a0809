#pragma once
// The command line: a stable contract that only ever grows.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::string script;            // file, or "-" for standard input
    bool interactive = false;      // with --script -: run each line as it arrives
    std::string dataDir;
    std::string resources;
    int width = 540, height = 960;
    std::optional<std::uint64_t> seed;
    std::string play;              // "casual:PACK:LEVEL", "arcade", "zen", "daily", "daily:YYYY-MM-DD" or empty
    std::optional<std::int64_t> clock; // the UTC clock before the first scene, in seconds since 1970
    double autoplaySeconds = 0;    // > 0: the game plays itself for this long (headless)
    bool renderEveryFrame = false; // headless: draw every frame, not only for screenshots
    std::string scene;             // a registered scene to open first (development and tests)
    bool quitAfterFirstFrame = false; // window: quit once the first frame is presented (start-up timing)
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was understood
    bool help = false;
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

}  // namespace app
