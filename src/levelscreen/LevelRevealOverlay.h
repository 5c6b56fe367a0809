#pragma once
// What stays on screen while the solution of an ended Arcade game is drawn: a reveal button that
// starts the drawing and a back button to the game-over menu ("revealButton", "backButton").
#include <functional>

#include "platform/UI.h"
#include "services/Menu.h"

class LevelRevealOverlay : public Menu {
public:
    struct Parts {
        platform::Button* backButton = nullptr;
        platform::Button* revealButton = nullptr;
    };

    explicit LevelRevealOverlay(const Parts& parts) : _backButton(parts.backButton), _revealButton(parts.revealButton) {}
    const char* KindName() const override { return "LevelRevealOverlay"; }

    // A click plays the button sound, then runs the action.
    LevelRevealOverlay& BackButton(Action action);
    // A click plays the button sound, hides the reveal button (the solution is drawn once), then runs
    // the action.
    LevelRevealOverlay& RevealButton(Action action);

    platform::Button* BackButtonUi();
    platform::Button* RevealButtonUi();

private:
    platform::Button* _backButton = nullptr;
    platform::Button* _revealButton = nullptr;
};
