#pragma once
// The scene's fade and grey overlay: a full-screen picture whose canvas group the animator drives
// through the triggers "FadeIn" (from a still of the screen as it was to clear, ending in OnFadedIn),
// "GrayOut" (dim the screen behind a popup, in black) and "GrayIn" (clear the dimming). Clips are
// filed under their triggers. Where no still can be taken, a fade-in starts from black.
//
// It sits above every screen and below the popup in front, so greying dims the screen and any card
// behind that popup; while grey or fading it takes the presses meant for the screen below, and while
// clear it takes none.
#include <functional>
#include <string>

#include "platform/Animation.h"
#include "platform/Behaviour.h"
#include "platform/UI.h"

class FadeTransition : public platform::Behaviour {
public:
    using Action = std::function<void()>;

    FadeTransition();
    const char* KindName() const override { return "FadeTransition"; }
    void Awake() override;

    void FadeIn();
    // Leaves an overlay that is already grey as it is, so the dimming never restarts.
    void GrayOut();
    void GrayClear();
    // Runs once when the next fade-in has finished.
    FadeTransition& OnLoad(Action action);
    void OnFadedIn();

    // The overlay is grey, or a grey-out is waiting to start.
    bool IsGray() const;
    // The last clip begun ("" before any).
    const std::string& State() const { return _state; }
    // Puts the screens of a canvas in drawing order: the screens, the loading screen, the popups behind
    // the front one, this overlay, then the popup in front.
    static void Restack(platform::GameObject& canvas);

private:
    void Bind();
    void Blocks(bool blocks);
    void ShowSnapshot(bool show);

    platform::Animator* _animator = nullptr;
    Action _onLoad;
    std::string _state;
    bool _bound = false;
};
