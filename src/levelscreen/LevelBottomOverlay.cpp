#include "levelscreen/LevelBottomOverlay.h"

#include <string>

#include "levelscreen/LevelScreenParts.h"
#include "services/VariableManager.h"

using levelscreen::PartNamed;
using levelscreen::SetShown;
using platform::GameObject;

// The count is written once as the overlay comes into being, before any mode adjusts it, so that Zen's
// "∞" is what stays.
void LevelBottomOverlay::Bind() {
    if (_bound) return;
    _bound = true;
    platform::GameObject& root = gameObject();
    _hintsButton = PartNamed<platform::Button>(root, "hintsButton");
    _hintButtonImage = PartNamed<platform::Image>(root, "hintButtonImage");
    _hintCount = PartNamed<platform::Text>(root, "hintCount");
    _toggleMarkingButton = PartNamed<platform::Button>(root, "toggleMarkingButton");
    _clearMarkingButton = PartNamed<platform::Button>(root, "clearMarkingButton");
    UpdateHintCount();
}

LevelBottomOverlay& LevelBottomOverlay::Pictures(platform::Picture markingOn, platform::Picture markingOff,
                                                 platform::Picture nextButtonSprite) {
    _markingOn = std::move(markingOn);
    _markingOff = std::move(markingOff);
    _nextButtonSprite = std::move(nextButtonSprite);
    return *this;
}

LevelBottomOverlay& LevelBottomOverlay::HintsButton(Action action) {
    Bind();
    levelscreen::AddClickListener(_hintsButton, std::move(action));
    return *this;
}

LevelBottomOverlay& LevelBottomOverlay::ToggleMarkingButton(Action action) {
    Bind();
    levelscreen::AddClickListener(_toggleMarkingButton, [this, action = std::move(action)] {
        if (action) action();
        Toggle();
    });
    return *this;
}

LevelBottomOverlay& LevelBottomOverlay::ClearMarkingButton(Action action) {
    Bind();
    levelscreen::AddSoundedListener(_clearMarkingButton, Sounds::MarkerRemoved, std::move(action));
    return *this;
}

platform::Image* LevelBottomOverlay::MarkingPicture() {
    Bind();
    return _toggleMarkingButton ? levelscreen::PictureOn(*_toggleMarkingButton) : nullptr;
}

void LevelBottomOverlay::Toggle() {
    _isActive = !_isActive;
    if (platform::Image* picture = MarkingPicture()) picture->Sprite(_isActive ? _markingOn : _markingOff);
}

void LevelBottomOverlay::UpdateHintCount() {
    Bind();
    if (_hintCount) _hintCount->Content(std::to_string(S::VariableManager()->NoOfHints()));
}

void LevelBottomOverlay::ShowOverlayFor(GameModes gameMode) {
    Bind();
    GameObject* toggle = _toggleMarkingButton ? &_toggleMarkingButton->gameObject() : nullptr;
    GameObject* clear = _clearMarkingButton ? &_clearMarkingButton->gameObject() : nullptr;
    SetShown(toggle, false);
    SetShown(clear, false);
    switch (gameMode) {
        case GameModes::Zen:
            SetShown(toggle, true);
            SetShown(clear, true);
            if (_hintCount)
                _hintCount->Content(UNLIMITED)
                    .MinFontSize(UNLIMITED_MIN_FONT_SIZE)
                    .Alignment(platform::TextAlign::BottomLeft);
            if (_hintButtonImage) _hintButtonImage->Sprite(_nextButtonSprite);
            break;
        case GameModes::Casual:
            SetShown(toggle, true);
            SetShown(clear, true);
            break;
        default: break;  // Arcade plays without pins
    }
}

platform::Button* LevelBottomOverlay::HintsButtonUi() {
    Bind();
    return _hintsButton;
}

platform::Button* LevelBottomOverlay::ToggleMarkingButtonUi() {
    Bind();
    return _toggleMarkingButton;
}

platform::Button* LevelBottomOverlay::ClearMarkingButtonUi() {
    Bind();
    return _clearMarkingButton;
}

platform::Image* LevelBottomOverlay::HintButtonImage() {
    Bind();
    return _hintButtonImage;
}

platform::Text* LevelBottomOverlay::HintCount() {
    Bind();
    return _hintCount;
}
