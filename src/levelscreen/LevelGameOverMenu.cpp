/*
 * Fills in the end screen of an Arcade game and connects its two buttons. RefreshAdsIcon decides
 * the advert icon from _adWatched and the player's setting, both when the menu is enabled and as
 * soon as the advert has been watched. DisplayScore writes the score and the high score as they
 * stand when it is called. An element that was not handed over is skipped.
 */
#include "levelscreen/LevelGameOverMenu.h"

#include <string>

#include "levelscreen/LevelScreenParts.h"
#include "services/VariableManager.h"

using levelscreen::SetShown;

LevelGameOverMenu::LevelGameOverMenu(const Parts& parts)
    : _revealSolutionButton(parts.revealSolutionButton),
      _continueButton(parts.continueButton),
      _revealButtonAdsIcon(parts.revealButtonAdsIcon),
      _currentScore(parts.currentScore),
      _highScore(parts.highScore),
      _highScoreText(parts.highScoreText) {}

void LevelGameOverMenu::OnEnable() { RefreshAdsIcon(); }

void LevelGameOverMenu::RefreshAdsIcon() {
    const bool adsEnabled = S::VariableManager()->PlayerData().AdsEnabled();
    SetShown(_revealButtonAdsIcon, !_adWatched && adsEnabled);
}

LevelGameOverMenu& LevelGameOverMenu::RevealSolutionButton(Action action) {
    if (!_revealSolutionButton) return *this;
    // Listeners add up on a button, so without this one click would run the earlier actions too.
    _revealSolutionButton->RemoveAllListeners();
    levelscreen::AddClickListener(_revealSolutionButton, std::move(action));
    return *this;
}

LevelGameOverMenu& LevelGameOverMenu::ContinueButton(Action action) {
    levelscreen::AddClickListener(_continueButton, std::move(action));
    return *this;
}

LevelGameOverMenu& LevelGameOverMenu::HideContinueButton() {
    if (_continueButton) SetShown(&_continueButton->gameObject(), false);
    return *this;
}

LevelGameOverMenu& LevelGameOverMenu::ShowContinueButton() {
    if (_continueButton) SetShown(&_continueButton->gameObject(), true);
    return *this;
}

// The icon goes at once, not only at the next showing: the menu may be on screen when the advert ends.
void LevelGameOverMenu::RevealButtonAdWatched() {
    _adWatched = true;
    RefreshAdsIcon();
}

void LevelGameOverMenu::DisplayScore(int score) {
    if (_currentScore) _currentScore->Content(std::to_string(score));
    // An earlier call may have hidden the number for a new high score, so it is shown again before
    // the comparison.
    if (_highScore) SetShown(&_highScore->gameObject(), true);
    const int highscore = S::VariableManager()->PlayerData().ArcadeHighscore();
    // Only a strictly higher score counts as new: with 120 stored, 121 hides the number and shows
    // the news, while 120 shows "Highscore:" with 120.
    if (highscore < score) {
        if (_highScore) SetShown(&_highScore->gameObject(), false);
        if (_highScoreText) _highScoreText->Content(NEW_HIGHSCORE);
        return;
    }
    if (_highScoreText) _highScoreText->Content(HIGHSCORE);
    if (_highScore) _highScore->Content(std::to_string(highscore));
}

platform::Button* LevelGameOverMenu::RevealSolutionButtonUi() {
    return _revealSolutionButton;
}

platform::Button* LevelGameOverMenu::ContinueButtonUi() {
    return _continueButton;
}

platform::GameObject* LevelGameOverMenu::RevealButtonAdsIcon() {
    return _revealButtonAdsIcon;
}

platform::Text* LevelGameOverMenu::CurrentScore() {
    return _currentScore;
}

platform::Text* LevelGameOverMenu::HighScore() {
    return _highScore;
}

platform::Text* LevelGameOverMenu::HighScoreText() {
    return _highScoreText;
}
