/*
 * Connects click actions to the quit, restart and hint buttons; the setters return the menu so
 * that calls can be chained, and they skip a missing button.
 */
#include "levelscreen/LevelMenuConstants.h"

#include "levelscreen/LevelScreenParts.h"

LevelMenuConstants& LevelMenuConstants::QuitButton(Action action) {
    levelscreen::AddClickListener(_quitButton, std::move(action));
    return *this;
}

LevelMenuConstants& LevelMenuConstants::RestartButton(Action action) {
    levelscreen::AddClickListener(_restartButton, std::move(action));
    return *this;
}

LevelMenuConstants& LevelMenuConstants::AddHintButton(Action action) {
    levelscreen::AddClickListener(_addHintButton, std::move(action));
    return *this;
}

void LevelMenuConstants::HideRestartButton() {
    // Hides the button's whole game object; nothing here shows it again, so it stays hidden until
    // other code does.
    if (_restartButton) levelscreen::SetShown(&_restartButton->gameObject(), false);
}

platform::Button* LevelMenuConstants::QuitButtonUi() {
    return _quitButton;
}

platform::Button* LevelMenuConstants::RestartButtonUi() {
    return _restartButton;
}

platform::Button* LevelMenuConstants::AddHintButtonUi() {
    return _addHintButton;
}
