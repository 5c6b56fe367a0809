// The Main scene's navigation: what the first screen is, the back chain, the quit question, the
// what's-new notice, the first-play shortcut and the Zen lock, on the real scene data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Required.h"
#include "app/scenes/MainScene.h"
#include "core/vocabulary/Constants.h"
#include "data/MetadataLoader.h"
#include "menus/MainChallengeMenu.h"
#include "menus/MainMenuConstants.h"
#include "menus/MainPlayMenu.h"
#include "menus/MainUIManager.h"
#include "platform/AppServices.h"
#include "platform/FrameLoop.h"
#include "platform/Resources.h"
#include "platform/SceneLoading.h"
#include "platform/Storage.h"
#include "platform/engine/AppState.h"
#include "platform/engine/InputState.h"
#include "platform/engine/LayoutSystem.h"
#include "platform/engine/World.h"
#include "services/ConfirmationPopup.h"
#include "services/S.h"
#include "services/SceneLoader.h"
#include "services/VariableManager.h"

#include "GameTest.h"

using platform::GameObject;
using platform::engine::InputState;
using platform::engine::World;

namespace {

using testsupport::Frames;

// Runs whole frames until the game clock has moved on by at least `s` seconds. The clock is
// compared after every frame, so the wait may overshoot by part of one.
void Seconds(double s) {
    const double end = platform::Time::Now() + s;
    while (platform::Time::Now() < end) Frames(1);
}

// Strips markup so that a popup's wording can be compared: "<color=#E7A63C>7</color> to go"
// becomes "7 to go". Everything between '<' and '>' is dropped, so an unclosed '<' would swallow
// the rest of the text.
std::string Plain(const std::string& rich) {
    std::string out;
    bool tag = false;
    for (char c : rich) {
        if (c == '<') tag = true;
        else if (c == '>') tag = false;
        else if (!tag) out += c;
    }
    return out;
}

// Builds the real Main scene but replaces the scenes it leads to with stubs that only note their
// names, so a test can check where a button led without running the level or the tutorial.
class MainMenuTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameTest::SetUp());
        // The quit flag belongs to the application state and not to the scene, so it outlasts a
        // test. It is cleared both here and in TearDown, so that the quit test cannot affect
        // another.
        platform::engine::App().quitRequested = false;
        // The scenes the menus lead to log what was asked of them.
        for (const char* name : {"Level", "Tutorial"})
            platform::SceneManager::Register(name, [this, name] { loaded.push_back(name); });
    }
    void TearDown() override {
        GameTest::TearDown();
        platform::engine::App().quitRequested = false;
    }

    // The scene, with the player record set up by `prepare` before the set-up runs, then time for the
    // first fade-in.
    template <class Prepare>
    void Start(Prepare prepare) {
        // Building the scene does not yet run the menu's set-up; that happens in the frames below.
        // The player record can therefore still be changed in between, and the set-up will see the
        // changes.
        app::BuildMainScene();
        models::PlayerData& data = S::VariableManager()->PlayerData();
        // Makes the player a returning one, with no tutorial and no first-play shortcut. `prepare`
        // runs afterwards, so a test can turn any of these flags back on.
        data.FirstLaunch(false).IsFirstPlay(false).CasualFirstLaunch(false);
        prepare(*S::VariableManager());
        manager = World::Get().Roots().empty() ? nullptr : FindManager();
        // A failed check here leaves Start only, not the test that called it, so the test's own
        // checks still run afterwards.
        ASSERT_NE(manager, nullptr);
        Frames(2);
        Seconds(0.5);
    }
    void Start() {
        Start([](VariableManager&) {});
    }

    static MainUIManager* FindManager() {
        for (GameObject* root : World::Get().Roots())
            if (auto* m = root->GetComponentInChildren<MainUIManager>(true)) return m;
        return nullptr;
    }

    // Finds an object only if it can really be seen: active along with all its parents, and not
    // destroyed. A hidden match under one root does not end the search, as the remaining roots are
    // still tried.
    static GameObject* Shown(const std::string& name) {
        for (GameObject* root : World::Get().Roots())
            if (GameObject* o = root->FindDescendant(name); o && o->ActiveInHierarchy() && !o->Destroyed()) return o;
        return nullptr;
    }

    // Presses the button through its component instead of a tap on the screen, but only if it
    // shows, so a test cannot use a button the player could not reach. The frame afterwards lets
    // the handler's effects take place.
    static void Click(const std::string& buttonName) {
        GameObject* o = Shown(buttonName);
        ASSERT_NE(o, nullptr) << buttonName;
        RequiredComponent<platform::Button>(*o).Click();
        Frames(1);
    }

    void BackKey() {
        // The key press is only placed in the input state here; the next frame acts on it, and the
        // half second gives whatever opens or closes time to settle.
        InputState::Get().BackKey();
        Frames(1);
        Seconds(0.5);
    }

    // The open popup of the Main scene's manager, looked up afresh: a start that loads another scene
    // tears the manager down, and a cached pointer would then dangle.
    static ConfirmationPopup* Popup() {
        for (platform::GameObject* root : World::Get().Roots()) {
            if (root->Destroyed()) continue;
            // Gives null when there is no manager, when it has no popup open, and also when the
            // open popup is not a kind of ConfirmationPopup, since the cast then fails.
            if (auto* live = root->GetComponentInChildren<MainUIManager>())
                return dynamic_cast<ConfirmationPopup*>(live->OpenPopup());
        }
        return nullptr;
    }

    // The screens that show, by their object names.
    static std::vector<std::string> ShownScreens() {
        // The result follows the order of this list, not the order in which screens were opened.
        // Seeing exactly one name also proves that the previous screen was hidden.
        std::vector<std::string> shown;
        for (const char* name : {"mainMenu", "playMenu", "challengeMenu", "challengeLevelSelectMenu", "timeTrialMenu",
                                 "settingsMenu", "shapeThemesMenu", "shapeColorSchemesMenu", "highScoresMenu",
                                 "loadingScreen"})
            if (Shown(name)) shown.push_back(name);
        return shown;
    }

    // Filled in by Start, or by a test that builds the scene itself; null until then.
    MainUIManager* manager = nullptr;
    // Scene names in the order they were asked for, so a comparison with a one-element list also
    // proves that the scene was loaded just once.
    std::vector<std::string> loaded;
};

