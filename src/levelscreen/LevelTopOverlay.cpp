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
    _captionTitle = PartNamed<platform::Text>(gameObject(), "captionTitle");
    _captionDetail = PartNamed<platform::Text>(gameObject(), "captionDetail");
    _solvedBox = levelscreen::ObjectNamed(gameObject(), "solvedBox");
    _timeAddPoint = levelscreen::ObjectNamed(gameObject(), "timeAddPoint");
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
    ShowCaptions(gameMode != GameModes::Arcade);
    const bool zen = gameMode == GameModes::Zen;
    levelscreen::SetShown(_solvedBox, zen);
    if (zen && _timer) {
        const float* m = _timer->Margins();
        _timer->Margins(m[0], COUNT_TOP, m[2], 0).MaxFontSize(COUNT_FONT_SIZE);
    }
}

// With captions the score display's own text gives way to the two lines drawn from it.
void LevelTopOverlay::ShowCaptions(bool captions) {
    _captions = captions && _captionTitle && _captionDetail;
    _scoreDisplay->Enabled(!_captions);
    if (_captionTitle) levelscreen::SetShown(&_captionTitle->gameObject(), _captions);
    if (_captionDetail) levelscreen::SetShown(&_captionDetail->gameObject(), _captions);
    ShowScore(_scoreDisplay->Content());
}

void LevelTopOverlay::ShowScore(const std::string& text) {
    Bind();
    if (!_scoreDisplay) return;
    _scoreDisplay->Content(text);
    if (!_captions) return;
    const std::size_t cut = text.find('\n');
    const std::string title = text.substr(0, cut);
    const std::string detail = cut == std::string::npos ? std::string() : text.substr(cut + 1);
    const bool hasDetail = detail.find_first_not_of(" \t") != std::string::npos;
    const float* m = _captionTitle->Margins();
    _captionTitle->Content(title).Margins(m[0], hasDetail ? TITLE_TOP : 0, m[2], hasDetail ? TITLE_BOTTOM : 0);
    _captionDetail->Content(hasDetail ? detail : std::string());
    levelscreen::SetShown(&_captionDetail->gameObject(), hasDetail);
}

platform::Text* LevelTopOverlay::CaptionTitle() {
    Bind();
    return _captionTitle;
}

platform::Text* LevelTopOverlay::CaptionDetail() {
    Bind();
    return _captionDetail;
}

platform::Transform* LevelTopOverlay::TimeAddPoint() {
    Bind();
    return _timeAddPoint ? &_timeAddPoint->transform() : nullptr;
}
