#pragma once
// The browser build's side of leaving the game and of sharing a text (the rest of the bridge is reached
// from the page only).
#if defined(__EMSCRIPTEN__)

#include <functional>
#include <string>

#include "platform/Sharing.h"

namespace platform::sdl {

// Ends the frame loop and hands over to the page, which leaves the way its back button would.
void LeaveBrowserPage();

// The browser's share sheet where it has one (a phone's), else its clipboard.
void ShareInBrowser(const std::string& text, std::function<void(ShareOutcome)> done);

}  // namespace platform::sdl

#endif