TEST_F(MainMenuTest, a_first_launch_goes_to_the_tutorial_without_showing_a_menu) {
    // Does not go through Start, which would clear the very flag this test depends on. The record
    // is left as a new player has it, and the check below makes sure of that.
    app::BuildMainScene();
    ASSERT_TRUE(S::VariableManager()->PlayerData().FirstLaunch());
    Frames(5);
    Seconds(0.5);
    EXPECT_EQ(loaded, std::vector<std::string>{"Tutorial"});
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{});
}

TEST_F(MainMenuTest, the_menu_named_by_the_run_time_state_opens) {
    Start();
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"mainMenu"});
    EXPECT_EQ(manager->CurrentMenu(), Menus::Main_Main);
    // A null result means that the back bar is hidden, not that it does not exist.
    EXPECT_EQ(Shown("menuConstants"), nullptr) << "no back bar on the main menu";
}

// Returning from a Casual level: the level select of the same pack, whose back leads to the packs.
TEST_F(MainMenuTest, returning_from_casual_lands_on_the_level_select_and_back_leads_up_the_chain) {
    Start([](VariableManager& v) {
        // Both values are needed: the menu says which screen to open and the pack says whose
        // levels to list there.
        v.Menu(Menus::Main_ChallengeMode_LevelSelect).CurrentLevelPack(MetadataLoader::LevelPack("blp_01"));
    });
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"challengeLevelSelectMenu"});
    ASSERT_NE(Shown("menuConstants"), nullptr);
    // The first step uses the on-screen button and the later ones the back key, so both are shown
    // to walk the same chain.
    Click("backButton");
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"challengeMenu"});
    BackKey();
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"playMenu"});
    BackKey();
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"mainMenu"});
    // Three steps back end on the main menu; the quit question would appear only at a fourth.
    EXPECT_EQ(Popup(), nullptr);
}

