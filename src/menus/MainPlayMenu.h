#pragma once
// The mode choice: Arcade, Casual (the level packs), Zen, Time Trial, and the marking tutorial. Zen
// wears a lock mark ("zenLock", hidden in the layout) until enough Casual levels are cleared; the
// screen manager shows it at scene set-up.
//
// The scene data hands it its buttons: "arcadeModeButton", "challengeModeButton", "zenModeButton",
// "timeTrialModeButton", "markingTutorialButton".
#include "platform/UI.h"
#include "services/Menu.h"

class MainPlayMenu : public Menu {
public:
    struct Parts {
        platform::Button* arcadeModeButton = nullptr;
        platform::Button* challengeModeButton = nullptr;
        platform::Button* zenModeButton = nullptr;
        platform::Button* timeTrialModeButton = nullptr;
        platform::Button* markingTutorialButton = nullptr;
        platform::GameObject* zenLock = nullptr;
    };

    explicit MainPlayMenu(const Parts& parts)
        : _arcadeModeButton(parts.arcadeModeButton),
          _challengeModeButton(parts.challengeModeButton),
          _zenModeButton(parts.zenModeButton),
          _timeTrialModeButton(parts.timeTrialModeButton),
          _markingTutorialButton(parts.markingTutorialButton),
          _zenLock(parts.zenLock) {}
    const char* KindName() const override { return "MainPlayMenu"; }

    // Each binder adds a handler that plays the button sound, then one that runs the action.
    platform::Button* ArcadeModeButton();
    MainPlayMenu& ArcadeModeButton(Action action);
    platform::Button* ChallengeModeButton();
    MainPlayMenu& ChallengeModeButton(Action action);
    platform::Button* ZenModeButton();
    MainPlayMenu& ZenModeButton(Action action);
    platform::Button* TimeTrialModeButton();
    MainPlayMenu& TimeTrialModeButton(Action action);
    platform::Button* MarkingTutorialButton();
    MainPlayMenu& MarkingTutorialButton(Action action);
    platform::GameObject* ZenLock();

private:
    static void AddHandlers(platform::Button* button, Action action);

    platform::Button* _arcadeModeButton = nullptr;
    platform::Button* _challengeModeButton = nullptr;
    platform::Button* _zenModeButton = nullptr;
    platform::Button* _timeTrialModeButton = nullptr;
    platform::Button* _markingTutorialButton = nullptr;
    platform::GameObject* _zenLock = nullptr;
};
