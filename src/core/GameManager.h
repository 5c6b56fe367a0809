#pragma once
// The Level scene's controller. Created with the scene, it starts the mode the run-time state asks for
// and binds the level screen's buttons and the back key to that mode and to itself: pause and resume,
// quit and restart with their confirmations, marking mode, hints and the solution reveal behind a
// rewarded advert. It lives for one load of the scene; quitting, restarting and changing level all
// load a scene anew, which brings a fresh controller and mode.
#include <functional>
#include <map>
#include <string>

#include "core/vocabulary/GameEnums.h"
#include "core/LevelService.h"
#include "platform/Behaviour.h"
#include "core/vocabulary/Menus.h"

class GameModeManager;
class KeyboardPlay;
class LevelUIManager;
namespace platform {
class GameObject;
}

class GameManager : public platform::Behaviour {
public:
    using Action = std::function<void()>;

    // The name of the object that carries the running mode.
    static constexpr const char* MODE_OBJECT_NAME = "GameModeManager";
    static constexpr const char* REVEAL_AD_MESSAGE =
        "Watch an ad to\n<color=#FFB200><b>Reveal the Solution</b></color>?";
    static constexpr const char* LOAD_FAILED_MESSAGE = "This level could not be loaded.";

    // How each game mode is made: its component added to the object that carries it. The Level
    // scene hands the table over, so the controller never names a mode; a mode missing from it has
    // no Level scene.
    using ModeFactory = GameModeManager& (*)(platform::GameObject& holder);
    using ModeTable = std::map<GameModes, ModeFactory>;

    // The level screen is the scene's, built before the controller.
    GameManager(::LevelUIManager& levelUIManager, ModeTable modes);
    const char* KindName() const override { return "GameManager"; }
    // The controller of the Level scene on screen, or nullptr outside it: what the driver reports on.
    static GameManager* Current() { return _current; }

    // The start-up: the mode, its first grid, play, and the bindings.
    void Awake() override;
    void OnDestroy() override;
    // Going to the background holds play and pauses a game the pause button could pause; coming back
    // never lets play run on by itself.
    void OnApplicationPause(bool pause) override;

    void Pause();
    void Resume();
    void QuitPopup(Action quit, const std::string& message);
    void RestartPopup(Action restart, const std::string& message);
    void ToggleMarking();
    void ClearMarking();
    void RevealSolution();

    // nullptr for a game mode that has no Level scene.
    GameModeManager* Mode() const { return _gameModeManager; }
    // The keys' play of the level; nullptr for a game mode that has no Level scene.
    KeyboardPlay* Keys() const { return _keyboardPlay; }
    ::LevelUIManager& LevelUIManager() const { return _levelUIManager; }
    ::LevelService& LevelService() { return _levelService; }

    // The modes' answer to a puzzle that cannot be loaded: the log says why (naming the pack, the level
    // and the line), and a notice whose one button returns to the Main scene with `returnTo` open. The
    // caller stops play first.
    static void LevelLoadFailed(::LevelUIManager* levelUIManager, const std::string& why, Menus returnTo);

private:
    GameModeManager* CreateMode(GameModes gameMode);
    void AnnounceStart(GameModes gameMode);
    void Bind();
    void OnBack();
    bool CanPause() const;
    void ShowGameOverMenu();
    void PauseNumbers();

    static inline GameManager* _current = nullptr;

    ::LevelUIManager& _levelUIManager;
    const ModeTable _modes;
    ::LevelService _levelService;
    GameModeManager* _gameModeManager = nullptr;
    KeyboardPlay* _keyboardPlay = nullptr;
};
