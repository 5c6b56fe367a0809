/*
 * Runs the level screen as a set of pieces from which ShowMenu picks those to be seen: it hides
 * the menus and overlays, then shows the ones the requested menu needs. Init must run once the
 * game mode is known, since it lays out both overlays for that mode before play is shown. The
 * setters pass actions, texts and colours on to the piece concerned and do nothing when it is
 * missing, so callers need no checks. A task of its own makes the time display flash until it is
 * stopped.
 */
#include "levelscreen/LevelUIManager.h"

#include <cmath>

#include "levelscreen/LevelScreenParts.h"
#include "platform/Announcer.h"
#include "services/Spoken.h"
#include "services/TimeText.h"
#include "services/VariableManager.h"

using levelscreen::SetShown;
using platform::GameObject;

namespace {

template <class T>
void Hide(T* piece) {
    if (piece) piece->Hide();
}

template <class T>
void Show(T* piece) {
    if (piece) piece->Show();
}

}  // namespace

void LevelUIManager::Awake() {
    UIManager::Awake();
    Init();
}

LevelUIManager::LevelUIManager(const Parts& parts)
    : Grid(parts.grid),
      _gameOverMenu(parts.gameOverMenu),
      _pauseMenu(parts.pauseMenu),
      _topOverlay(parts.topOverlay),
      _bottomOverlay(parts.bottomOverlay),
      _menuConstants(parts.menuConstants),
      _bottomOverlayObject(parts.bottomOverlayObject),
      _timeUpText(parts.timeUpText),
      _timerBox(parts.timerBox),
      _addHintIndicator(parts.addHintIndicator),
      _revealOverlay(parts.revealOverlay),
      _canvasBackground(parts.canvasBackground),
      _safeSpace(parts.safeSpace) {}

void LevelUIManager::Init() {
    const GameModes mode = S::VariableManager()->GameMode();
    // The overlay must know the mode before the score is set below, because the mode decides
    // whether score text is drawn as a caption.
    if (_topOverlay) _topOverlay->ShowOverlayFor(mode);
    if (_bottomOverlay) _bottomOverlay->ShowOverlayFor(mode);
    TimeDisplayGlow(0);
    HideTimeUpText();
    ShowMenu(Menus::Level_Level, Menus::Unknown, true);
    SetScoreDisplay(std::string("0"));
}

void LevelUIManager::ShowMenu(Menus menu, Menus, bool fadeIn) {
    _currentMenu = menu;
    platform::Announce(spoken::ScreenTitle(menu));
    // Hiding these pieces first makes the result depend on the requested menu and not on what was
    // on screen before. It also takes down the time-up banner.
    Hide(_pauseMenu);
    Hide(_menuConstants);
    Hide(_gameOverMenu);
    Hide(_topOverlay);
    Hide(_bottomOverlay);
    Hide(_timeUpText);
    Hide(_revealOverlay);
    SetShown(_canvasBackground, false);
    if (fadeIn)
        if (FadeTransition* fade = FadeOverlay()) fade->FadeIn();
    switch (menu) {
        case Menus::Level_Level:
            Show(_topOverlay);
            Show(_bottomOverlay);
            break;
        case Menus::Level_Pause:
            // The pause menu works out its headings when enabled, so OnPauseScore and
            // OnPauseRemainingTime belong before this.
            Show(_pauseMenu);
            SetShown(_canvasBackground, true);
            Show(_menuConstants);
            break;
        case Menus::Level_GameOver:
            Show(_gameOverMenu);
            SetShown(_canvasBackground, true);
            Show(_menuConstants);
            break;
        // The canvas background stays hidden here, unlike for pause and game over, and the row
        // with quit and restart does not come along.
        case Menus::Level_Reveal: Show(_revealOverlay); break;
        case Menus::LoadingScreen: Show(LoadingScreenMenu()); break;
        default: Show(_menuConstants); break;
    }
}

void LevelUIManager::OnBack() {
    // Does nothing until an action has been set with the overload below.
    if (_onBack) _onBack();
}

LevelUIManager& LevelUIManager::OnBack(Action action) {
    // One action is kept, so a later call replaces the earlier one.
    _onBack = std::move(action);
    return *this;
}

// ---- buttons ----

LevelUIManager& LevelUIManager::PauseButton(Action action) {
    // If the piece is missing the action is dropped without notice and the chain goes on; the
    // button setters that follow work alike.
    if (auto* top = TopOverlay()) top->PauseButton(std::move(action));
    return *this;
}

