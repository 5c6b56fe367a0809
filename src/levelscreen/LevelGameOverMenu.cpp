#include "levelscreen/LevelGameOverMenu.h"

#include <string>

#include "levelscreen/LevelScreenParts.h"
#include "services/VariableManager.h"

using levelscreen::PartNamed;
using levelscreen::SetShown;

void LevelGameOverMenu::Bind() {
    if (_bound) return;
    _bound = true;
    platform::GameObject& root = gameObject();
    _revealSolutionButton = PartNamed<platform::Button>(root, "revealSolutionButton");
    _continueButton = PartNamed<platform::Button>(root, "continueButton");
    _revealButtonAdsIcon = levelscreen::ObjectNamed(root, "revealButtonAdsIcon");
    _currentScore = PartNamed<platform::Text>(root, "currentScore");
    _highScore = PartNamed<platform::Text>(root, "highScore");
    _highScoreText = PartNamed<platform::Text>(root, "highScoreText");
}

void LevelGameOverMenu::OnEnable() { RefreshAdsIcon(); }

// Without the run-time state there is no setting to read, and a new player has adverts on.
void LevelGameOverMenu::RefreshAdsIcon() {
    Bind();
    const bool adsEnabled = S::VariableManager()->PlayerData().AdsEnabled();
    SetShown(_revealButtonAdsIcon, !_adWatched && adsEnabled);
}

LevelGameOverMenu& LevelGameOverMenu::RevealSolutionButton(Action action) {
    Bind();
    if (!_revealSolutionButton) return *this;
    _revealSolutionButton->RemoveAllListeners();
    levelscreen::AddClickListener(_revealSolutionButton, std::move(action));
    return *this;
}

LevelGameOverMenu& LevelGameOverMenu::ContinueButton(Action action) {
    Bind();
    levelscreen::AddClickListener(_continueButton, std::move(action));
    return *this;
}

LevelGameOverMenu& LevelGameOverMenu::HideContinueButton() {
    Bind();
    if (_continueButton) SetShown(&_continueButton->gameObject(), false);
    return *this;
}

LevelGameOverMenu& LevelGameOverMenu::ShowContinueButton() {
    Bind();
    if (_continueButton) SetShown(&_continueButton->gameObject(), true);
    return *this;
}

// The icon goes at once, not only at the next showing: the menu may be on screen when the advert ends.
void LevelGameOverMenu::RevealButtonAdWatched() {
    _adWatched = true;
    RefreshAdsIcon();
}

void LevelGameOverMenu::DisplayScore(int score) {
    Bind();
    if (_currentScore) _currentScore->Content(std::to_string(score));
    if (_highScore) SetShown(&_highScore->gameObject(), true);
    const int highscore = S::VariableManager()->PlayerData().ArcadeHighscore();
    if (highscore < score) {
        if (_highScore) SetShown(&_highScore->gameObject(), false);
        if (_highScoreText) _highScoreText->Content(NEW_HIGHSCORE);
        return;
    }
    if (_highScoreText) _highScoreText->Content(HIGHSCORE);
    if (_highScore) _highScore->Content(std::to_string(highscore));
}

platform::Button* LevelGameOverMenu::RevealSolutionButtonUi() {
    Bind();
    return _revealSolutionButton;
}

platform::Button* LevelGameOverMenu::ContinueButtonUi() {
    Bind();
    return _continueButton;
}

platform::GameObject* LevelGameOverMenu::RevealButtonAdsIcon() {
    Bind();
    return _revealButtonAdsIcon;
}

platform::Text* LevelGameOverMenu::CurrentScore() {
    Bind();
    return _currentScore;
}

platform::Text* LevelGameOverMenu::HighScore() {
    Bind();
    return _highScore;
}

platform::Text* LevelGameOverMenu::HighScoreText() {
    Bind();
    return _highScoreText;
}
