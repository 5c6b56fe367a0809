#pragma once
// The strip above the puzzle during play: the time display, the score display and the pause button.
// The scene data hands it its elements: "timer", "scoreDisplay" and "pauseButton".
//
// In Casual and Zen the score display holds a caption of two lines ("Level 12" over "Best: 00:41", or
// the pack over its level), which the strip shows as designed text: the first line as a title, the
// second beneath it as a smaller label ("captionTitle", "captionDetail"), the title alone and in the
// middle when the second line is blank. Zen's count, shown by the time display, stands under its own
// label ("solvedBox", "solvedLabel"). The score display keeps the caption as given, for whoever reads it.
#include <functional>
#include <string>

#include "core/vocabulary/GameEnums.h"
#include "platform/UI.h"
#include "services/Menu.h"

class LevelTopOverlay : public Menu {
public:
    // The score display's inset on every side: a caption of two lines needs less than a lone number.
    static constexpr float CAPTION_MARGIN = 15;
    static constexpr float SCORE_MARGIN = 25;
    // Insets of a caption's title and label within the score box (top, bottom): the title over the
    // label, or the title alone; and of Zen's count, under its label.
    static constexpr float TITLE_TOP = 22, TITLE_BOTTOM = 86;
    static constexpr float DETAIL_TOP = 116, DETAIL_BOTTOM = 22;
    static constexpr float COUNT_TOP = 62;
    static constexpr float COUNT_FONT_SIZE = 104;

    // What the scene data hands the strip; a missing piece is simply not shown or set.
    struct Parts {
        platform::Text* timer = nullptr;
        platform::Text* scoreDisplay = nullptr;
        platform::Button* pauseButton = nullptr;
        platform::Text* captionTitle = nullptr;
        platform::Text* captionDetail = nullptr;
        platform::GameObject* solvedBox = nullptr;
        platform::GameObject* timeAddPoint = nullptr;
    };

    explicit LevelTopOverlay(const Parts& parts);
    const char* KindName() const override { return "LevelTopOverlay"; }

    // A click plays the button sound, then runs the action.
    LevelTopOverlay& PauseButton(Action action);
    platform::Text* TimeDisplay();
    platform::Text* ScoreDisplay();
    platform::Button* PauseButtonUi();
    void ShowOverlayFor(GameModes gameMode);
    // The score display's text; a caption is shown as its two lines.
    void ShowScore(const std::string& text);
    platform::Text* CaptionTitle();
    platform::Text* CaptionDetail();
    // Where a "+5s" appears: in the strip beside the time display ("timeAddPoint"), clear of the grid.
    platform::Transform* TimeAddPoint();

private:
    void ShowCaptions(bool captions);

    platform::Text* _timer = nullptr;
    platform::Text* _scoreDisplay = nullptr;
    platform::Button* _pauseButton = nullptr;
    platform::Text* _captionTitle = nullptr;
    platform::Text* _captionDetail = nullptr;
    platform::GameObject* _solvedBox = nullptr;
    platform::GameObject* _timeAddPoint = nullptr;
    bool _captions = false;
};