LevelUIManager& LevelUIManager::ResumeButton(Action action) {
    if (auto* pause = PauseMenu()) pause->ResumeButton(std::move(action));
    return *this;
}

LevelUIManager& LevelUIManager::SolutionButton(Action action) {
    // The game-over menu clears this button's earlier actions first, so setting it again replaces
    // the action, whereas a second ContinueButton call adds one.
    if (auto* gameOver = GameOverMenu()) gameOver->RevealSolutionButton(std::move(action));
    return *this;
}

LevelUIManager& LevelUIManager::ToggleMarkingButton(Action action) {
    if (auto* bottom = BottomOverlay()) bottom->ToggleMarkingButton(std::move(action));
    return *this;
}

LevelUIManager& LevelUIManager::ClearMarkingButton(Action action) {
    if (auto* bottom = BottomOverlay()) bottom->ClearMarkingButton(std::move(action));
    return *this;
}

LevelUIManager& LevelUIManager::HintsButton(Action action) {
    if (auto* bottom = BottomOverlay()) bottom->HintsButton(std::move(action));
    return *this;
}

LevelUIManager& LevelUIManager::ContinueButton(Action action) {
    if (auto* gameOver = GameOverMenu()) gameOver->ContinueButton(std::move(action));
    return *this;
}

LevelUIManager& LevelUIManager::QuitButton(Action action) {
    if (auto* constants = MenuConstants()) constants->QuitButton(std::move(action));
    return *this;
}

LevelUIManager& LevelUIManager::RestartButton(Action action) {
    if (auto* constants = MenuConstants()) constants->RestartButton(std::move(action));
    return *this;
}

LevelUIManager& LevelUIManager::AddHintsButton(Action action) {
    if (auto* constants = MenuConstants()) constants->AddHintButton(std::move(action));
    return *this;
}

LevelUIManager& LevelUIManager::RevealRevealButton(Action action) {
    if (auto* reveal = RevealOverlay()) reveal->RevealButton(std::move(action));
    return *this;
}

LevelUIManager& LevelUIManager::RevealBackButton(Action action) {
    if (auto* reveal = RevealOverlay()) reveal->BackButton(std::move(action));
    return *this;
}

// ---- time and score ----

void LevelUIManager::SetTimeDisplay(float time) { SetTimeDisplay(TimeText::Format(time)); }

// Rounds up, so that zero does not appear before the time has run out: 9.2 seconds left is
// formatted as 10, and 0.3 as 1.
void LevelUIManager::SetCountdownDisplay(float secondsLeft) { SetTimeDisplay(std::ceil(secondsLeft)); }

void LevelUIManager::SetTimeDisplay(const std::string& notTime) {
    if (platform::Text* timer = TimeDisplay()) timer->Content(notTime);
}

void LevelUIManager::SetTimeDisplay(platform::Color color) {
    if (platform::Text* timer = TimeDisplay()) timer->Tint(color);
}

platform::Text* LevelUIManager::TimeDisplay() {
    LevelTopOverlay* top = TopOverlay();
    return top ? top->TimeDisplay() : nullptr;
}

platform::Vec3 LevelUIManager::TimeAddTextPosition() {
    LevelTopOverlay* top = TopOverlay();
    // The scene's own point wins; a place below the timer is the fallback, and without a timer a
    // default vector comes back.
    if (platform::Transform* point = top ? top->TimeAddPoint() : nullptr) return point->Position();
    platform::Text* timer = TimeDisplay();
    if (!timer) return {};
    // The drop is multiplied by the canvas scale so that it keeps its proportion to the screen: at
    // a factor of 2 it is twice as far.
    return timer->transform().Position() - platform::Vec3{0, TIME_ADD_DROP * platform::Canvas::ScaleFactor(), 0};
}

void LevelUIManager::SetScoreDisplay(float score) {
    // The cast cuts off the fraction, so 12.9 becomes "12"; std::to_string on a float would write
    // six decimals.
    SetScoreDisplay(std::to_string(static_cast<long long>(score)));
}

void LevelUIManager::SetScoreDisplay(const std::string& text) {
    // Goes through ShowScore rather than the text itself, so that a caption is split into its two
    // lines.
    if (LevelTopOverlay* top = TopOverlay()) top->ShowScore(text);
}

void LevelUIManager::SetScoreDisplay(platform::Color color) {
    if (platform::Text* score = ScoreDisplay()) score->Tint(color);
}

platform::Text* LevelUIManager::ScoreDisplay() {
    LevelTopOverlay* top = TopOverlay();
    return top ? top->ScoreDisplay() : nullptr;
}

