/*
 * Runs the main scene: finds its screens, binds their buttons, and shows one screen at a time.
 * Start leads to Init, which either sends a first launch to the tutorial scene or opens the menu
 * held by the variable manager. From then on, button presses mostly reach ShowMenu, which hides
 * everything, shows the screen asked for and works out where back will lead, or StartGame, which
 * sets the mode and loads the Level scene. Questions and notices go through popups spawned on
 * demand.
 */
#include "menus/MainUIManager.h"

#include <string>

#include "core/vocabulary/Constants.h"
#include "data/Colors.h"
#include "data/MetadataLoader.h"
#include "levelscreen/MarkingTutorialPopup.h"
#include "menus/MainChallengeLevelSelectMenu.h"
#include "menus/MainChallengeMenu.h"
#include "menus/MainColorThemesMenu.h"
#include "menus/MainHighScoresMenu.h"
#include "menus/MainMainMenu.h"
#include "menus/MainMenuConstants.h"
#include "menus/MainPlayMenu.h"
#include "menus/MainSettingsMenu.h"
#include "menus/MainShapeThemesMenu.h"
#include "menus/MainTimeTrialMenu.h"
#include "platform/Announcer.h"
#include "platform/AppServices.h"
#include "services/ConfirmationPopup.h"
#include "services/Spoken.h"
#include "services/S.h"
#include "services/VariableManager.h"

namespace {
VariableManager& Variables() { return *S::VariableManager(); }

models::PlayerData& Player() { return Variables().PlayerData(); }

int CompletedLevelCount() {
    return static_cast<int>(Player().CompletedLevels().size());
}

// Fills a slot only while it is null, so a screen set through one of the setters before Init is
// kept.
template <class T>
void Find(platform::GameObject* canvas, T*& slot) {
    if (!slot && canvas) slot = canvas->GetComponentInChildren<T>(true);
}
}  // namespace

void MainUIManager::Start() { Init(); }

// A new screen needs an entry here, in ScreenFor and in HideAll: without the last it would stay
// visible beneath the next screen.
void MainUIManager::FindScreens() {
    platform::GameObject* canvas = Canvas();
    Find(canvas, _mainMenu);
    Find(canvas, _playMenu);
    Find(canvas, _challengeMenu);
    Find(canvas, _challengeLevelSelectMenu);
    Find(canvas, _timeTrialMenu);
    Find(canvas, _settingsMenu);
    Find(canvas, _shapeThemesMenu);
    Find(canvas, _shapeColorSchemesMenu);
    Find(canvas, _highScoresMenu);
    Find(canvas, _menuConstants);
}

// Binders such as the play menu's add listeners, so a second run would make one press act twice.
// The lambdas capture this, so the manager has to outlive any screen that may still call them.
void MainUIManager::Init() {
    FindScreens();
    BindMainMenu();
    BindSettings();
    if (_menuConstants) _menuConstants->BackButton([this] { Back(); });
    ShowZenLockWhileClosed();
    BindPlayMenu();
    if (_challengeMenu) {
        _challengeMenu->ConfirmationPopupSpawner([this] { return SpawnPopup<ConfirmationPopup>(); });
        _challengeMenu->GoToLevelSelect(
            [this] { ShowMenu(Menus::Main_ChallengeMode_LevelSelect, Menus::Unknown, true); });
    }
    if (_challengeLevelSelectMenu) _challengeLevelSelectMenu->StartGame([this] { StartGame(GameModes::Casual); });
    if (_timeTrialMenu) _timeTrialMenu->StartGame([this] { StartGame(GameModes::TimeTrial); });

    models::PlayerData& data = Player();
    if (data.FirstLaunch()) {
        // The tutorial clears the flag; until then every start goes there, with no menu shown.
        platform::Log("FIRST LAUNCH");
        LoadScene(Scenes::Tutorial);
        return;
    }
    const Menus menu = Variables().Menu();
    // Queued before ShowMenu starts the fade. With no overlay the popup is not queued, and its
    // flag is left set for a later start.
    if (data.ShowWhatsNewPopup())
        if (FadeTransition* fade = FadeOverlay()) fade->OnLoad([this] { ShowWhatsNewPopup(); });
    ShowMenu(menu, Menus::Unknown, true);
}

