#pragma once
// Arcade's end screen: the score, the high score (or news of a new one), the solution button and a
// continue button. The scene data hands it its elements: the buttons "revealSolutionButton" and "continueButton", the
// advert icon "revealButtonAdsIcon" on the solution button, and the texts "currentScore", "highScore"
// and "highScoreText".
//
// State: _adWatched lasts for the scene. Once the reveal advert has been watched the solution is free
// until the Level scene is loaded again, and the advert icon stays hidden.
#include <functional>

#include "platform/UI.h"
#include "services/Menu.h"

class LevelGameOverMenu : public Menu {
public:
    static constexpr const char* NEW_HIGHSCORE = "<b>New Highscore!</b>";
    static constexpr const char* HIGHSCORE = "Highscore:";

    const char* KindName() const override { return "LevelGameOverMenu"; }
    struct Parts {
        platform::Button* revealSolutionButton = nullptr;
        platform::Button* continueButton = nullptr;
        platform::GameObject* revealButtonAdsIcon = nullptr;
        platform::Text* currentScore = nullptr;
        platform::Text* highScore = nullptr;
        platform::Text* highScoreText = nullptr;
    };

    explicit LevelGameOverMenu(const Parts& parts);
    // The advert icon follows the watched flag and the player's advert setting at every showing.
    void OnEnable() override;

    // Forgets every earlier action of the button: the solution's second showing replaces the first.
    LevelGameOverMenu& RevealSolutionButton(Action action);
    LevelGameOverMenu& ContinueButton(Action action);
    LevelGameOverMenu& HideContinueButton();
    LevelGameOverMenu& ShowContinueButton();
    void RevealButtonAdWatched();
    bool RevealButtonShowAd() const { return !_adWatched; }
    // Compares with the stored high score, so it must come before the mode stores the new one.
    void DisplayScore(int score);

    platform::Button* RevealSolutionButtonUi();
    platform::Button* ContinueButtonUi();
    platform::GameObject* RevealButtonAdsIcon();
    platform::Text* CurrentScore();
    platform::Text* HighScore();
    platform::Text* HighScoreText();

private:
    void RefreshAdsIcon();

    platform::Button* _revealSolutionButton = nullptr;
    platform::Button* _continueButton = nullptr;
    platform::GameObject* _revealButtonAdsIcon = nullptr;
    bool _adWatched = false;
    platform::Text* _currentScore = nullptr;
    platform::Text* _highScore = nullptr;
    platform::Text* _highScoreText = nullptr;
};
