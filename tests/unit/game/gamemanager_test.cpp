// The level-scene controller on the real Level scene: which mode it starts, pause and resume from the
// button, the back key and the application going to the background, the quit confirmation, marking,
// and the solution reveal behind a rewarded advert.
#include <nlohmann/json.hpp>

#include "LevelSceneFixture.h"
#include "Required.h"
#include "app/GameStateReport.h"
#include "core/LevelBackground.h"
#include "data/Metadata.h"
#include "data/ResourceLoader.h"
#include "modes/ArcadeMode.h"
#include "modes/ChallengeMode.h"
#include "modes/ZenMode.h"
#include "platform/engine/AppState.h"
#include "services/AdMobManager.h"

using namespace levelscene;
using app::LevelStateJson;

namespace {

class GameManagerTest : public LevelSceneTest {
protected:
    // Opens a fresh Level scene on every call, so a reference kept from an earlier call belongs to
    // a scene that has been replaced.
    GameManager& Casual() { return OpenCasual("dlp01", 0); }
    // The player data gets ten completed levels, indices 0 to 9 of one pack, before the Zen scene
    // opens. Nothing is returned, so a caller that needs the controller asks
    // GameManager::Current().
    void Zen() {
        std::vector<models::LevelCompletionStatus> records;
        for (int k = 0; k < 10; ++k) records.emplace_back("dlp01", k, 5.0f, 0);
        Variables().PlayerData().CompletedLevels(std::move(records));
        OpenLevelScene(GameModes::Zen);
    }
    // Both shorthands go through the fixture on every call, so they still answer for the right
    // scene after a reload.
    Menus Menu() { return Screen().CurrentMenu(); }
    GameStates State() { return Mode().GameState(); }
};

TEST_F(GameManagerTest, it_starts_the_mode_the_run_time_state_names_and_plays) {
    struct Case {
        GameModes mode;
        const char* kind;
    };
    for (const Case c : {Case{GameModes::Casual, "ChallengeMode"}, Case{GameModes::Zen, "ZenMode"},
                         Case{GameModes::Arcade, "ArcadeMode"}}) {
        // The trace names the mode in a failure, as the three passes share their checks.
        SCOPED_TRACE(c.kind);
        if (c.mode == GameModes::Zen) Zen();
        else if (c.mode == GameModes::Casual) Casual();
        else OpenLevelScene(GameModes::Arcade);
        EXPECT_STREQ(Mode().KindName(), c.kind);
        EXPECT_EQ(Mode().gameObject().Name(), "GameModeManager");
        // No frame is run by the test between opening the scene and these checks: play has to be
        // on as soon as the scene is open.
        EXPECT_EQ(State(), GameStates::PLAYING);
        EXPECT_EQ(Menu(), Menus::Level_Level);
        // The path already holds the start node before any press, which is why an untouched path
        // has size 1 throughout these tests.
        EXPECT_EQ(Mode().CurrentPath().size(), 1u);
        EXPECT_EQ(Mode().LevelUIManager(), &Screen());
    }
}

TEST_F(GameManagerTest, pause_stops_play_and_resume_restarts_it) {
    GameManager& controller = Casual();
    controller.Pause();
    EXPECT_EQ(State(), GameStates::NOT_PLAYING);
    EXPECT_EQ(Menu(), Menus::Level_Pause);
    // Presses on cells are ignored while paused.
    const std::vector<Cell*> solution = Solution(Mode());
    // The first entry of the solution is the cell after the start node, so an accepted press on it
    // takes the path from 1 to 2.
    ASSERT_FALSE(solution.empty());
    Cell& first = *solution.front();
    Mode().OnCellPress(first);
    EXPECT_EQ(Mode().CurrentPath().size(), 1u);
    controller.Resume();
    EXPECT_EQ(State(), GameStates::PLAYING);
    EXPECT_EQ(Menu(), Menus::Level_Level);
    // The same press as before now counts, which shows that the pause refused it and not the cell.
    Mode().OnCellPress(first);
    EXPECT_EQ(Mode().CurrentPath().size(), 2u);
}

TEST_F(GameManagerTest, the_pause_holds_the_spinning_start_node_still_until_resumed) {
    GameManager& controller = Casual();
    Frames(10);
    // The reference is kept across the frames below, which is sound because the scene is not
    // reloaded in this test.
    const platform::Transform& spin = StartNode(Mode()).Visuals().picture->transform();
    const float before = spin.LocalRotation();
    Frames(5);
    // If the node did not turn in play, the comparison under pause would pass without proving
    // anything.
    ASSERT_NE(spin.LocalRotation(), before) << "the start node spins in play";
    controller.Pause();
    // One frame passes before the angle is taken, so that the comparison starts from a settled
    // pause.
    Frames(1);
    const float paused = spin.LocalRotation();
    Frames(30);
    // The comparison is exact: thirty frames under pause may not turn the node by even a rounding
    // step.
    EXPECT_EQ(spin.LocalRotation(), paused);
    controller.Resume();
    Frames(5);
    EXPECT_NE(spin.LocalRotation(), paused);
}

TEST_F(GameManagerTest, the_pause_and_resume_buttons_are_bound) {
    Casual();
    // The button is looked up by name in the overlay and clicked, so the test covers its binding
    // and not just Pause itself.
    RequiredComponent<platform::Button>(RequiredDescendant(Required(Screen().TopOverlay(), "the top overlay").gameObject(), "pauseButton")).Click();
    EXPECT_EQ(Menu(), Menus::Level_Pause);
    EXPECT_EQ(State(), GameStates::NOT_PLAYING);
    Screen().PauseMenu()->ResumeButtonUi()->Click();
    EXPECT_EQ(Menu(), Menus::Level_Level);
    EXPECT_EQ(State(), GameStates::PLAYING);
}

TEST_F(GameManagerTest, the_back_key_pauses_and_on_the_pause_menu_asks_to_quit) {
    // Both modes are tried because they leave for different menus: Casual for the level selection,
    // Zen for the main menu. The second pass starts from the Main scene the first one ended in.
    for (bool zen : {false, true}) {
        SCOPED_TRACE(zen ? "Zen" : "Casual");
        if (zen) Zen();
        else Casual();
        BackKey();
        EXPECT_EQ(Menu(), Menus::Level_Pause);
        EXPECT_EQ(OpenPopup(), nullptr);
        // The mode does not ask before quitting from its button, but the back key always asks.
        EXPECT_FALSE(Mode().ShowQuitPopup());
        BackKey();
        ConfirmationPopup* popup = OpenConfirmation();
        ASSERT_NE(popup, nullptr);
        // The mode supplies the wording, so the question asked by the back key matches the one the
        // mode would ask.
        EXPECT_EQ(popup->MessageText(), Mode().QuitPopupMessage());
        EXPECT_EQ(popup->ButtonLabels(), (std::vector<std::string>{"Yes", "No"}));
        // The back key on the popup is its No.
        BackKey();
        // An answered popup still counts as open while it leaves, so the frames must pass before
        // it is looked for again.
        Frames(60);
        EXPECT_EQ(OpenPopup(), nullptr);
        EXPECT_EQ(Menu(), Menus::Level_Pause);
        EXPECT_EQ(SceneLoader::CurrentScene(), Scenes::Level);

        // A refused question must not block the next one: the back key on the pause menu asks
        // again, and this time the answer is Yes.
        BackKey();
        Required(OpenConfirmation(), "the open question").YesButtonUi()->Click();
        // The scene change takes a number of frames, and the current scene and menu are checked
        // after them.
        Frames(SCENE_CHANGE_FRAMES);
        EXPECT_EQ(SceneLoader::CurrentScene(), Scenes::Main);
        EXPECT_EQ(Variables().Menu(), zen ? Menus::Main_Main : Menus::Main_ChallengeMode_LevelSelect);
    }
}

TEST_F(GameManagerTest, going_to_the_background_pauses_only_a_game_in_play) {
    Casual();
    auto& world = platform::engine::World::Get();
    // Stands for the application going to the background; the call with false further down is its
    // return.
    world.BroadcastPause(true);
    EXPECT_EQ(Menu(), Menus::Level_Pause);
    EXPECT_EQ(State(), GameStates::NOT_PLAYING);
    // Coming back does not resume by itself. The player finds the pause menu and decides.
    world.BroadcastPause(false);
    EXPECT_EQ(Menu(), Menus::Level_Pause);

    // On a popup with play stopped, nothing changes.
    BackKey();
    // The popup must be open here, or the checks that follow would say nothing about going away
    // with a popup up.
    ASSERT_NE(OpenConfirmation(), nullptr);
    world.BroadcastPause(true);
    EXPECT_EQ(Menu(), Menus::Level_Pause);
    EXPECT_NE(OpenConfirmation(), nullptr);
}

// The pause menu, a popup and a full-screen advert each hold play back without changing what the mode
// was doing, even when the mode changes its own phase meanwhile (a puzzle change that arrives).
TEST_F(GameManagerTest, every_hold_on_play_gives_back_what_the_mode_is_doing) {
    // A way to stop play and the matching way to let go of it; off must undo exactly what on did.
    struct Hold {
        const char* name;
        std::function<void(GameManager&)> on, off;
    };
    const std::vector<Hold> holds = {
        {"pause menu", [](GameManager& c) { c.Pause(); }, [](GameManager& c) { c.Resume(); }},
        {"popup",
         [this](GameManager&) {
             // The button has no callback, so closing the popup is enough to give play back.
             ConfirmationPopup& popup = Required(Screen().SpawnPopup<ConfirmationPopup>(), "the confirmation popup");
             popup.Message("?").YesButton("Ok", nullptr);
             popup.Show();
         },
         [this](GameManager&) {
             // The click starts the closing, and the frames after it let the popup finish leaving.
             Required(Required(OpenConfirmation(), "the open question").YesButtonUi(), "its yes button").Click();
             Frames(60);
         }},
        {"rewarded advert", [](GameManager&) { S::AdManager()->ShowRewardedAdBypass(nullptr); },
         [](GameManager&) { Frames(static_cast<int>(platform::ads::REWARDED_SHOW_TIME * 60) + 10); }},
    };
    // Three holds in two phases make six runs, each on a newly opened scene.
    for (const Hold& hold : holds)
        for (const GameStates phase : {GameStates::PLAYING, GameStates::NOT_PLAYING}) {
            SCOPED_TRACE(std::string(hold.name) + (phase == GameStates::PLAYING ? ", playing" : ", between puzzles"));
            GameManager& controller = Casual();
            Frames(60);  // the rewarded advert loads
            Mode().GameState(phase);
            hold.on(controller);
            // Under a hold the state reads as not playing in both phases, whatever the mode itself
            // is doing.
            EXPECT_EQ(State(), GameStates::NOT_PLAYING);
            // The mode may set its own phase under the hold. The value is kept for later but must
            // not start play yet.
            Mode().GameState(GameStates::PLAYING);  // the puzzle change arrives under the hold
            EXPECT_EQ(State(), GameStates::NOT_PLAYING);
            // Puts back the phase the run began with, so the release has a known value to return
            // to.
            Mode().GameState(phase);
            hold.off(controller);
            // In the run between puzzles this must still be NOT_PLAYING: letting go of a hold
            // gives back the phase and does not start the game.
            EXPECT_EQ(State(), phase);
        }
}

// Away from the game with a popup up, the player cannot be shown the pause menu; if the popup has gone
// when they come back, the pause menu greets them instead of a running clock.
TEST_F(GameManagerTest, coming_back_never_lets_play_run_on_by_itself) {
    Casual();
    auto& casual = dynamic_cast<ChallengeMode&>(Mode());
    // The hint offer opens a question over a game in play, without going through the pause menu.
    Mode().AddHint();
    ASSERT_NE(OpenConfirmation(), nullptr);
    auto& world = platform::engine::World::Get();
    world.BroadcastPause(true);
    // The pause menu is not put up over the open question, so the level menu stays current.
    EXPECT_EQ(Menu(), Menus::Level_Level);
    // The question is answered while the application is still away. Its hold ends here, and the
    // absence has to keep play stopped on its own.
    Required(OpenConfirmation(), "the open question").NoButtonUi()->Click();
    // The time is read straight after the answer; any clock running in the 120 frames that follow
    // would show up as a difference.
    const float used = casual.TimeUsed();
    Frames(120);
    EXPECT_EQ(OpenPopup(), nullptr);
    EXPECT_EQ(State(), GameStates::NOT_PLAYING);
    EXPECT_FLOAT_EQ(casual.TimeUsed(), used);
    // The return is the moment when the pause menu finally appears, as no popup is in its way any
    // more.
    world.BroadcastPause(false);
    EXPECT_EQ(Menu(), Menus::Level_Pause);
    EXPECT_EQ(State(), GameStates::NOT_PLAYING);
}

TEST_F(GameManagerTest, the_pause_menu_gets_each_modes_numbers) {
    GameManager& casual = Casual();
    // ChangeTime takes a difference, so the time already used is subtracted first. With 0.5 used
    // it would get 75.4, which brings the clock to 75.9, and that prints as 01:15 because
    // fractions are dropped.
    dynamic_cast<ChallengeMode&>(Mode()).ChangeTime(75.9f - dynamic_cast<ChallengeMode&>(Mode()).TimeUsed());
    casual.Pause();
    EXPECT_EQ(Screen().PauseMenu()->TimeRemainingTextUi()->Content(), "01:15");

    GameManager& arcade = OpenLevelScene(GameModes::Arcade);
    // Taken after the Arcade scene has opened, since Mode() follows the current scene.
    auto& mode = dynamic_cast<ArcadeMode&>(Mode());
    arcade.Pause();
    EXPECT_EQ(Screen().PauseMenu()->ScoreTextUi()->Content(), std::to_string(mode.Score()));
    // The clock stands still after the pause and no frame runs in between, so the text and the
    // value can be compared directly.
    EXPECT_EQ(Screen().PauseMenu()->TimeRemainingTextUi()->Content(), TarvexUtils::FormatTime(mode.TimeRemaining()));

    // Zen keeps no clock: its score stands in the time line, and the score line keeps its text.
    Zen();
    GameManager& zen = *GameManager::Current();
    // Read before the pause, to show that pausing leaves this line alone.
    const std::string scoreLine = Screen().PauseMenu()->ScoreTextUi()->Content();
    zen.Pause();
    EXPECT_EQ(Screen().PauseMenu()->TimeRemainingTextUi()->Content(), std::to_string(dynamic_cast<ZenMode&>(Mode()).Score()));
    EXPECT_EQ(Screen().PauseMenu()->ScoreTextUi()->Content(), scoreLine);
}

// The Level scene's table holds the modes it can play; any other leaves the scene without a mode.
TEST_F(GameManagerTest, a_game_mode_without_a_level_scene_starts_no_mode) {
    for (GameModes mode : {GameModes::Tutorial}) {
        SCOPED_TRACE(ToString(mode));
        // Clears the earlier messages, so that the line looked for below must come from this load.
        _logs.clear();
        GameManager& controller = OpenLevelScene(mode);
        // The controller is asked for its pointer here because the fixture's Mode() gives a
        // reference, which cannot stand for a missing mode.
        EXPECT_EQ(controller.Mode(), nullptr);
        // A null pointer alone could hide a half-built mode, so the scene's root objects are
        // searched for its name too.
        for (const platform::GameObject* root : platform::engine::World::Get().Roots())
            EXPECT_NE(root->Name(), GameManager::MODE_OBJECT_NAME);
        EXPECT_TRUE(Logged(std::string("No Level scene for the game mode ") + ToString(mode)));
    }
}

TEST_F(GameManagerTest, the_marking_buttons_reach_the_mode) {
    GameManager& controller = Casual();
    controller.ToggleMarking();
    EXPECT_TRUE(Mode().IsMarking());
    EXPECT_TRUE(Logged("MARKING MODE ENABLED"));
    const std::vector<Cell*> solution = Solution(Mode());
    ASSERT_FALSE(solution.empty());
    Cell& cell = *solution.front();
    // In play this press would extend the path. With marking on it sets a marker, and the path
    // stays at its one cell.
    Mode().OnCellPress(cell);
    EXPECT_TRUE(cell.IsMarkerActive());
    EXPECT_EQ(Mode().CurrentPath().size(), 1u);
    // Clearing removes the markers but leaves marking switched on, which is why the next toggle
    // turns it off.
    controller.ClearMarking();
    EXPECT_FALSE(cell.IsMarkerActive());
    controller.ToggleMarking();
    EXPECT_FALSE(Mode().IsMarking());
    EXPECT_TRUE(Logged("MARKING MODE DISABLED"));
}

TEST_F(GameManagerTest, the_reveal_costs_an_advert_once_and_is_free_with_adverts_off) {
    struct Case {
        const char* name;
        bool adsOn;
    };
    for (const Case c : {Case{"adverts on", true}, Case{"adverts off", false}}) {
        SCOPED_TRACE(c.name);
        // Set before the scene opens, so that the whole scene runs under the setting.
        Variables().PlayerData().AdsEnabled(c.adsOn);
        GameManager& controller = OpenLevelScene(GameModes::Arcade);
        Frames(60);  // the rewarded advert loads
        controller.RevealSolution();
        ConfirmationPopup* popup = OpenConfirmation();
        ASSERT_NE(popup, nullptr);
        // The question is the same in both cases; what differs is whether an advert plays after
        // Yes.
        EXPECT_EQ(popup->MessageText(), GameManager::REVEAL_AD_MESSAGE);
        EXPECT_EQ(popup->ButtonLabels(), (std::vector<std::string>{"Sure!", "No"}));
        EXPECT_TRUE(popup->YesButtonUi()->Interactable());
        popup->YesButtonUi()->Click();
        // With adverts on the simulated advert plays to its end first.
        for (int i = 0; i < 1200 && !Mode().IsRevealing(); ++i) Frames(1);
        // The loop before this gives up after 1200 frames, twenty seconds at sixty a second, so it
        // can end without a reveal. This line is the real check.
        EXPECT_TRUE(Mode().IsRevealing());
        EXPECT_EQ(Menu(), Menus::Level_Reveal);
        EXPECT_FALSE(Screen().RevealButtonShowAd());

        // Watched once: the next press reveals without asking.
        Screen().ShowMenu(Menus::Level_GameOver, Menus::Unknown, false);
        // Gives the game-over menu time to settle before the reveal is asked for again.
        Frames(60);
        controller.RevealSolution();
        EXPECT_EQ(OpenPopup(), nullptr);
        EXPECT_EQ(Menu(), Menus::Level_Reveal);
    }
}

// The advert manager outlives the scene: an advert that ends after its level scene has been replaced
// rewards nobody, least of all the mode of the new scene.
TEST_F(GameManagerTest, an_advert_earned_after_its_scene_was_replaced_rewards_nobody) {
    struct Case {
        const char* name;
        bool hint;  // the hint offer in Casual, else the reveal in Arcade
    };
    for (const Case c : {Case{"the hint", true}, Case{"the reveal", false}}) {
        SCOPED_TRACE(c.name);
        // Known starting values: two hints and five zero timestamps. A reward paid by mistake
        // would change one of them.
        Variables().PlayerData().NoOfHints(2).AdsWatchedTimestamps(std::vector<std::int64_t>(5, 0));
        GameManager& controller = c.hint ? Casual() : OpenLevelScene(GameModes::Arcade);
        Frames(60);  // the rewarded advert loads
        // Both offers ask first and show the advert after Yes, so the steps below serve either
        // case.
        if (c.hint) Mode().AddHint();
        else controller.RevealSolution();
        ConfirmationPopup* popup = OpenConfirmation();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->YesButtonUi()->Interactable());
        popup->YesButtonUi()->Click();
        // The advert has to be on screen before the scene is replaced, or nothing would be left to
        // end late.
        ASSERT_EQ(platform::ads::ShowingAdKind(), "Rewarded");

        // Marking on tells the old scene's mode apart from the new one's.
        Mode().ToggleMarking();
        SceneLoader::Load(Scenes::Level);
        Frames(SCENE_CHANGE_FRAMES);
        ASSERT_NE(GameManager::Current(), nullptr);
        // The old mode was marking, so a mode that is not proves that the scene really was
        // replaced.
        ASSERT_FALSE(Mode().IsMarking());
        // If the advert has outlasted the scene change, it is closed here as fully watched, the
        // case in which a reward would be due. If it ended during the change, there is nothing to
        // close.
        if (platform::ads::ShowingAdKind() == "Rewarded") S::AdManager()->RewardedAdObject()->Closed(true);
        // Leaves time for a late reward to arrive before the values are compared.
        Frames(static_cast<int>(platform::ads::REWARDED_SHOW_TIME * 60) + 30);

        EXPECT_EQ(Variables().NoOfHints(), 2);
        EXPECT_EQ(Variables().PlayerData().AdsWatchedTimestamps(), std::vector<std::int64_t>(5, 0));
        EXPECT_FALSE(Mode().IsRevealing());
        EXPECT_EQ(Menu(), Menus::Level_Level);
        EXPECT_EQ(State(), GameStates::PLAYING);
    }
}