void MainUIManager::BindMainMenu() {
    if (!_mainMenu) return;
    _mainMenu->PlayButton([this] { Play(); })
        .SettingsButton([this] { ShowMenu(Menus::Main_Settings, Menus::Unknown, true); })
        .HighScoresButton([this] { ShowMenu(Menus::Main_HighScores, Menus::Unknown, true); })
        .TutorialButton([this] { LoadScene(Scenes::Tutorial); });
}

void MainUIManager::BindSettings() {
    if (!_settingsMenu) return;
    // The colour-blind switch asks for this reload after its toggle; hiding and showing the screen
    // again makes it read the record afresh.
    _settingsMenu->ReloadMenu([this] { ShowMenu(Menus::Main_Settings, Menus::Unknown, true); });
    _settingsMenu->ThemesButton([this] { ShowMenu(Menus::Main_ShapeThemes, Menus::Unknown, true); })
        .ShapeColorSchemesButton([this] { ShowMenu(Menus::Main_ColorThemes, Menus::Unknown, true); })
        .ClearDataButton([this] { AskToReset(); })
        .ColorBlindToggleButton([] {
            Player().ToggleColorblindMode();
        });
}

// Read when the scene starts and after a reset, the two moments the count can drop below the
// unlock; the Zen button itself counts again at every press.
void MainUIManager::ShowZenLockWhileClosed() {
    // This can show the lock but not hide it, so it relies on the mark starting hidden.
    if (_playMenu && CompletedLevelCount() < Constants::ZEN_UNLOCK)
        if (platform::GameObject* lock = _playMenu->ZenLock()) lock->SetActive(true);
}

void MainUIManager::BindPlayMenu() {
    if (!_playMenu) return;
    _playMenu->ArcadeModeButton([this] { StartGame(GameModes::Arcade); })
        .ChallengeModeButton([this] { Casual(); })
        .ZenModeButton([this] { Zen(); })
        .TimeTrialModeButton([this] { ShowMenu(Menus::Main_TimeTrialMode, Menus::Unknown, true); })
        .MarkingTutorialButton([this] { MarkingTutorial(); });
}

// Null for a menu that has no screen here or whose screen was not found; ShowMenu then shows no
// screen but still sets the back target.
Menu* MainUIManager::ScreenFor(Menus menu) {
    switch (menu) {
        case Menus::Main_Main: return _mainMenu;
        case Menus::Main_Play: return _playMenu;
        case Menus::Main_ChallengeMode: return _challengeMenu;
        case Menus::Main_ChallengeMode_LevelSelect: return _challengeLevelSelectMenu;
        case Menus::Main_TimeTrialMode: return _timeTrialMenu;
        case Menus::Main_Settings: return _settingsMenu;
        case Menus::Main_HighScores: return _highScoresMenu;
        case Menus::Main_ShapeThemes: return _shapeThemesMenu;
        case Menus::Main_ColorThemes: return _shapeColorSchemesMenu;
        case Menus::LoadingScreen: return LoadingScreenMenu();
        default: return nullptr;
    }
}

namespace {
// Where back leads from each screen when the caller does not say.
Menus DefaultBackTarget(Menus menu) {
    // Screens one step below the main menu, such as Main_Play and Main_Settings, take the default.
    // Main_Quit is not a screen: Back tests for it and asks before quitting.
    switch (menu) {
        case Menus::Main_Main: return Menus::Main_Quit;
        case Menus::Main_ChallengeMode: return Menus::Main_Play;
        case Menus::Main_ChallengeMode_LevelSelect: return Menus::Main_ChallengeMode;
        case Menus::Main_TimeTrialMode: return Menus::Main_Play;
        case Menus::Main_ShapeThemes:
        case Menus::Main_ColorThemes: return Menus::Main_Settings;
        default: return Menus::Main_Main;
    }
}
}  // namespace

