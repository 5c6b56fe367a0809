// Driver scripts. A script either parses whole, its commands in line order and within the ranges the
// driver relies on, or is refused with the number and reason of its first bad line and no commands.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "app/Script.h"

namespace {

void CheckCommand(const app::Command& c) {
    switch (c.kind) {
        case app::CommandKind::Frames: FUZZ_CHECK(c.count >= 0 && c.count <= 100000000); break;
        case app::CommandKind::Wait:
        case app::CommandKind::Autoplay: FUZZ_CHECK(std::isfinite(c.seconds) && c.seconds >= 0); break;
        case app::CommandKind::Tap:
        case app::CommandKind::Down:
        case app::CommandKind::Move: FUZZ_CHECK(!std::isnan(c.x) && !std::isnan(c.y)); break;
        case app::CommandKind::TapObject: FUZZ_CHECK(!c.text.empty() && c.text.find('\n') == std::string::npos); break;
        case app::CommandKind::Key:
        case app::CommandKind::Pad:
            // Every key command presses something: the back key, a navigation key, or both (Escape).
            FUZZ_CHECK(c.back || c.nav.has_value());
            FUZZ_CHECK(!c.back || c.kind == app::CommandKind::Key);
            break;
        case app::CommandKind::Ads:
            FUZZ_CHECK(c.text == "fill" || c.text == "fail" || c.text == "slow" || c.text == "off");
            break;
        case app::CommandKind::Screenshot: FUZZ_CHECK(!c.text.empty()); break;
        default: break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const app::ScriptParse parse = app::ParseScript(text);
    if (parse.errorLine != 0) {
        FUZZ_CHECK(parse.errorLine > 0);
        FUZZ_CHECK(!parse.error.empty());
        FUZZ_CHECK(parse.commands.empty());
        return 0;
    }
    FUZZ_CHECK(parse.error.empty());
    int last = 0;
    for (const app::Command& c : parse.commands) {
        FUZZ_CHECK(c.line > last);
        last = c.line;
        CheckCommand(c);
    }
    return 0;
}
