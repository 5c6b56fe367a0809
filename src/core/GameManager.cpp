#include "core/GameManager.h"

#include "core/GameModeManager.h"
#include "core/KeyboardPlay.h"
#include "levelscreen/LevelUIManager.h"
#include "platform/Announcer.h"
#include "platform/AppServices.h"
#include "services/ConfirmationPopup.h"
#include "services/S.h"
#include "services/Spoken.h"
#include "services/VariableManager.h"

using platform::GameObject;

GameManager::GameManager(::LevelUIManager& levelUIManager, ModeTable modes)
    : _levelUIManager(levelUIManager), _modes(std::move(modes)) {}

void GameManager::OnDestroy() {
    if (_current == this) _current = nullptr;
}

void GameManager::Awake() {
    _current = this;
    const GameModes gameMode = S::VariableManager()->GameMode();
    _gameModeManager = CreateMode(gameMode);
    if (!_gameModeManager) {
        platform::Log(std::string("No Level scene for the game mode ") + ToString(gameMode));
        return;
    }
    _gameModeManager->LevelUIManager(_levelUIManager).LevelService(_levelService);
    _gameModeManager = &_gameModeManager->Init();

    // A puzzle that could not be loaded leaves nothing to play: the notice is up (the mode's own, or
    // ours for a mode that has none) and play never starts.
    if (_gameModeManager->CurrentLevel().Rows() == 0) {
        _gameModeManager->GameState(GameStates::NOT_PLAYING);
        if (!_levelUIManager.IsPopupShowing())
            LevelLoadFailed(&_levelUIManager, "the mode has no puzzle", Menus::Main_Main);
    } else {
        _gameModeManager->GameState(GameStates::PLAYING);
        AnnounceStart(gameMode);
    }
    Bind();
}

// The mode and what the top of the screen shows of the puzzle (pack and level, the day, or the score).
void GameManager::AnnounceStart(GameModes gameMode) {
    const std::string caption = spoken::ShownText(_levelUIManager.ScoreDisplay());
    const bool score = gameMode == GameModes::Arcade && !caption.empty();
    platform::Announce(spoken::Sentences({spoken::ModeTitle(gameMode), score ? "Score " + caption : caption}));
}

GameModeManager* GameManager::CreateMode(GameModes gameMode) {
    const auto make = _modes.find(gameMode);
    if (make == _modes.end()) return nullptr;
    return &make->second(GameObject::Create(MODE_OBJECT_NAME));
}

// After the mode's Init, so that the solution button's action replaces one the mode may have set.
void GameManager::Bind() {
    GameModeManager& mode = *_gameModeManager;
    _levelUIManager.PauseButton([this] { Pause(); })
        .ResumeButton([this] { Resume(); })
        .SolutionButton([this] { RevealSolution(); })
        .ToggleMarkingButton([this] { ToggleMarking(); })
        .ClearMarkingButton([this] { ClearMarking(); })
        .HintsButton([&mode] { mode.UseHint(); })
        .QuitButton([this, &mode] {
            if (mode.ShowQuitPopup()) QuitPopup([&mode] { mode.Quit(); }, mode.QuitPopupMessage());
            else mode.Quit();
        })
        .RestartButton([this, &mode] {
            if (mode.ShowRestartPopup()) RestartPopup([&mode] { mode.Restart(); }, mode.RestartPopupMessage());
            else mode.Restart();
        })
        .AddHintsButton([&mode] { mode.AddHint(); })
        .RevealBackButton([this] { ShowGameOverMenu(); })
        .OnBack([this] { OnBack(); });
    _keyboardPlay = &mode.gameObject().AddComponent<KeyboardPlay>(mode, _levelUIManager);
}

// On the pause menu (or anywhere play is stopped) the back key asks to leave, whatever the mode says
// about asking; on the reveal overlay it goes back to the game-over menu, as the overlay's own Back does.
void GameManager::OnBack() {
    if (!_gameModeManager) return;
    if (_levelUIManager.CurrentMenu() == Menus::Level_Reveal) {
        ShowGameOverMenu();
        return;
    }
    if (_gameModeManager->GameState() == GameStates::PLAYING) {
        Pause();
        return;
    }
    GameModeManager& mode = *_gameModeManager;
    QuitPopup([&mode] { mode.Quit(); }, mode.QuitPopupMessage());
}

