#pragma once
// The strip below the puzzle during play: the hint button with its count, and the two marking buttons
// (pin mode on and off, clear every pin). The scene data hands it its elements and, through
// Pictures(), the pictures it swaps in.
//
// State: _isActive mirrors the mode's marking flag; only the marking button flips it, so the two can
// only drift apart if the mode changes its flag on its own.
#include <functional>

#include "core/vocabulary/GameEnums.h"
#include "platform/Rendering.h"
#include "platform/UI.h"
#include "services/Menu.h"

class LevelBottomOverlay : public Menu {
public:
    // What the hint count shows in Zen, where the hint button skips the puzzle for free, and the least
    // size it is drawn at there.
    static constexpr const char* UNLIMITED = "\xE2\x88\x9E";  // ∞
    static constexpr float UNLIMITED_MIN_FONT_SIZE = 72;

    struct Parts {
        platform::Button* hintsButton = nullptr;
        platform::Image* hintButtonImage = nullptr;  // the picture on the hint button
        platform::Text* hintCount = nullptr;
        platform::Button* toggleMarkingButton = nullptr;
        platform::Button* clearMarkingButton = nullptr;
    };

    explicit LevelBottomOverlay(const Parts& parts);
    const char* KindName() const override { return "LevelBottomOverlay"; }
    void Awake() override { SetUpOnce(); }

    // Scene data: marking on, marking off, and the skip picture of the hint button in Zen.
    LevelBottomOverlay& Pictures(platform::Picture markingOn, platform::Picture markingOff,
                                 platform::Picture nextButtonSprite);

    // A click plays the button sound, then runs the action.
    LevelBottomOverlay& HintsButton(Action action);
    // A click plays the button sound, runs the action, then flips the marking picture.
    LevelBottomOverlay& ToggleMarkingButton(Action action);
    // A click plays the pin-removed sound, then runs the action.
    LevelBottomOverlay& ClearMarkingButton(Action action);
    void Toggle();
    bool IsActive() const { return _isActive; }
    // The stored number of hints, whatever the mode.
    void UpdateHintCount();
    void ShowOverlayFor(GameModes gameMode);

    platform::Button* HintsButtonUi();
    platform::Button* ToggleMarkingButtonUi();
    platform::Button* ClearMarkingButtonUi();
    platform::Image* HintButtonImage();
    platform::Text* HintCount();

private:
    void SetUpOnce();
    platform::Image* MarkingPicture();

    platform::Picture _markingOn;
    platform::Picture _markingOff;
    platform::Button* _hintsButton = nullptr;
    platform::Image* _hintButtonImage = nullptr;
    platform::Picture _nextButtonSprite;
    platform::Text* _hintCount = nullptr;
    platform::Button* _toggleMarkingButton = nullptr;
    bool _isActive = false;
    platform::Button* _clearMarkingButton = nullptr;
    bool _setUp = false;
};
