// What the page (and through it the browser tests) can read of the running game: the automation
// driver's "state" and "dump" lines, so that a test finds a cell or a button from the game's own
// layout rather than from fixed pixels. Rectangles are in the canvas's drawing pixels.
#if defined(__EMSCRIPTEN__)

#include <emscripten.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/Inspector.h"

namespace {

// The text stays valid until the next call; the page copies it out at once.
const char* Kept(const nlohmann::json& json) {
    static std::string text;
    text = json.dump();
    return text.c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* hueshape_state_json() { return Kept(app::CurrentState()); }
EMSCRIPTEN_KEEPALIVE const char* hueshape_dump_json() { return Kept(app::DumpObjects()); }

}  // extern "C"

#endif  // __EMSCRIPTEN__
