#pragma once
// The browser build's side of leaving the game and of sharing a text (the rest of the bridge is
// reached from the page only).
#if defined(__EMSCRIPTEN__)

#include <string>

#include "platform/Sharing.h"

namespace platform::sdl {

// Ends the frame loop and hands over to the page, which leaves the way its back button would.
void LeaveBrowserPage();

// The browser's share sheet where it has one (phones mostly), else its clipboard. Both finish later;
// the result says which was asked for.
ShareResult ShareInBrowser(const std::string& text);

}  // namespace platform::sdl

#endif