void GameManager::ShowGameOverMenu() { _levelUIManager.ShowMenu(Menus::Level_GameOver, Menus::Unknown, true); }

// Away, play is held whatever is on screen. A game that the pause button could pause is paused, so
// the player comes back to the pause menu; one that could not be (a popup or an advert was up) and
// that would play on by itself on return is paused then.
void GameManager::OnApplicationPause(bool pause) {
    if (!_gameModeManager) return;
    _gameModeManager->InBackground(pause);
    if (pause ? CanPause() : _gameModeManager->GameState() == GameStates::PLAYING) Pause();
}

// The pause button's condition: the level screen is up with nothing in front of it, and the game is
// not paused already. Play itself may be stopped for a puzzle change or a reveal.
bool GameManager::CanPause() const {
    if (!_gameModeManager || _gameModeManager->Paused() || _gameModeManager->IsCovered()) return false;
    return _levelUIManager.CurrentMenu() == Menus::Level_Level;
}

void GameManager::PauseNumbers() {
    const GameModeManager::PauseFigures figures = _gameModeManager->PauseMenuFigures();
    if (figures.score) _levelUIManager.OnPauseScore(*figures.score);
    if (figures.time) _levelUIManager.OnPauseRemainingTime(*figures.time);
}

// The pause is a hold on play, not a state of its own: what the mode was doing (playing, or gliding
// to the next puzzle) goes on underneath and is what resuming gives back.
void GameManager::Pause() {
    if (!_gameModeManager) return;
    PauseNumbers();
    _gameModeManager->Paused(true);
    _levelUIManager.ShowMenu(Menus::Level_Pause, Menus::Unknown, true);
}

void GameManager::Resume() {
    if (!_gameModeManager) return;
    _gameModeManager->Paused(false);
    _levelUIManager.ShowMenu(Menus::Level_Level, Menus::Unknown, true);
}

// Quitting leaves the scene, so the popup goes at once rather than animating over the loading screen.
void GameManager::QuitPopup(Action quit, const std::string& message) {
    ConfirmationPopup* popup = _levelUIManager.SpawnPopup<ConfirmationPopup>();
    if (!popup) return;
    popup->Message(message).DisableExitAnimation();
    popup->YesButton("Yes", std::move(quit)).NoButton("No", nullptr);
    popup->Show();
}

void GameManager::RestartPopup(Action restart, const std::string& message) {
    ConfirmationPopup* popup = _levelUIManager.SpawnPopup<ConfirmationPopup>();
    if (!popup) return;
    popup->Message(message);
    popup->YesButton("Yes", std::move(restart)).NoButton("No", nullptr);
    popup->Show();
}

void GameManager::ToggleMarking() {
    if (!_gameModeManager) return;
    platform::Log(_gameModeManager->IsMarking() ? "MARKING MODE DISABLED" : "MARKING MODE ENABLED");
    _gameModeManager->ToggleMarking();
    platform::Announce(_gameModeManager->IsMarking() ? "Marking on" : "Marking off");
}

void GameManager::ClearMarking() {
    if (_gameModeManager) _gameModeManager->ClearMarking();
}

// The first reveal of a scene costs a rewarded advert (free with adverts off); once watched, the
// solution button reveals straight away.
void GameManager::RevealSolution() {
    if (!_gameModeManager) return;
    GameModeManager& mode = *_gameModeManager;
    if (!_levelUIManager.RevealButtonShowAd()) {
        mode.RevealSolution();
        return;
    }
    mode.OfferReveal(REVEAL_AD_MESSAGE);
}

void GameManager::LevelLoadFailed(::LevelUIManager* levelUIManager, const std::string& why, Menus returnTo) {
    platform::Log(std::string(LOAD_FAILED_MESSAGE) + " " + why);
    if (!levelUIManager) return;
    ConfirmationPopup* popup = levelUIManager->SpawnPopup<ConfirmationPopup>();
    if (!popup) return;
    ::LevelUIManager* screen = levelUIManager;
    popup->Message(LOAD_FAILED_MESSAGE).DisableExitAnimation();
    popup->YesButton("OK", [screen, returnTo] {
        S::VariableManager()->Menu(returnTo);
        screen->LoadScene(Scenes::Main);
    });
    popup->Show();
}
