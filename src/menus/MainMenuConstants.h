#pragma once
// The back bar shown over every main-scene screen except the main menu and the loading screen. Its
// button ("backButton") leads wherever the screen manager says the back key leads.
#include "platform/UI.h"
#include "services/Menu.h"

class MainMenuConstants : public Menu {
public:
    explicit MainMenuConstants(platform::Button* backButton) : _backButton(backButton) {}
    const char* KindName() const override { return "MainMenuConstants"; }

    platform::Button* BackButton();
    // Adds one handler: the button sound, then the action.
    MainMenuConstants& BackButton(Action action);

private:
    platform::Button* _backButton = nullptr;
};