TEST_F(GameManagerTest, the_background_follows_the_colour_theme) {
    Casual();
    auto* background = platform::Camera::Main()->gameObject().FindDescendant("background");
    ASSERT_NE(background, nullptr);
    const auto* sprite = background->GetComponent<platform::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    ASSERT_TRUE(sprite->Sprite());
    // The expected path is derived from the player's current theme, so the test does not depend on
    // which theme is the default.
    EXPECT_EQ(sprite->Sprite()->path, "Backgrounds/" + ResourceLoader::BackgroundKey(Variables().ColorTheme(), false));
}

TEST_F(GameManagerTest, low_graphics_switch_the_scene_light_off) {
    for (bool high : {true, false}) {
        SCOPED_TRACE(high ? "high" : "low");
        Variables().PlayerData().IsGraphicsHigh(high);
        Casual();
        auto* light = platform::Camera::Main()->gameObject().FindDescendant("globalLight");
        ASSERT_NE(light, nullptr);
        // The light is looked up the same way in both cases: with low graphics it is still in the
        // scene, but inactive.
        EXPECT_EQ(light->ActiveSelf(), high);
        const auto& sprite = RequiredComponent<platform::SpriteRenderer>(RequiredDescendant(platform::Camera::Main()->gameObject(), "background"));
        // With low graphics the background is drawn in plain white, with high graphics in some
        // other tint. Comparing the two truth values covers both directions.
        EXPECT_EQ(sprite.Tint() == platform::Color(1, 1, 1, 1), !high);
    }
}