// Every screen's default back target and whether the back bar shows.
TEST_F(MainMenuTest, each_screen_sets_its_back_target_and_the_back_bar) {
    Start();
    // A screen to open and what must then hold: its default back target, whether the back bar
    // shows, and the object that is visible. A null `screen` means that none of the known screens
    // may show.
    struct Case {
        Menus menu;
        Menus back;
        bool bar;
        const char* screen;
    };
    const Case cases[] = {
        {Menus::Main_Main, Menus::Main_Quit, false, "mainMenu"},
        {Menus::Main_Play, Menus::Main_Main, true, "playMenu"},
        {Menus::Main_ChallengeMode, Menus::Main_Play, true, "challengeMenu"},
        {Menus::Main_ChallengeMode_LevelSelect, Menus::Main_ChallengeMode, true, "challengeLevelSelectMenu"},
        {Menus::Main_TimeTrialMode, Menus::Main_Play, true, "timeTrialMenu"},
        {Menus::Main_Settings, Menus::Main_Main, true, "settingsMenu"},
        {Menus::Main_HighScores, Menus::Main_Main, true, "highScoresMenu"},
        {Menus::Main_ShapeThemes, Menus::Main_Settings, true, "shapeThemesMenu"},
        {Menus::Main_ColorThemes, Menus::Main_Settings, true, "shapeColorSchemesMenu"},
        {Menus::LoadingScreen, Menus::Main_Main, false, "loadingScreen"},
        {Menus::Main_Themes, Menus::Main_Main, true, nullptr},
    };
    // One of the cases opens the level select, which lists the levels of the current pack, so a
    // pack has to be chosen beforehand.
    S::VariableManager()->CurrentLevelPack(MetadataLoader::LevelPack("dlp01"));
    for (const Case& c : cases) {
        SCOPED_TRACE(MenuName(c.menu));
        // Passing Unknown as the back target is what asks for the screen's own default.
        manager->ShowMenu(c.menu, Menus::Unknown, false);
        EXPECT_EQ(manager->PreviousMenu(), c.back);
        EXPECT_EQ(Shown("menuConstants") != nullptr, c.bar);
        const std::vector<std::string> expected = c.screen ? std::vector<std::string>{c.screen} : std::vector<std::string>{};
        EXPECT_EQ(ShownScreens(), expected);
    }
}

// The Play menu takes the target it is given. The main menu keeps the quit question as its target
// and the loading screen keeps the main menu, so a caller cannot send the player round in a circle
// from there.
TEST_F(MainMenuTest, a_given_back_target_wins_except_on_the_main_menu_and_the_loading_screen) {
    Start();
    manager->ShowMenu(Menus::Main_Play, Menus::Main_Settings, false);
    EXPECT_EQ(manager->PreviousMenu(), Menus::Main_Settings);
    manager->ShowMenu(Menus::Main_Main, Menus::Main_Settings, false);
    EXPECT_EQ(manager->PreviousMenu(), Menus::Main_Quit);
    manager->ShowMenu(Menus::LoadingScreen, Menus::Main_Settings, false);
    EXPECT_EQ(manager->PreviousMenu(), Menus::Main_Main);
}

TEST_F(MainMenuTest, back_from_either_theme_list_leads_to_settings) {
    Start();
    for (const char* button : {"shapeThemesButton", "colorThemesButton"}) {
        SCOPED_TRACE(button);
        // Each pass starts afresh from Settings, so the second button is tried under the same
        // conditions as the first.
        manager->ShowMenu(Menus::Main_Settings, Menus::Unknown, false);
        Click(button);
        EXPECT_EQ(ShownScreens().size(), 1u);
        EXPECT_NE(ShownScreens(), std::vector<std::string>{"settingsMenu"});
        Click("backButton");
        EXPECT_EQ(ShownScreens(), std::vector<std::string>{"settingsMenu"});
    }
}

