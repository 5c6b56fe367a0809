#pragma once
// The Level scene's screen manager. Everything else in the scene reaches the screen through it: the
// controller binds the buttons once at start, and the modes set texts and colours and switch menus.
// One of these is on screen at a time, and ShowMenu is the one switch between them: play (the top and
// bottom overlays), the pause menu or the game-over menu (each over the dim background, with the row
// of menu buttons), the reveal overlay, or the loading screen.
//
// The manager sits on the scene's UI root; the scene data hands it its pieces and its plain elements
// ("safeSpace", "Grid", "timerBox", "bottomOverlayObject", "canvasBackground").
//
// State: _timeDisplayFlashTask runs from EnableTimeDisplayFlashing until DisableTimeDisplayFlashing;
// _onBack is the controller's and stays unset until it binds the back key.
#include <functional>
#include <string>

#include "levelscreen/LevelAddHintIndicator.h"
#include "levelscreen/LevelBottomOverlay.h"
#include "levelscreen/LevelGameOverMenu.h"
#include "levelscreen/LevelMenuConstants.h"
#include "levelscreen/LevelPauseMenu.h"
#include "levelscreen/LevelRevealOverlay.h"
#include "levelscreen/LevelTimeUpText.h"
#include "levelscreen/LevelTopOverlay.h"
#include "platform/Math.h"
#include "platform/Tasks.h"
#include "platform/UI.h"
#include "services/UIManager.h"

class LevelUIManager : public UIManager {
public:
    // The time display's glow goes on and off this often while Arcade's last seconds run out.
    static constexpr double FLASH_INTERVAL = 0.5;
    // Canvas units between the time display and a "+5s" placed under it.
    static constexpr float TIME_ADD_DROP = 50;

    // What the scene data hands the manager; a screen left out is never shown.
    struct Parts {
        LevelTopOverlay* topOverlay = nullptr;
        LevelBottomOverlay* bottomOverlay = nullptr;
        LevelPauseMenu* pauseMenu = nullptr;
        LevelGameOverMenu* gameOverMenu = nullptr;
        LevelMenuConstants* menuConstants = nullptr;
        LevelRevealOverlay* revealOverlay = nullptr;
        LevelTimeUpText* timeUpText = nullptr;
        LevelAddHintIndicator* addHintIndicator = nullptr;
        platform::GameObject* bottomOverlayObject = nullptr;
        platform::GameObject* timerBox = nullptr;
        platform::GameObject* canvasBackground = nullptr;
        platform::Transform* safeSpace = nullptr;
        platform::Transform* grid = nullptr;
    };

    explicit LevelUIManager(const Parts& parts);
    const char* KindName() const override { return "LevelUIManager"; }
    // The base creation step, then Init.
    void Awake() override;

    // Hides every screen and the dim background, fades in if asked, then shows the one screen asked
    // for (the menu buttons alone for a value that is not a Level screen). previousMenu is not used.
    void ShowMenu(Menus menu, Menus previousMenu, bool fadeIn) override;
    // The back key with no popup open: the controller's action, once it has set one.
    void OnBack() override;
    LevelUIManager& OnBack(Action action);

    // Button bindings; each adds the action, except SolutionButton, which replaces the earlier one.
    LevelUIManager& PauseButton(Action action);
    LevelUIManager& ResumeButton(Action action);
    LevelUIManager& SolutionButton(Action action);
    LevelUIManager& ToggleMarkingButton(Action action);
    LevelUIManager& ClearMarkingButton(Action action);
    LevelUIManager& HintsButton(Action action);
    LevelUIManager& ContinueButton(Action action);
    LevelUIManager& QuitButton(Action action);
    LevelUIManager& RestartButton(Action action);
    LevelUIManager& AddHintsButton(Action action);
    LevelUIManager& RevealRevealButton(Action action);
    LevelUIManager& RevealBackButton(Action action);

