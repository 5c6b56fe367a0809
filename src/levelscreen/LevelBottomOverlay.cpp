/*
 * Connects the strip's buttons to the caller's actions and fits its look to the game mode. Set-up
 * writes the stored hint count once, and ShowOverlayFor runs it before writing its own sign, so a
 * later Awake cannot overwrite that sign. A click on the marking button runs the action, then
 * Toggle, which flips the flag and swaps the picture.
 */
#include "levelscreen/LevelBottomOverlay.h"

#include <string>

#include "levelscreen/LevelScreenParts.h"
#include "services/VariableManager.h"

using levelscreen::SetShown;
using platform::GameObject;

LevelBottomOverlay::LevelBottomOverlay(const Parts& parts)
    : _hintsButton(parts.hintsButton),
      _hintButtonImage(parts.hintButtonImage),
      _hintCount(parts.hintCount),
      _toggleMarkingButton(parts.toggleMarkingButton),
      _clearMarkingButton(parts.clearMarkingButton) {}

// The count is written once as the overlay comes into being, before any mode adjusts it, so that Zen's
// "∞" is what stays.
void LevelBottomOverlay::SetUpOnce() {
    if (_setUp) return;
    // The flag must be set before UpdateHintCount, which calls SetUpOnce itself; set afterwards,
    // the two would call each other without end.
    _setUp = true;
    UpdateHintCount();
}

LevelBottomOverlay& LevelBottomOverlay::Pictures(platform::Picture markingOn, platform::Picture markingOff,
                                                 platform::Picture nextButtonSprite) {
    // The pictures are only stored here. They appear at the next Toggle or ShowOverlayFor, so they
    // must be handed over before either.
    _markingOn = std::move(markingOn);
    _markingOff = std::move(markingOff);
    _nextButtonSprite = std::move(nextButtonSprite);
    return *this;
}

LevelBottomOverlay& LevelBottomOverlay::HintsButton(Action action) {
    SetUpOnce();
    levelscreen::AddClickListener(_hintsButton, std::move(action));
    return *this;
}

LevelBottomOverlay& LevelBottomOverlay::ToggleMarkingButton(Action action) {
    SetUpOnce();
    levelscreen::AddClickListener(_toggleMarkingButton, [this, action = std::move(action)] {
        // The action runs before the flip, so the mode has already handled the click when the
        // picture changes. An empty action still flips it.
        if (action) action();
        Toggle();
    });
    return *this;
}

LevelBottomOverlay& LevelBottomOverlay::ClearMarkingButton(Action action) {
    SetUpOnce();
    levelscreen::AddSoundedListener(_clearMarkingButton, Sounds::MarkerRemoved, std::move(action));
    return *this;
}

platform::Image* LevelBottomOverlay::MarkingPicture() {
    SetUpOnce();
    return _toggleMarkingButton ? levelscreen::PictureOn(*_toggleMarkingButton) : nullptr;
}

void LevelBottomOverlay::Toggle() {
    // The flag starts false, so the first call shows the marking-on picture and the second the
    // marking-off one. It flips even when there is no picture to change.
    _isActive = !_isActive;
    if (platform::Image* picture = MarkingPicture()) picture->Sprite(_isActive ? _markingOn : _markingOff);
}

void LevelBottomOverlay::UpdateHintCount() {
    SetUpOnce();
    // This writes the number in any mode; called after ShowOverlayFor has set up Zen, it replaces
    // the "∞".
    if (_hintCount) _hintCount->Content(std::to_string(S::VariableManager()->NoOfHints()));
}

void LevelBottomOverlay::ShowOverlayFor(GameModes gameMode) {
    SetUpOnce();
    GameObject* toggle = _toggleMarkingButton ? &_toggleMarkingButton->gameObject() : nullptr;
    GameObject* clear = _clearMarkingButton ? &_clearMarkingButton->gameObject() : nullptr;
    // Both marking buttons start hidden, so a mode without a case of its own shows neither, even
    // after an earlier call had shown them.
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
            // The count is left alone here, so it keeps the stored number from set-up.
            SetShown(toggle, true);
            SetShown(clear, true);
            break;
        default: break;  // Arcade plays without pins
    }
}

platform::Button* LevelBottomOverlay::HintsButtonUi() {
    SetUpOnce();
    return _hintsButton;
}

platform::Button* LevelBottomOverlay::ToggleMarkingButtonUi() {
    SetUpOnce();
    return _toggleMarkingButton;
}

platform::Button* LevelBottomOverlay::ClearMarkingButtonUi() {
    SetUpOnce();
    return _clearMarkingButton;
}

platform::Image* LevelBottomOverlay::HintButtonImage() {
    SetUpOnce();
    return _hintButtonImage;
}

platform::Text* LevelBottomOverlay::HintCount() {
    // Set-up comes first, so a caller that asks before Awake already finds the stored number in
    // the text.
    SetUpOnce();
    return _hintCount;
}
