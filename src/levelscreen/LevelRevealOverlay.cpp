/*
 * Connects the back and reveal buttons and hides the reveal button once it is clicked.
 */
#include "levelscreen/LevelRevealOverlay.h"

#include "levelscreen/LevelScreenParts.h"

LevelRevealOverlay& LevelRevealOverlay::BackButton(Action action) {
    levelscreen::AddClickListener(_backButton, std::move(action));
    return *this;
}

LevelRevealOverlay& LevelRevealOverlay::RevealButton(Action action) {
    if (!_revealButton) return *this;
    platform::GameObject* button = &_revealButton->gameObject();
    levelscreen::AddClickListener(_revealButton, [button, action = std::move(action)] {
        // Hidden before the action runs, so a further click cannot start it again while it is at
        // work; nothing here shows the button again.
        levelscreen::SetShown(button, false);
        if (action) action();
    });
    return *this;
}

platform::Button* LevelRevealOverlay::BackButtonUi() {
    return _backButton;
}

platform::Button* LevelRevealOverlay::RevealButtonUi() {
    return _revealButton;
}
