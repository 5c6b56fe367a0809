// The command line. The input is split at NUL bytes into arguments. Every list is either refused with
// a message, or understood into options within the ranges the rest of the game relies on: a window it
// can open, a finite positive run length, a --play request of the right shape, and --script only with
// --headless. The same arguments always give the same answer.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/CommandLine.h"

namespace {

std::vector<std::string> Arguments(const std::string& text) {
    std::vector<std::string> args;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\0', start);
        args.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return args;
        start = end + 1;
    }
}

bool PlayHasItsShape(const std::string& play) {
    if (play.empty() || play == "arcade" || play == "zen") return true;
    if (play.rfind("casual:", 0) != 0) return false;
    const std::size_t colon = play.find(':', 7);
    if (colon == std::string::npos || colon == 7 || colon + 1 == play.size()) return false;
    return play.find_first_not_of("0123456789", colon + 1) == std::string::npos;
}

bool SameOptions(const app::Options& a, const app::Options& b) {
    return a.headless == b.headless && a.script == b.script && a.dataDir == b.dataDir && a.resources == b.resources &&
           a.width == b.width && a.height == b.height && a.seed == b.seed && a.play == b.play &&
           a.autoplaySeconds == b.autoplaySeconds && a.renderEveryFrame == b.renderEveryFrame && a.scene == b.scene;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> args = Arguments(std::string(reinterpret_cast<const char*>(data), size));
    const app::ParseResult r = app::ParseCommandLine(args);
    const app::ParseResult again = app::ParseCommandLine(args);
    FUZZ_CHECK(r.error == again.error && r.help == again.help && SameOptions(r.options, again.options));
    if (!r.error.empty()) return 0;

    const app::Options& o = r.options;
    FUZZ_CHECK(o.width >= 64 && o.width <= 8192 && o.height >= 64 && o.height <= 8192);
    FUZZ_CHECK(std::isfinite(o.autoplaySeconds) && o.autoplaySeconds >= 0 && o.autoplaySeconds <= 1e7);
    FUZZ_CHECK(PlayHasItsShape(o.play));
    FUZZ_CHECK(o.script.empty() || o.headless);
    FUZZ_CHECK(!o.headless || !o.script.empty() || o.autoplaySeconds > 0);
    return 0;
}
