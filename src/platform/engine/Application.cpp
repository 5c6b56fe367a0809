/*
 * Holds the single AppState through which the application layer and the engine talk to each other.
 * Most of the calls only read or write a field: Quit, for example, raises a flag and returns.
 * OpenURL and Vibrate reach the back end through callbacks stored in that state, and write to the
 * log when theirs is unset.
 */
#include "platform/AppServices.h"
#include "platform/engine/AppState.h"
#include "platform/engine/World.h"

namespace platform {

namespace engine {
AppState& App() {
    static AppState state;
    return state;
}

void SetApplicationPaused(bool paused) {
    if (App().paused == paused) return;
    // Set before the broadcast, so a behaviour that asks IsPaused while being told already sees
    // the new value.
    App().paused = paused;
    World::Get().BroadcastPause(paused);
}
}  // namespace engine

int Application::TargetFrameRate() { return engine::App().targetFrameRate; }
// Zero and negative rates fall back to 60.
void Application::TargetFrameRate(int fps) { engine::App().targetFrameRate = fps > 0 ? fps : 60; }
bool Application::VSync() { return engine::App().vsync; }
void Application::VSync(bool on) { engine::App().vsync = on; }
void Application::Quit() { engine::App().quitRequested = true; }
bool Application::QuitRequested() { return engine::App().quitRequested; }
PlatformKind Application::Platform() { return engine::App().platform; }
bool Application::IsHeadless() { return engine::App().headless; }
bool Application::IsPaused() { return engine::App().paused; }

bool Application::OpenURL(const std::string& url) {
    // Only web addresses leave the game; anything else could start a program or open a local file.
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!web) {
        Log("Refused to open address: " + url);
        return false;
    }
    auto& app = engine::App();
    // An accepted address that is only logged still returns true; false means the address was
    // refused.
    if (app.headless || !app.openUrl) {
        Log("Open address: " + url);
        return true;
    }
    app.openUrl(url);
    return true;
}

void Application::Vibrate() {
    auto& app = engine::App();
    if (app.vibrate) app.vibrate();
    else Log("Vibrate");
}

}  // namespace platform
