#pragma once
// The row of buttons that comes with the pause and game-over menus: quit, restart and add a hint. The
// scene data hands it the three buttons.
#include <functional>

#include "platform/UI.h"
#include "services/Menu.h"

class LevelMenuConstants : public Menu {
public:
    struct Parts {
        platform::Button* quitButton = nullptr;
        platform::Button* restartButton = nullptr;
        platform::Button* addHintButton = nullptr;
    };

    explicit LevelMenuConstants(const Parts& parts)
        : _quitButton(parts.quitButton), _restartButton(parts.restartButton), _addHintButton(parts.addHintButton) {}
    const char* KindName() const override { return "LevelMenuConstants"; }

    // Each click plays the button sound, then runs the action.
    LevelMenuConstants& QuitButton(Action action);
    LevelMenuConstants& RestartButton(Action action);
    LevelMenuConstants& AddHintButton(Action action);
    // Zen has nothing to restart.
    void HideRestartButton();

    platform::Button* QuitButtonUi();
    platform::Button* RestartButtonUi();
    platform::Button* AddHintButtonUi();

private:
    platform::Button* _quitButton = nullptr;
    platform::Button* _restartButton = nullptr;
    platform::Button* _addHintButton = nullptr;
};
