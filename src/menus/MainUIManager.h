#pragma once
// The Main scene's controller. Once, when the scene starts, it binds every menu button to its action
// and decides what to show first: the tutorial on the very first launch, otherwise the menu the
// run-time state names. From then on it switches screens (exactly one shows at a time), remembers
// where the back key leads from the screen now shown, asks before quitting, and starts a game mode by
// loading the Level scene.
//
// State: _previousMenu changes only in ShowMenu; _currentMenu is what ShowMenu last showed, kept for
// the driver's state line. Both start at the main menu.
#include "platform/Behaviour.h"
#include "core/vocabulary/Menus.h"
#include "services/UIManager.h"

class MainMainMenu;
class MainPlayMenu;
class MainChallengeMenu;
class MainChallengeLevelSelectMenu;
class MainTimeTrialMenu;
class MainSettingsMenu;
class MainShapeThemesMenu;
class MainColorThemesMenu;
class MainHighScoresMenu;
class MainMenuConstants;
class Menu;

class MainUIManager : public UIManager {
public:
    inline static constexpr const char* QUIT_MESSAGE = "Are you sure you want to quit the game?";
    inline static constexpr const char* WHATS_NEW_MESSAGE =
        "We hope that you stay safe during this pandemic! Let's get through this together!\n"
        "<color=#3498db>-<align=right>Tarvex Apps</color>";
    // Between the notice and its signature, in hundredths of the font size.
    static constexpr float WHATS_NEW_PARAGRAPH_SPACING = 10;
    inline static constexpr const char* RESET_MESSAGE =
        "<b><color=#EB3B5A>Are you sure you want to reset your progress?</b></color>";
    inline static constexpr const char* RESET_NOTICE = "Your progress has been reset.";
    // The pack a brand-new player is sent into by Play.
    inline static constexpr const char* FIRST_PACK = "dlp01";

    const char* KindName() const override { return "MainUIManager"; }
    void Start() override;

    void ShowMenu(Menus menu, Menus previousMenu, bool fadeIn) override;
    void HideAll();
    void Back();
    void OnBack() override { Back(); }
    void Quit();
    void StartGame(GameModes gameMode);
    void Init();

    // The screen ShowMenu last switched to, and where back leads from it.
    Menus CurrentMenu() const { return _currentMenu; }
    Menus PreviousMenu() const { return _previousMenu; }
    // The Zen button's message for a player with that many cleared levels.
    static std::string ZenLockedMessage(int completedLevels);

    // The scene's screens; any left unset are looked up under the canvas at set-up.
    MainUIManager& MainMenu(MainMainMenu& menu);
    MainUIManager& PlayMenu(MainPlayMenu& menu);
    MainUIManager& ChallengeMenu(MainChallengeMenu& menu);
    MainUIManager& ChallengeLevelSelectMenu(MainChallengeLevelSelectMenu& menu);
    MainUIManager& TimeTrialMenu(MainTimeTrialMenu& menu);
    MainUIManager& SettingsMenu(MainSettingsMenu& menu);
    MainUIManager& ShapeThemesMenu(MainShapeThemesMenu& menu);
    MainUIManager& ShapeColorSchemesMenu(MainColorThemesMenu& menu);
    MainUIManager& HighScoresMenu(MainHighScoresMenu& menu);
    MainUIManager& MenuConstants(MainMenuConstants& menu);

private:
    void FindScreens();
    void BindMainMenu();
    void BindSettings();
    void BindPlayMenu();
    // Shows the Zen lock mark while too few levels are cleared; it is never hidden here.
    void ShowZenLockWhileClosed();
    void Play();
    void Casual();
    void Zen();
    void MarkingTutorial();
    void ShowWhatsNewPopup();
    void AskToReset();
    void ResetProgress();
    void Notice(const std::string& message);
    // The screen that shows for a value, or nullptr (values without a screen, the loading screen).
    Menu* ScreenFor(Menus menu);

    MainMainMenu* _mainMenu = nullptr;
    MainPlayMenu* _playMenu = nullptr;
    MainChallengeMenu* _challengeMenu = nullptr;
    MainChallengeLevelSelectMenu* _challengeLevelSelectMenu = nullptr;
    MainTimeTrialMenu* _timeTrialMenu = nullptr;
    MainSettingsMenu* _settingsMenu = nullptr;
    MainShapeThemesMenu* _shapeThemesMenu = nullptr;
    MainColorThemesMenu* _shapeColorSchemesMenu = nullptr;
    MainHighScoresMenu* _highScoresMenu = nullptr;
    MainMenuConstants* _menuConstants = nullptr;
    Menus _previousMenu = Menus::Main_Main;
    Menus _currentMenu = Menus::Main_Main;
};
