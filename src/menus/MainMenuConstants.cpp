/*
 * Gives the back button the same sound-then-action handler as the main menu's buttons.
 */
#include "menus/MainMenuConstants.h"

#include "menus/MainMainMenu.h"

platform::Button* MainMenuConstants::BackButton() { return _backButton; }

MainMenuConstants& MainMenuConstants::BackButton(Action action) {
    AddButtonAction(BackButton(), std::move(action));
    return *this;
}