// ---- flashing ----

void LevelUIManager::TimeDisplayGlow(float power) {
    if (platform::Text* timer = TimeDisplay()) timer->GlowPower(power);
}

void LevelUIManager::EnableTimeDisplayFlashing() {
    // A second loop would switch the same glow at times of its own, so a running one is left
    // alone.
    if (_timeDisplayFlashTask.Running()) return;
    _timeDisplayFlashTask = StartTask(FlashTimeDisplay());
}

void LevelUIManager::DisableTimeDisplayFlashing() {
    if (!_timeDisplayFlashTask.Running()) return;
    _timeDisplayFlashTask.Stop();
    _timeDisplayFlashTask = {};
    // The loop may be stopped while the glow is on, so it has to be turned off here.
    TimeDisplayGlow(0);
}

platform::Task LevelUIManager::FlashTimeDisplay() {
    // Ends only by being stopped. One cycle lasts two intervals, the glow on for the first and off
    // for the second.
    for (;;) {
        TimeDisplayGlow(1);
        co_await platform::WaitSeconds(FLASH_INTERVAL);
        TimeDisplayGlow(0);
        co_await platform::WaitSeconds(FLASH_INTERVAL);
    }
}

// ---- the rest, passed on ----

LevelUIManager& LevelUIManager::UpdateHintCount() {
    if (auto* bottom = BottomOverlay()) bottom->UpdateHintCount();
    return *this;
}

LevelUIManager& LevelUIManager::HideContinueButton() {
    if (auto* gameOver = GameOverMenu()) gameOver->HideContinueButton();
    return *this;
}

void LevelUIManager::OnPauseScore(const std::string& text) {
    // Setting the text also shows it; in Zen and Casual the menu hides it again when enabled.
    if (auto* pause = PauseMenu()) pause->ScoreText(text);
}

void LevelUIManager::OnPauseRemainingTime(const std::string& time) {
    if (auto* pause = PauseMenu()) pause->TimeRemainingText(time);
}

void LevelUIManager::OnGameOverDisplayScore(int score) {
    if (auto* gameOver = GameOverMenu()) gameOver->DisplayScore(score);
}

void LevelUIManager::ShowTimeUpText() { Show(TimeUpText()); }

void LevelUIManager::HideTimeUpText() { Hide(TimeUpText()); }

void LevelUIManager::HideRestartButton() {
    if (auto* constants = MenuConstants()) constants->HideRestartButton();
}

void LevelUIManager::ShowAddHintIndicator() {
    if (LevelAddHintIndicator* indicator = AddHintIndicator()) {
        indicator->Enable();
        indicator->Animate();
    }
}

void LevelUIManager::RevealButtonAdWatched() {
    if (auto* gameOver = GameOverMenu()) gameOver->RevealButtonAdWatched();
}

bool LevelUIManager::RevealButtonShowAd() {
    LevelGameOverMenu* gameOver = GameOverMenu();
    // Without a game-over menu there is no watched flag to ask, so the answer is that the advert
    // is still due.
    return gameOver ? gameOver->RevealButtonShowAd() : true;
}

platform::Transform* LevelUIManager::SafeArea() {
    return _safeSpace;
}

GameObject* LevelUIManager::TimerBox() {
    return _timerBox;
}

GameObject* LevelUIManager::Bottom() {
    return _bottomOverlayObject;
}

LevelTopOverlay* LevelUIManager::TopOverlay() {
    return _topOverlay;
}

LevelBottomOverlay* LevelUIManager::BottomOverlay() {
    return _bottomOverlay;
}

LevelPauseMenu* LevelUIManager::PauseMenu() {
    return _pauseMenu;
}

LevelGameOverMenu* LevelUIManager::GameOverMenu() {
    return _gameOverMenu;
}

LevelMenuConstants* LevelUIManager::MenuConstants() {
    return _menuConstants;
}

LevelRevealOverlay* LevelUIManager::RevealOverlay() {
    return _revealOverlay;
}

LevelTimeUpText* LevelUIManager::TimeUpText() {
    return _timeUpText;
}

LevelAddHintIndicator* LevelUIManager::AddHintIndicator() {
    return _addHintIndicator;
}

GameObject* LevelUIManager::CanvasBackground() {
    return _canvasBackground;
}

platform::Text* LevelUIManager::HintCount() {
    LevelBottomOverlay* bottom = BottomOverlay();
    // Null when there is no bottom overlay, so callers have to check.
    return bottom ? bottom->HintCount() : nullptr;
}