TEST_F(GameManagerTest, the_state_report_carries_the_game_facts) {
    // With no level scene open the report is empty, so this has to come before the scene is
    // opened.
    EXPECT_TRUE(LevelStateJson().empty());
    Casual();
    // Solving ends the play and brings the path to the end node; both show in the report below.
    Solve(Mode());
    const nlohmann::json state = LevelStateJson();
    EXPECT_EQ(state["mode"], "Casual");
    EXPECT_EQ(state["gameState"], "NOT_PLAYING");
    const models::Level& level = Mode().CurrentLevel();
    EXPECT_EQ(state["grid"]["rows"], level.Rows());
    EXPECT_EQ(state["grid"]["cols"], level.Cols());
    // The start and end nodes are reported as cells of their own: a level of 3 by 3 gives 9 + 2 =
    // 11.
    EXPECT_EQ(state["grid"]["cells"].size(), static_cast<std::size_t>(level.Rows() * level.Cols() + 2));
    for (const auto& cell : state["grid"]["cells"]) {
        const int row = cell["row"], col = cell["col"];
        // Row 0 is the start node and row Rows() + 1 the end node, and neither has a code. The
        // puzzle rows lie between them, so row 1 of the report is row 0 of the level.
        const std::string code = row == 0 || row == level.Rows() + 1
                                     ? ""
                                     : level[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col)];
        EXPECT_EQ(cell["code"], code);
        ASSERT_EQ(cell["rect"].size(), 4u);
        EXPECT_GT(cell["rect"][2].get<float>(), 0);
    }
    ASSERT_EQ(state["path"].size(), Mode().CurrentPath().size());
    ASSERT_FALSE(state["path"].empty());
    // A solved path ends on the end node, the single cell of the last row: with 3 rows that is row
    // 4, column 0.
    EXPECT_EQ(state["path"].back(), (nlohmann::json{level.Rows() + 1, 0}));
    // Score and time are reported as the text on the screen, not as numbers.
    EXPECT_EQ(state["score"], Screen().ScoreDisplay()->Content());
    EXPECT_EQ(state["time"], Screen().TimeDisplay()->Content());
}

