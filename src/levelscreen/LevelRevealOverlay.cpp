#include "levelscreen/LevelRevealOverlay.h"

#include "levelscreen/LevelScreenParts.h"

void LevelRevealOverlay::Bind() {
    if (_bound) return;
    _bound = true;
    _backButton = levelscreen::PartNamed<platform::Button>(gameObject(), "backButton");
    _revealButton = levelscreen::PartNamed<platform::Button>(gameObject(), "revealButton");
}

LevelRevealOverlay& LevelRevealOverlay::BackButton(Action action) {
    Bind();
    levelscreen::AddClickListener(_backButton, std::move(action));
    return *this;
}

LevelRevealOverlay& LevelRevealOverlay::RevealButton(Action action) {
    Bind();
    if (!_revealButton) return *this;
    platform::GameObject* button = &_revealButton->gameObject();
    levelscreen::AddClickListener(_revealButton, [button, action = std::move(action)] {
        levelscreen::SetShown(button, false);
        if (action) action();
    });
    return *this;
}

platform::Button* LevelRevealOverlay::BackButtonUi() {
    Bind();
    return _backButton;
}

platform::Button* LevelRevealOverlay::RevealButtonUi() {
    Bind();
    return _revealButton;
}
