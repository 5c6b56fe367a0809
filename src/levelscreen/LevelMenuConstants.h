#pragma once
// The row of buttons that comes with the pause and game-over menus: quit, restart and add a hint. Its
// elements are the descendants "quitButton", "restartButton" and "addHintButton".
#include <functional>

#include "platform/UI.h"
#include "services/Menu.h"

class LevelMenuConstants : public Menu {
public:
    const char* KindName() const override { return "LevelMenuConstants"; }
    void Awake() override { Bind(); }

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
    void Bind();

    platform::Button* _quitButton = nullptr;
    platform::Button* _restartButton = nullptr;
    platform::Button* _addHintButton = nullptr;
    bool _bound = false;
};