// Everything is hidden first, back bar included, so this serves equally for moving and for
// reloading the current screen. A previousMenu other than Unknown overrides the default back
// target: opening Main_ShapeThemes with Unknown leads back to Main_Settings, while passing
// Main_Play would lead there instead.
void MainUIManager::ShowMenu(Menus menu, Menus previousMenu, bool fadeIn) {
    HideAll();
    _previousMenu = Menus::Main_Main;
    _currentMenu = menu;
    if (fadeIn)
        if (FadeTransition* fade = FadeOverlay()) fade->FadeIn();
    if (Menu* screen = ScreenFor(menu)) screen->Show();
    platform::Announce(spoken::ScreenTitle(menu));
    _previousMenu = DefaultBackTarget(menu);
    // The main menu and the loading screen stand alone: no back bar, and no caller may redirect back.
    if (menu == Menus::Main_Main || menu == Menus::LoadingScreen) return;
    if (previousMenu != Menus::Unknown) _previousMenu = previousMenu;
    if (_menuConstants) _menuConstants->Show();
}

void MainUIManager::HideAll() {
    Menu* screens[] = {_mainMenu,     _shapeThemesMenu, _shapeColorSchemesMenu,    _menuConstants,
                       _settingsMenu, _playMenu,        _highScoresMenu,           _challengeMenu,
                       _challengeLevelSelectMenu, _timeTrialMenu, LoadingScreenMenu()};
    for (Menu* screen : screens)
        if (screen) screen->Hide();
}

void MainUIManager::Back() {
    if (_previousMenu == Menus::Main_Quit) {
        Quit();
        return;
    }
    // Passing Unknown lets the target screen take its own default, so repeated backs climb:
    // Main_ChallengeMode_LevelSelect, Main_ChallengeMode, Main_Play, Main_Main, then the quit
    // question.
    ShowMenu(_previousMenu, Menus::Unknown, true);
}

void MainUIManager::Quit() {
    ConfirmationPopup* popup = SpawnPopup<ConfirmationPopup>();
    if (!popup) return;
    popup->Message(QUIT_MESSAGE).YesButton("Yes", [] { platform::Application::Quit(); }).NoButton("No", nullptr);
    popup->Show();
}

void MainUIManager::StartGame(GameModes gameMode) {
    Variables().GameMode(gameMode);
    LoadScene(Scenes::Level);
}

// A brand-new player skips the menus and starts on the first level. The flag stays set: the advert
// timer clears it when it first starts.
void MainUIManager::Play() {
    if (Player().IsFirstPlay()) {
        if (auto pack = MetadataLoader::LevelPack(FIRST_PACK)) {
            // Pack and level are stored before StartGame, which loads the scene; level 0 is the
            // first, as the index counts from zero.
            Variables().CurrentLevelPack(pack).CurrentLevel(0);
            StartGame(GameModes::Casual);
            return;
        }
        // Without that pack there is no first level to send the player to; the menus still work.
        platform::Log(std::string("No level pack ") + FIRST_PACK + " in the catalogue: opening the play menu");
    }
    ShowMenu(Menus::Main_Play, Menus::Unknown, true);
}

// The first visit to Casual passes through the marking tutorial.
void MainUIManager::Casual() {
    models::PlayerData& data = Player();
    if (data.CasualFirstLaunch()) {
        // Without its template the tutorial waits for a later visit; the packs open all the same.
        if (auto* popup = SpawnPopup<MarkingTutorialPopup>()) {
            data.CasualFirstLaunch(false);
            // The level packs open from the popup's button, not here, so the return below keeps
            // them from showing behind it.
            popup->YesButton("", [this] { ShowMenu(Menus::Main_ChallengeMode, Menus::Unknown, true); });
            popup->Show();
            return;
        }
    }
    ShowMenu(Menus::Main_ChallengeMode, Menus::Unknown, true);
}

void MainUIManager::MarkingTutorial() {
    auto* popup = SpawnPopup<MarkingTutorialPopup>();
    if (!popup) return;
    // Opening the tutorial by hand counts as the first pass, so Casual will not show it again. No
    // screen change is bound to the button: the player stays on the play menu.
    if (Player().CasualFirstLaunch()) Player().CasualFirstLaunch(false);
    popup->YesButton("", nullptr);
    popup->Show();
}

