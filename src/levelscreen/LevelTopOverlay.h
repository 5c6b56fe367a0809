#pragma once
// The strip above the puzzle during play: the time display, the score display and the pause button.
// Its elements are the descendants "timer", "scoreDisplay" and "pauseButton".
#include <functional>

#include "core/GameEnums.h"
#include "platform/UI.h"
#include "services/Menu.h"

class LevelTopOverlay : public Menu {
public:
    // The score display's inset on every side: a caption of two lines needs less than a lone number.
    static constexpr float CAPTION_MARGIN = 15;
    static constexpr float SCORE_MARGIN = 25;

    const char* KindName() const override { return "LevelTopOverlay"; }
    void Awake() override { Bind(); }

    // A click plays the button sound, then runs the action.
    LevelTopOverlay& PauseButton(Action action);
    platform::Text* TimeDisplay();
    platform::Text* ScoreDisplay();
    platform::Button* PauseButtonUi();
    void ShowOverlayFor(GameModes gameMode);

private:
    void Bind();

    platform::Text* _timer = nullptr;
    platform::Text* _scoreDisplay = nullptr;
    platform::Button* _pauseButton = nullptr;
    bool _bound = false;
};
