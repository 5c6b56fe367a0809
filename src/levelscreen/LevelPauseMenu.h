#pragma once
// The pause menu of every mode: the mode's name in its colour, up to three rows (score or puzzle
// caption, time, high score or best time) and the resume button. The controller fills in the values
// just before it shows the menu; the menu works out its headings itself each time it is shown.
//
// The scene data hands it its elements: the button "resumeButton" and the texts "scoreHeader",
// "scoreText", "timeHeader", "timeRemainingText", "highscoreHeader", "highscoreText" and "gameModeText". The high-score row is
// the parent of "highscoreHeader".
#include <functional>
#include <string>

#include "platform/UI.h"
#include "services/Menu.h"

class LevelPauseMenu : public Menu {
public:
    // The gap Arcade keeps between the "Score:" heading and the score beside it.
    static constexpr float ARCADE_HEADER_GAP = 50;

    const char* KindName() const override { return "LevelPauseMenu"; }
    struct Parts {
        platform::Button* resumeButton = nullptr;
        platform::Text* gameModeText = nullptr;
        platform::Text* scoreHeader = nullptr;
        platform::Text* scoreText = nullptr;
        platform::Text* timeHeader = nullptr;
        platform::Text* timeRemainingText = nullptr;
        platform::Text* highscoreHeader = nullptr;
        platform::Text* highscoreText = nullptr;
    };

    explicit LevelPauseMenu(const Parts& parts);
    void OnEnable() override;

    // A click plays the button sound, then runs the action.
    LevelPauseMenu& ResumeButton(Action action);
    // Each shows its own text if it was hidden, then sets it.
    LevelPauseMenu& ScoreHeader(const std::string& text);
    LevelPauseMenu& ScoreText(const std::string& text);
    LevelPauseMenu& TimeHeader(const std::string& text);
    LevelPauseMenu& TimeRemainingText(const std::string& text);
    LevelPauseMenu& HighscoreHeader(const std::string& text);
    LevelPauseMenu& HighscoreText(const std::string& text);

    platform::Button* ResumeButtonUi();
    platform::Text* ScoreHeaderUi();
    platform::Text* ScoreTextUi();
    platform::Text* TimeHeaderUi();
    platform::Text* TimeRemainingTextUi();
    platform::Text* HighscoreHeaderUi();
    platform::Text* HighscoreTextUi();
    platform::Text* GameModeText();
    platform::GameObject* HighscoreRow();

private:
    void RefreshHeadings();
    // "<color=#RRGGBB>Pack</color> - 3": the puzzle being played, for Zen and Casual.
    static std::string PuzzleCaption();
    void CaptionLayout();
    void ShowHighscoreRow(bool shown);

    platform::Button* _resumeButton = nullptr;
    platform::Text* _scoreHeader = nullptr;
    platform::Text* _scoreText = nullptr;
    platform::Text* _timeHeader = nullptr;
    platform::Text* _timeRemainingText = nullptr;
    platform::Text* _highscoreHeader = nullptr;
    platform::Text* _highscoreText = nullptr;
    platform::Text* _gameModeText = nullptr;
};