std::string MainUIManager::ZenLockedMessage(int completedLevels) {
    std::string message = "Complete <b>" + std::to_string(Constants::ZEN_UNLOCK) + "</b> levels in <color=#" +
                          ColorToHex(Colors::CASUAL, false) + "><b>Casual</b></color> to unlock this mode!";
    // The count left is added only after some progress. Zen calls this only below the unlock, so
    // the difference is at least 1.
    if (completedLevels > 0) message += "\n" + std::to_string(Constants::ZEN_UNLOCK - completedLevels) + " to go!";
    return message;
}

void MainUIManager::Zen() {
    const int completed = CompletedLevelCount();
    if (completed >= Constants::ZEN_UNLOCK) {
        StartGame(GameModes::Zen);
        return;
    }
    Notice(ZenLockedMessage(completed));
}

// For messages that ask nothing: one button with no action, and no effect if the popup cannot be
// spawned.
void MainUIManager::Notice(const std::string& message) {
    ConfirmationPopup* popup = SpawnPopup<ConfirmationPopup>();
    if (!popup) return;
    popup->Message(message).YesButton("Ok", nullptr);
    popup->Show();
}

// The flag is cleared as the popup shows, not when it is dismissed, so it never comes back.
void MainUIManager::ShowWhatsNewPopup() {
    ConfirmationPopup* popup = SpawnPopup<ConfirmationPopup>();
    if (!popup) return;
    popup->Message(WHATS_NEW_MESSAGE).YesButton("Ok", nullptr);
    if (platform::Text* message = popup->MessageUi()) message->ParagraphSpacing(WHATS_NEW_PARAGRAPH_SPACING);
    popup->Show();
    Player().ShowWhatsNewPopup(false);
}

// Nothing is erased until Yes runs ResetProgress; if the popup cannot be spawned, the record is
// left alone.
void MainUIManager::AskToReset() {
    ConfirmationPopup* popup = SpawnPopup<ConfirmationPopup>();
    if (!popup) return;
    popup->Message(RESET_MESSAGE).YesButton("Yes", [this] { ResetProgress(); }).NoButton("No", nullptr);
    popup->Show();
}

// The player lands on the main menu, and the notice waits for its fade-in.
void MainUIManager::ResetProgress() {
    Player().Reset();
    // After Reset, because the lock check counts the levels completed in the record.
    ShowZenLockWhileClosed();
    // Queued before ShowMenu starts the fade-in. Without an overlay the reset still goes through,
    // with no notice.
    if (FadeTransition* fade = FadeOverlay()) fade->OnLoad([this] { Notice(RESET_NOTICE); });
    ShowMenu(Menus::Main_Main, Menus::Unknown, true);
}

// The setters keep the address, not a copy, so the menu must outlive its use here. A screen set
// before Init takes precedence over the search; one handed over later is shown and hidden but gets
// no buttons bound, since binding happens in Init.
MainUIManager& MainUIManager::MainMenu(MainMainMenu& menu) { _mainMenu = &menu; return *this; }
MainUIManager& MainUIManager::PlayMenu(MainPlayMenu& menu) { _playMenu = &menu; return *this; }
MainUIManager& MainUIManager::ChallengeMenu(MainChallengeMenu& menu) { _challengeMenu = &menu; return *this; }
MainUIManager& MainUIManager::ChallengeLevelSelectMenu(MainChallengeLevelSelectMenu& menu) {
    _challengeLevelSelectMenu = &menu;
    return *this;
}
MainUIManager& MainUIManager::TimeTrialMenu(MainTimeTrialMenu& menu) { _timeTrialMenu = &menu; return *this; }
MainUIManager& MainUIManager::SettingsMenu(MainSettingsMenu& menu) { _settingsMenu = &menu; return *this; }
MainUIManager& MainUIManager::ShapeThemesMenu(MainShapeThemesMenu& menu) { _shapeThemesMenu = &menu; return *this; }
MainUIManager& MainUIManager::ShapeColorSchemesMenu(MainColorThemesMenu& menu) {
    _shapeColorSchemesMenu = &menu;
    return *this;
}
MainUIManager& MainUIManager::HighScoresMenu(MainHighScoresMenu& menu) { _highScoresMenu = &menu; return *this; }
MainUIManager& MainUIManager::MenuConstants(MainMenuConstants& menu) { _menuConstants = &menu; return *this; }