TEST_F(MainMenuTest, back_on_the_main_menu_asks_to_quit_and_no_leaves_everything_as_it_was) {
    Start();
    BackKey();
    // This pointer is used only up to the next back key, which closes the popup; after that the
    // manager is asked instead.
    ConfirmationPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->MessageText(), "Are you sure you want to quit the game?");
    EXPECT_EQ(popup->ButtonLabels(), (std::vector<std::string>{"Yes", "No"}));
    // A second back key answers the question instead of asking again.
    BackKey();
    EXPECT_FALSE(manager->IsPopupShowing());
    EXPECT_FALSE(platform::Application::QuitRequested());
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"mainMenu"});
    // The target must still be the quit question, so that a further back key would ask again.
    EXPECT_EQ(manager->PreviousMenu(), Menus::Main_Quit);
}

TEST_F(MainMenuTest, yes_to_the_quit_question_closes_the_game) {
    Start();
    BackKey();
    ASSERT_NE(Popup(), nullptr);
    Popup()->YesButtonUi()->Click();
    // Checked with no frame in between: the click itself must request the quit. The flag stays set
    // until TearDown clears it.
    EXPECT_TRUE(platform::Application::QuitRequested());
}

TEST_F(MainMenuTest, the_whats_new_notice_comes_after_the_fade_in_with_its_flag_already_cleared) {
    app::BuildMainScene();
    // Start would wait past the fade-in, and this test has to look before it ends, so it sets the
    // record up itself. FirstLaunch must be off, or the scene would go to the tutorial instead of
    // a menu.
    S::VariableManager()->PlayerData().FirstLaunch(false).ShowWhatsNewPopup(true);
    manager = FindManager();
    Frames(1);
    EXPECT_EQ(Popup(), nullptr) << "not before the fade-in ends";
    Seconds(0.6);
    ConfirmationPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Plain(popup->MessageText()),
              "We hope that you stay safe during this pandemic! Let's get through this together!\n-Tarvex Apps");
    EXPECT_EQ(popup->ButtonLabels(), std::vector<std::string>{"Ok"});
    // The flag is already off while the notice is still open and "Ok" has not been pressed, so
    // closing the game at this point would not bring the notice back.
    EXPECT_FALSE(S::VariableManager()->PlayerData().ShowWhatsNewPopup());
}

TEST_F(MainMenuTest, play_for_a_first_time_player_starts_the_first_casual_level) {
    // Turns back on the flag that Start has just cleared, which makes Play skip the mode menu.
    Start([](VariableManager& v) { v.PlayerData().IsFirstPlay(true); });
    Click("playButton");
    Seconds(0.5);
    VariableManager& v = *S::VariableManager();
    ASSERT_NE(v.CurrentLevelPack(), nullptr);
    EXPECT_EQ(v.CurrentLevelPack()->Key, "dlp01");
    // Levels count from 0, so this is the first level of the pack.
    EXPECT_EQ(v.CurrentLevel(), 0);
    EXPECT_EQ(v.GameMode(), GameModes::Casual);
    EXPECT_EQ(loaded, std::vector<std::string>{"Level"});
    EXPECT_TRUE(v.PlayerData().IsFirstPlay()) << "the advert timer clears it, not the button";
}

TEST_F(MainMenuTest, play_for_a_returning_player_opens_the_play_menu) {
    Start();
    Click("playButton");
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"playMenu"});
    EXPECT_TRUE(loaded.empty());
}