TEST_F(GameManagerTest, the_state_line_joins_the_services_the_open_popup_and_the_level) {
    Casual();
    // The first press pauses and the second asks to quit, so pause menu and question are both up
    // when the report is taken.
    BackKey();
    BackKey();
    const nlohmann::json asking = app::GameStateJson();
    EXPECT_EQ(asking["mode"], "Casual");
    EXPECT_EQ(asking["gameState"], "NOT_PLAYING");
    EXPECT_EQ(asking["menu"], "Level_Pause");
    ASSERT_TRUE(asking["player"].is_object());
    EXPECT_EQ(asking["player"]["_noOfHints"], Variables().PlayerData().NoOfHints());
    ASSERT_TRUE(asking["popup"].is_object());
    EXPECT_EQ(asking["popup"]["kind"], "ConfirmationPopup");
    EXPECT_EQ(asking["popup"]["message"], Mode().QuitPopupMessage());
    EXPECT_EQ(asking["popup"]["buttons"], (nlohmann::json{"Yes", "No"}));
    EXPECT_EQ(asking["popup"]["closing"], false);
    // The level's part is still in the line with a popup open.
    EXPECT_FALSE(asking["grid"].is_null());

    // No (the back key): the popup is still the open one while it leaves, then it is gone.
    BackKey();
    // One frame after the answer the popup is still leaving. A reader of the report tells this
    // from an open question by the closing flag.
    Frames(1);
    const nlohmann::json leaving = app::GameStateJson();
    ASSERT_TRUE(leaving["popup"].is_object());
    EXPECT_EQ(leaving["popup"]["closing"], true);
    Frames(60);
    const nlohmann::json paused = app::GameStateJson();
    EXPECT_TRUE(paused["popup"].is_null());
    EXPECT_EQ(paused["menu"], "Level_Pause");
}

}  // namespace
