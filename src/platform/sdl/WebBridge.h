#pragma once
// The browser build's side of leaving the game, of sharing a text and of speaking to a screen
// reader (the rest of the bridge is reached from the page only).
#if defined(__EMSCRIPTEN__)

#include <string>

#include "platform/Announcer.h"
#include "platform/Sharing.h"

namespace platform::sdl {

// Ends the frame loop and hands over to the page, which leaves the way its back button would.
void LeaveBrowserPage();

// The browser's share sheet where it has one (phones mostly), else its clipboard. Both finish later;
// the result says which was asked for.
ShareResult ShareInBrowser(const std::string& text);

// Hands the text to the page's live region for its urgency, which a screen reader speaks.
void AnnounceInBrowser(const std::string& text, Urgency urgency);

}  // namespace platform::sdl

#endif