TEST_F(MainMenuTest, the_zen_lock_shows_below_the_unlock_count_and_the_button_explains_it) {
    struct Case {
        int records;
        bool locked;
        std::string message;  // "" when Zen starts
    };
    // The rest is the unlock count less the completed levels: with 3 records, 10 - 3 = 7 to go.
    // With none, the message leaves out the second line, and at exactly ZEN_UNLOCK the mode is
    // open.
    const Case cases[] = {
        {0, true, "Complete 10 levels in Casual to unlock this mode!"},
        {3, true, "Complete 10 levels in Casual to unlock this mode!\n7 to go!"},
        {Constants::ZEN_UNLOCK, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        // Every case needs a game that starts afresh, so the fixture is taken down and set up
        // again by hand. SetUp does not empty the list of loaded scenes, which is why it is
        // cleared separately.
        TearDown();
        SetUp();
        loaded.clear();
        Start([&c](VariableManager& v) {
            std::vector<models::LevelCompletionStatus> records;
            // Each record names a different level of the same pack, so the number of records is
            // also the number of distinct levels completed.
            for (int i = 0; i < c.records; ++i) records.emplace_back("dlp01", i, 5.f, 0);
            v.PlayerData().CompletedLevels(records);
        });
        Click("playButton");
        EXPECT_EQ(Shown("zenLock") != nullptr, c.locked);
        Click("zenModeButton");
        Seconds(0.5);
        if (c.message.empty()) {
            EXPECT_EQ(Popup(), nullptr);
            EXPECT_EQ(S::VariableManager()->GameMode(), GameModes::Zen);
            EXPECT_EQ(loaded, std::vector<std::string>{"Level"});
        } else {
            ASSERT_NE(Popup(), nullptr);
            EXPECT_EQ(Plain(Popup()->MessageText()), c.message);
            // Looks at the raw message, because Plain removes the tags: the wording is checked
            // without the markup and the highlight colour with it.
            EXPECT_NE(Popup()->MessageText().find("<color=#E7A63C>"), std::string::npos);
            EXPECT_TRUE(loaded.empty());
        }
    }
}

TEST_F(MainMenuTest, arcade_stores_the_mode_and_loads_the_level_scene) {
    Start();
    Click("playButton");
    Click("arcadeModeButton");
    // The scene does not have to load in the same frame as the click; half a second leaves room
    // for the change of scene.
    Seconds(0.5);
    EXPECT_EQ(S::VariableManager()->GameMode(), GameModes::Arcade);
    EXPECT_EQ(loaded, std::vector<std::string>{"Level"});
}

TEST_F(MainMenuTest, the_first_casual_visit_passes_through_the_marking_tutorial) {
    Start([](VariableManager& v) { v.PlayerData().CasualFirstLaunch(true); });
    Click("playButton");
    Click("challengeModeButton");
    ASSERT_NE(manager->OpenPopup(), nullptr);
    EXPECT_STREQ(manager->OpenPopup()->KindName(), "MarkingTutorialPopup");
    // The flag is cleared as soon as the tutorial opens, before it is answered, and the play menu
    // stays on screen behind it until then.
    EXPECT_FALSE(S::VariableManager()->PlayerData().CasualFirstLaunch());
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"playMenu"});
    // The marking tutorial is itself a kind of ConfirmationPopup, so Popup can return it and its
    // Yes button leads on to the packs.
    Popup()->YesButtonUi()->Click();
    Frames(1);
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"challengeMenu"});
    // The next visit goes straight to the packs.
    Seconds(1);
    Click("backButton");
    Click("challengeModeButton");
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"challengeMenu"});
}

TEST_F(MainMenuTest, time_trial_is_an_empty_screen_whose_back_leads_to_the_play_menu) {
    Start();
    Click("playButton");
    Click("timeTrialModeButton");
    // Besides reaching the screen, this shows that the play menu was hidden; no level is started
    // from here.
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"timeTrialMenu"});
    Click("backButton");
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"playMenu"});
}

TEST_F(MainMenuTest, every_bound_button_plays_once_per_handler_set) {
    Start();
    // The set-up binds each main-menu button once: a second binding would run the action twice.
    for (const char* name : {"playButton", "settingsButton", "highScoresButton", "tutorialButton", "backButton"}) {
        GameObject* o = nullptr;
        // Searches by name without asking whether the object shows, unlike Shown, because the back
        // button is hidden on the main menu and its handler has to be counted too.
        for (GameObject* root : World::Get().Roots())
            if ((o = root->FindDescendant(name))) break;
        ASSERT_NE(o, nullptr) << name;
        EXPECT_EQ(RequiredComponent<platform::Button>(*o).ListenerCount(), 1u) << name;
    }
}

