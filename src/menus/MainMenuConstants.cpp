#include "menus/MainMenuConstants.h"

#include "menus/MainMainMenu.h"

void MainMenuConstants::Awake() { _backButton = ButtonNamed(gameObject(), "backButton"); }

platform::Button* MainMenuConstants::BackButton() {
    if (!_backButton) _backButton = ButtonNamed(gameObject(), "backButton");
    return _backButton;
}

MainMenuConstants& MainMenuConstants::BackButton(Action action) {
    AddButtonAction(BackButton(), std::move(action));
    return *this;
}
