#pragma once
// What the application layer tells the engine about the running program, and how the engine reaches
// back to it (opening an address, vibrating, sharing a text, speaking to a screen reader) without knowing the back end.
#include <functional>
#include <string>

#include "platform/Announcer.h"
#include "platform/AppServices.h"
#include "platform/Sharing.h"

namespace platform::engine {

struct AppState {
    PlatformKind platform = PlatformKind::Desktop;
    bool headless = false;
    bool paused = false;
    bool quitRequested = false;
    bool vsync = false;
    int targetFrameRate = 60;
    std::function<void(const std::string&)> openUrl;  // the back end's browser call; unset: log only
    std::function<void()> vibrate;                    // unset: log only
    std::function<ShareResult(const std::string&)> shareText;  // the clipboard or share sheet; unset: log only
    std::function<void(const std::string&, Urgency)> announce;  // a screen reader's live region; unset: dropped
};

AppState& App();
// Tells every behaviour the application lost or regained the foreground (once per change).
void SetApplicationPaused(bool paused);

}  // namespace platform::engine