TEST_F(MainMenuTest, the_reset_question_resets_and_lands_on_the_main_menu_with_a_notice) {
    Start([](VariableManager& v) {
        // Gives the player one completed level and an arcade score, so a reset has something to
        // remove in both places.
        v.PlayerData().CompletedLevels({models::LevelCompletionStatus("dlp01", 0, 5.f, 0)}).ArcadeHighscore(7);
    });
    manager->ShowMenu(Menus::Main_Settings, Menus::Unknown, false);
    Click("clearDataButton");
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Plain(Popup()->MessageText()), "Are you sure you want to reset your progress?");
    // "No" is tried first: the score of 7 must survive it, and the question must be able to open a
    // second time.
    Popup()->NoButtonUi()->Click();
    Seconds(0.5);
    EXPECT_EQ(S::VariableManager()->PlayerData().ArcadeHighscore(), 7);
    Click("clearDataButton");
    Popup()->YesButtonUi()->Click();
    Frames(1);
    EXPECT_EQ(S::VariableManager()->PlayerData().ArcadeHighscore(), 0);
    EXPECT_TRUE(S::VariableManager()->PlayerData().CompletedLevels().empty());
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"mainMenu"});
    // The reset and the change of screen are done within one frame, but the notice appears later,
    // so the test waits before looking for it.
    Seconds(0.8);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->MessageText(), "Your progress has been reset.");
}

TEST_F(MainMenuTest, a_reset_locks_zen_again_without_leaving_the_scene) {
    Start([](VariableManager& v) {
        std::vector<models::LevelCompletionStatus> records;
        // Exactly the unlock count, the smallest number that opens Zen, so the lock is hidden at
        // first and any loss of records must bring it back.
        for (int i = 0; i < Constants::ZEN_UNLOCK; ++i) records.emplace_back("dlp01", i, 5.f, 0);
        v.PlayerData().CompletedLevels(records);
    });
    Click("playButton");
    EXPECT_EQ(Shown("zenLock"), nullptr);
    manager->ShowMenu(Menus::Main_Settings, Menus::Unknown, false);
    Click("clearDataButton");
    Popup()->YesButtonUi()->Click();
    Seconds(0.8);
    // This second click answers the notice that follows the reset, not the question; the notice
    // must be gone before Play can be used.
    Popup()->YesButtonUi()->Click();
    Seconds(0.5);
    Click("playButton");
    // The scene was never rebuilt, so the lock must be worked out again when the play menu opens
    // and not only once at set-up.
    EXPECT_NE(Shown("zenLock"), nullptr);
}

TEST_F(MainMenuTest, the_pack_list_starts_with_the_open_starter_pack_and_follows_the_requirements) {
    Start();
    Click("playButton");
    Click("challengeModeButton");
    Frames(2);
    auto* packs = Shown("challengeMenu")->GetComponent<MainChallengeMenu>();
    ASSERT_NE(packs, nullptr);
    std::vector<std::string> rows;
    for (ListViewButton* row : packs->ListViewButtons()) rows.push_back(row->Id());
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), "dlp01");
    // Every pack once, each below the pack it requires.
    const MetadataTable* table = MetadataLoader::LoadTable(MetadataTypes::LevelPacks);
    ASSERT_NE(table, nullptr);
    // Equal sizes show that no pack was dropped; the loop then looks up every row's id among the
    // known packs.
    EXPECT_EQ(rows.size(), table->size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto pack = MetadataLoader::LevelPack(rows[i]);
        ASSERT_NE(pack, nullptr) << rows[i];
        // A pack that requires nothing may stand anywhere, so it has no order to check.
        if (pack->Requirement.empty()) continue;
        const auto required = std::find(rows.begin(), rows.end(), pack->Requirement);
        // Compares positions in the list. A required pack that is absent gives the end of the
        // list, whose position equals the number of rows and is never below `i`, so that case
        // fails too.
        EXPECT_LT(required - rows.begin(), static_cast<std::ptrdiff_t>(i)) << rows[i];
    }
}

}  // namespace
