#include "levelscreen/LevelTopOverlay.h"

#include "levelscreen/LevelScreenParts.h"

using levelscreen::PartNamed;

// The setters may come before the overlay is first shown, so every entry point binds.
void LevelTopOverlay::Bind() {
    if (_bound) return;
    _bound = true;
    _timer = PartNamed<platform::Text>(gameObject(), "timer");
    _scoreDisplay = PartNamed<platform::Text>(gameObject(), "scoreDisplay");
    _pauseButton = PartNamed<platform::Button>(gameObject(), "pauseButton");
}

LevelTopOverlay& LevelTopOverlay::PauseButton(Action action) {
    Bind();
    levelscreen::AddClickListener(_pauseButton, std::move(action));
    return *this;
}

platform::Text* LevelTopOverlay::TimeDisplay() {
    Bind();
    return _timer;
}

platform::Text* LevelTopOverlay::ScoreDisplay() {
    Bind();
    return _scoreDisplay;
}

platform::Button* LevelTopOverlay::PauseButtonUi() {
    Bind();
    return _pauseButton;
}

void LevelTopOverlay::ShowOverlayFor(GameModes gameMode) {
    Bind();
    if (!_scoreDisplay) return;
    float margin = 0;
    switch (gameMode) {
        case GameModes::Zen:
        case GameModes::Casual: margin = CAPTION_MARGIN; break;
        case GameModes::Arcade: margin = SCORE_MARGIN; break;
        default: return;
    }
    _scoreDisplay->Margins(margin, margin, margin, margin);
}
