#include "levelscreen/LevelMenuConstants.h"

#include "levelscreen/LevelScreenParts.h"

using levelscreen::PartNamed;

void LevelMenuConstants::Bind() {
    if (_bound) return;
    _bound = true;
    _quitButton = PartNamed<platform::Button>(gameObject(), "quitButton");
    _restartButton = PartNamed<platform::Button>(gameObject(), "restartButton");
    _addHintButton = PartNamed<platform::Button>(gameObject(), "addHintButton");
}

LevelMenuConstants& LevelMenuConstants::QuitButton(Action action) {
    Bind();
    levelscreen::AddClickListener(_quitButton, std::move(action));
    return *this;
}

LevelMenuConstants& LevelMenuConstants::RestartButton(Action action) {
    Bind();
    levelscreen::AddClickListener(_restartButton, std::move(action));
    return *this;
}

LevelMenuConstants& LevelMenuConstants::AddHintButton(Action action) {
    Bind();
    levelscreen::AddClickListener(_addHintButton, std::move(action));
    return *this;
}

void LevelMenuConstants::HideRestartButton() {
    Bind();
    if (_restartButton) levelscreen::SetShown(&_restartButton->gameObject(), false);
}

platform::Button* LevelMenuConstants::QuitButtonUi() {
    Bind();
    return _quitButton;
}

platform::Button* LevelMenuConstants::RestartButtonUi() {
    Bind();
    return _restartButton;
}

platform::Button* LevelMenuConstants::AddHintButtonUi() {
    Bind();
    return _addHintButton;
}
