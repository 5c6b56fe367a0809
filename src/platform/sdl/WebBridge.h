#pragma once
// The browser build's side of leaving the game (the rest of the bridge is reached from the page only).
#if defined(__EMSCRIPTEN__)

namespace platform::sdl {

// Ends the frame loop and hands over to the page, which leaves the way its back button would.
void LeaveBrowserPage();

}  // namespace platform::sdl

#endif