    // "MM:SS" of the seconds, a text of the caller's, or the text's colour.
    void SetTimeDisplay(float time);
    void SetTimeDisplay(const std::string& notTime);
    void SetTimeDisplay(platform::Color color);
    // A countdown's "MM:SS": its whole seconds rounded up, so that 00:00 shows exactly when the time
    // is up, never while play goes on.
    void SetCountdownDisplay(float secondsLeft);
    // Its height enters the grid layout.
    platform::Text* TimeDisplay();
    // Where the floating "+5s" of time granted goes (screen units): in the top strip beside the time
    // display, where it never covers the puzzle; below the time display when the strip has no place.
    platform::Vec3 TimeAddTextPosition();
    // The score truncated to a whole number, a text of the caller's (rich text allowed), or the colour.
    void SetScoreDisplay(float score);
    void SetScoreDisplay(const std::string& text);
    void SetScoreDisplay(platform::Color color);
    platform::Text* ScoreDisplay();

    // Each does nothing when the flashing is already in the state asked for, so Arcade may call one of
    // them every frame.
    void EnableTimeDisplayFlashing();
    void DisableTimeDisplayFlashing();
    bool IsTimeDisplayFlashing() const { return _timeDisplayFlashTask.Running(); }

    LevelUIManager& UpdateHintCount();
    LevelUIManager& HideContinueButton();
    void OnPauseScore(const std::string& text);
    void OnPauseRemainingTime(const std::string& time);
    void OnGameOverDisplayScore(int score);
    void ShowTimeUpText();
    void HideTimeUpText();
    void HideRestartButton();
    void ShowAddHintIndicator();
    void RevealButtonAdWatched();
    bool RevealButtonShowAd();

    // The screen's safe area, the box around the time display (hidden in Zen), the bottom overlay's bar.
    platform::Transform* SafeArea();
    platform::GameObject* TimerBox();
    platform::GameObject* Bottom();
    // Where the first grid's lower edge goes: its vertical screen position decides the grid's place.
    platform::Transform* Grid = nullptr;

    // The screen last asked for, for the driver's state line.
    Menus CurrentMenu() const { return _currentMenu; }
    LevelTopOverlay* TopOverlay();
    LevelBottomOverlay* BottomOverlay();
    LevelPauseMenu* PauseMenu();
    LevelGameOverMenu* GameOverMenu();
    LevelMenuConstants* MenuConstants();
    LevelRevealOverlay* RevealOverlay();
    LevelTimeUpText* TimeUpText();
    LevelAddHintIndicator* AddHintIndicator();
    platform::GameObject* CanvasBackground();
    platform::Text* HintCount();

protected:
    // Only with the pause or game-over menu up: a notice over the grid would cost the player time.
    bool SceneAtRest() const override {
        return _currentMenu == Menus::Level_Pause || _currentMenu == Menus::Level_GameOver;
    }
    // In play the gamepad's B cuts the path back one row; on the menus over the grid it is back.
    bool PadBIsBack() const override { return _currentMenu != Menus::Level_Level; }

private:
    void Init();
    void TimeDisplayGlow(float power);
    platform::Task FlashTimeDisplay();

    LevelGameOverMenu* _gameOverMenu = nullptr;
    LevelPauseMenu* _pauseMenu = nullptr;
    LevelTopOverlay* _topOverlay = nullptr;
    LevelBottomOverlay* _bottomOverlay = nullptr;
    LevelMenuConstants* _menuConstants = nullptr;
    platform::GameObject* _bottomOverlayObject = nullptr;
    LevelTimeUpText* _timeUpText = nullptr;
    platform::GameObject* _timerBox = nullptr;
    LevelAddHintIndicator* _addHintIndicator = nullptr;
    LevelRevealOverlay* _revealOverlay = nullptr;
    platform::GameObject* _canvasBackground = nullptr;
    platform::Transform* _safeSpace = nullptr;
    platform::TaskHandle _timeDisplayFlashTask;
    Action _onBack;

    Menus _currentMenu = Menus::Unknown;
};
