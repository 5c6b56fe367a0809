/*
 * Lays out the strip above the puzzle for a game mode and splits a two-line caption between a
 * title and a label. ShowOverlayFor must come first: through ShowCaptions it sets _captions, which
 * decides in each later ShowScore call whether the text is split. The score display holds the full
 * text in both cases, and ShowCaptions reads it back to redraw after a switch.
 */
#include "levelscreen/LevelTopOverlay.h"

#include "levelscreen/LevelScreenParts.h"

LevelTopOverlay::LevelTopOverlay(const Parts& parts)
    : _timer(parts.timer),
      _scoreDisplay(parts.scoreDisplay),
      _pauseButton(parts.pauseButton),
      _captionTitle(parts.captionTitle),
      _captionDetail(parts.captionDetail),
      _solvedBox(parts.solvedBox),
      _timeAddPoint(parts.timeAddPoint) {}

LevelTopOverlay& LevelTopOverlay::PauseButton(Action action) {
    levelscreen::AddClickListener(_pauseButton, std::move(action));
    return *this;
}

platform::Text* LevelTopOverlay::TimeDisplay() {
    return _timer;
}

platform::Text* LevelTopOverlay::ScoreDisplay() {
    return _scoreDisplay;
}

platform::Button* LevelTopOverlay::PauseButtonUi() {
    return _pauseButton;
}

void LevelTopOverlay::ShowOverlayFor(GameModes gameMode) {
    // ShowCaptions uses the score display unchecked, so a missing one is ruled out here.
    if (!_scoreDisplay) return;
    float margin = 0;
    switch (gameMode) {
        case GameModes::Zen:
        case GameModes::Casual: margin = CAPTION_MARGIN; break;
        case GameModes::Arcade: margin = SCORE_MARGIN; break;
        default: return;
    }
    _scoreDisplay->Margins(margin, margin, margin, margin);
    ShowCaptions(gameMode != GameModes::Arcade);
    const bool zen = gameMode == GameModes::Zen;
    levelscreen::SetShown(_solvedBox, zen);
    if (zen && _timer) {
        // Only the top and bottom insets change; left and right are kept as they were.
        const float* m = _timer->Margins();
        _timer->Margins(m[0], COUNT_TOP, m[2], 0).MaxFontSize(COUNT_FONT_SIZE);
    }
}

// With captions the score display's own text gives way to the two lines drawn from it.
void LevelTopOverlay::ShowCaptions(bool captions) {
    // Captions need both texts; if either is missing the score display goes on showing its own.
    _captions = captions && _captionTitle && _captionDetail;
    _scoreDisplay->Enabled(!_captions);
    if (_captionTitle) levelscreen::SetShown(&_captionTitle->gameObject(), _captions);
    if (_captionDetail) levelscreen::SetShown(&_captionDetail->gameObject(), _captions);
    ShowScore(_scoreDisplay->Content());
}

void LevelTopOverlay::ShowScore(const std::string& text) {
    if (!_scoreDisplay) return;
    _scoreDisplay->Content(text);
    if (!_captions) return;
    const std::size_t cut = text.find('\n');
    // "Level 12" and "Best: 00:41" on two lines are cut at index 8, the line break itself being
    // dropped; without a line break the whole text becomes the title.
    const std::string title = text.substr(0, cut);
    const std::string detail = cut == std::string::npos ? std::string() : text.substr(cut + 1);
    // A second line of blanks counts as none, so the title takes the full height.
    const bool hasDetail = detail.find_first_not_of(" \t") != std::string::npos;
    const float* m = _captionTitle->Margins();
    _captionTitle->Content(title).Margins(m[0], hasDetail ? TITLE_TOP : 0, m[2], hasDetail ? TITLE_BOTTOM : 0);
    _captionDetail->Content(hasDetail ? detail : std::string());
    levelscreen::SetShown(&_captionDetail->gameObject(), hasDetail);
}

platform::Text* LevelTopOverlay::CaptionTitle() {
    return _captionTitle;
}

platform::Text* LevelTopOverlay::CaptionDetail() {
    return _captionDetail;
}

platform::Transform* LevelTopOverlay::TimeAddPoint() {
    return _timeAddPoint ? &_timeAddPoint->transform() : nullptr;
}
