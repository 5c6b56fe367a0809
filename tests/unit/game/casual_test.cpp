// Casual on the real Level scene: the caption, the clock that runs only while playing, mistakes, what a
// clear writes into the player's records and shows on the level-clear popup, the next-level choice,
// leaving at once, and a level that cannot be loaded.
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "LevelSceneFixture.h"
#include "Required.h"
#include "core/vocabulary/Constants.h"
#include "data/Metadata.h"
#include "levelscreen/LevelClearPopup.h"
#include "levelscreen/LevelScreenParts.h"
#include "modes/ChallengeMode.h"

using models::LevelCompletionStatus;
using namespace levelscene;

namespace {

constexpr const char* PACK = "dlp01";  // fastSolveTime 8, 20 levels

// The helpers look up the mode, the displays and the popup at every call, so they follow a scene
// reload. A reference kept by a test belongs to the scene it was taken from.
class CasualTest : public LevelSceneTest {
protected:
    ChallengeMode& Casual() {
        return Required(dynamic_cast<ChallengeMode*>(&Mode()), "the challenge mode");
    }
    // Replaces the whole list. Tests call it before opening the level, so the caption and the
    // clear both work from these records.
    void Records(std::vector<LevelCompletionStatus> records) {
        Variables().PlayerData().CompletedLevels(std::move(records));
    }
    const std::vector<LevelCompletionStatus>& Records() { return Variables().PlayerData().CompletedLevels(); }
    std::string ScoreText() { return Screen().ScoreDisplay()->Content(); }
    std::string TimeText() { return Screen().TimeDisplay()->Content(); }
    // Reads the colour from the pack's own metadata, so a changed pack colour does not break the
    // caption checks.
    std::string HexOf(const std::string& pack) { return levelscreen::ColorHex(MetadataLoader::LevelPack(pack)->GetPackColor()); }

    // Takes the first cell of the solution and cuts back to the start node, `times` times.
    void MakeMistakes(int times) {
        // Pressing the first solution cell extends the path and pressing the start node takes it
        // off again, which is one mistake a round. The path ends at the start node alone, so the
        // level can still be solved afterwards; zero rounds leave it untouched.
        const std::vector<Cell*> solution = Solution(Mode());
        ASSERT_FALSE(solution.empty());
        Cell& first = *solution.front();
        for (int i = 0; i < times; ++i) {
            Mode().OnCellPress(first);
            Mode().OnCellPress(StartNode(Mode()));
        }
    }
    // Null both when no popup is open and when the open one is of another kind, so the tests use
    // it to check that the popup has not come yet.
    LevelClearPopup* ClearPopup() { return dynamic_cast<LevelClearPopup*>(OpenPopup()); }
    // The popup comes once the last segment has reached the end node and the path has been seen.
    static constexpr int CLEAR_POPUP_FRAMES =
        static_cast<int>((Constants::LINE_ANIMATION_TIME + ChallengeMode::LEVEL_CLEAR_PAUSE) * 60) + 2;
    // Solve alone returns before the popup exists; checks on the popup need these frames first.
    void SolveAndSee(GameModeManager& mode) {
        Solve(mode);
        Frames(CLEAR_POPUP_FRAMES);
    }
    // An object that is active itself but sits under a hidden parent counts as not shown, and so
    // does a name that is not found.
    static bool Shown(LevelClearPopup& popup, const char* name) {
        platform::GameObject* o = popup.gameObject().FindDescendant(name);
        return o && o->ActiveInHierarchy();
    }
    // A missing object or one without a Text gives an empty string, so a wrong name fails the
    // comparison instead of crashing the test.
    static std::string TextOf(LevelClearPopup& popup, const char* name) {
        platform::GameObject* o = popup.gameObject().FindDescendant(name);
        return o && o->GetComponent<platform::Text>() ? o->GetComponent<platform::Text>()->Content() : "";
    }
};

TEST_F(CasualTest, the_caption_names_the_level_in_the_pack_colour_and_the_best_time_when_there_is_one) {
    OpenCasual(PACK, 0);
    // Without a record the second line is a single space, not left out.
    EXPECT_EQ(ScoreText(), "<color=#" + HexOf(PACK) + ">Level 1</color>\n ");

    // Level index 2 is shown as "Level 3". Its 75.9 seconds read 01:15, one minute and fifteen
    // seconds, with the fraction dropped and not rounded up.
    Records({{PACK, 2, 75.9f, 1}});
    OpenCasual(PACK, 2);
    EXPECT_EQ(ScoreText(), "<color=#" + HexOf(PACK) + ">Level 3</color>\nBest: 01:15");
    // Move pointers are not part of Casual.
    for (models::Row* row : *Mode().CurrentGrid())
        for (Cell* cell : *row) EXPECT_FALSE(cell->WantsPointer()) << cell->gameObject().Name();
}

TEST_F(CasualTest, the_clock_runs_while_playing_and_stands_still_on_the_pause_menu) {
    GameManager& controller = OpenCasual(PACK, 0);
    ChallengeMode& mode = Casual();
    EXPECT_EQ(mode.GameState(), GameStates::PLAYING);
    float before = mode.TimeUsed();
    Frames(90);
    // 90 frames at 60 a second make 1.5 seconds; the margin is a little over one frame.
    EXPECT_NEAR(mode.TimeUsed() - before, 1.5f, 0.02f);
    EXPECT_EQ(TimeText(), TarvexUtils::FormatTime(mode.TimeUsed()));

    controller.Pause();
    before = mode.TimeUsed();
    Frames(120);
    // Compared exactly: not even a single frame may be added during the pause.
    EXPECT_EQ(mode.TimeUsed(), before);
    // The pause menu shows the time used.
    EXPECT_EQ(Screen().PauseMenu()->TimeRemainingTextUi()->Content(), TarvexUtils::FormatTime(before));

    controller.Resume();
    Frames(60);
    EXPECT_NEAR(mode.TimeUsed() - before, 1.0f, 0.02f);

    // Takes off far more than the few seconds used so far; the clock stops at zero and does not go
    // negative.
    mode.ChangeTime(-1000);
    EXPECT_EQ(mode.TimeUsed(), 0);
}

TEST_F(CasualTest, one_cut_back_is_one_mistake_however_many_cells_it_takes_off) {
    OpenCasual("blp_05", 0);  // six rows
    ChallengeMode& mode = Casual();
    const std::vector<Cell*> solution = Solution(mode);
    // Needed for the ranges below, which take the first five cells without checking the length.
    ASSERT_GE(solution.size(), 6u);
    PressAll(mode, {solution.begin(), solution.begin() + 5});
    // The start node counts as part of the path: five presses give six cells.
    ASSERT_EQ(mode.CurrentPath().size(), 6u);
    mode.OnCellPress(StartNode(mode));
    EXPECT_EQ(mode.CurrentPath().size(), 1u);
    EXPECT_EQ(mode.Mistakes(), 1);
    // Building the path again costs nothing.
    PressAll(mode, {solution.begin(), solution.begin() + 3});
    EXPECT_EQ(mode.Mistakes(), 1);
    // A cut that stops short of the start node counts as well. The path holds the start and three
    // cells, and going back to the first of them takes two off for one more mistake.
    mode.OnCellPress(*solution[0]);
    EXPECT_EQ(mode.Mistakes(), 2);
}

struct ClearCase {
    const char* name;
    std::optional<LevelCompletionStatus> before;  // the level's record before the clear
    float time;
    int mistakes;
    // Empty when the clear must leave the earlier record as it was, in its old place in the list.
    std::optional<LevelCompletionStatus> after;  // the level's record after, last in the list
    // In order: whether the player file is saved, then which of the three notes the popup shows.
    bool written, newBestTime, flawless, fastSolve;
};

// Best time and fewest mistakes are kept separately: 9 s with 1 mistake against 6 s with 3 leaves
// 6 s with 1. Medals judge the present clear alone, so 7 s without mistakes earns both though the
// record of 6 s stands. Fast means under the pack's 8 seconds; exactly 8 is not enough.
TEST_F(CasualTest, a_clear_keeps_the_best_time_and_the_fewest_mistakes_and_shows_its_own_medals) {
    // A record for another level of the same pack. It starts behind the tested one, so its place
    // shows what happened: a rewritten record moves to the back, an untouched one stays in front.
    const LevelCompletionStatus other{PACK, 7, 3.0f, 0};
    const std::vector<ClearCase> cases = {
        {"first clear, fast and flawless", std::nullopt, 5, 0, LevelCompletionStatus{PACK, 0, 5, 0}, true, true, true, true},
        {"first clear at exactly the fast-solve time", std::nullopt, 8, 2, LevelCompletionStatus{PACK, 0, 8, 2}, true, true,
         false, false},
        {"same time, same mistakes: untouched", LevelCompletionStatus{PACK, 0, 6, 3}, 6, 3, std::nullopt, false, false,
         false, true},
        {"slower with fewer mistakes", LevelCompletionStatus{PACK, 0, 6, 3}, 9, 1, LevelCompletionStatus{PACK, 0, 6, 1},
         true, false, false, false},
        {"faster with more mistakes", LevelCompletionStatus{PACK, 0, 6, 0}, 4, 2, LevelCompletionStatus{PACK, 0, 4, 0},
         true, true, false, true},
        {"slower and flawless against a flawless record", LevelCompletionStatus{PACK, 0, 6, 0}, 7, 0, std::nullopt, false,
         false, true, true},
    };
    for (const ClearCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<LevelCompletionStatus> records;
        if (c.before) records.push_back(*c.before);
        records.push_back(other);
        Records(records);
        OpenCasual(PACK, 0);
        ChallengeMode& mode = Casual();
        MakeMistakes(c.mistakes);
        // A save after this point recreates the file.
        std::remove(PlayerFile().c_str());
        // Moves the clock to the case's time whatever the scene has used already. It comes after
        // the mistakes and right before solving, so no other step of the test falls in between.
        mode.ChangeTime(c.time - mode.TimeUsed());
        SolveAndSee(mode);

        EXPECT_EQ(mode.GameState(), GameStates::NOT_PLAYING);
        EXPECT_EQ(mode.Mistakes(), c.mistakes);
        EXPECT_EQ(PlayerFileExists(), c.written);
        const auto* record = ChallengeMode::FindRecord(Records(), PACK, 0);
        // Fatal, since the record is read through the pointer next.
        ASSERT_NE(record, nullptr);
        if (c.after) {
            EXPECT_EQ(*record, *c.after);
            EXPECT_EQ(Records().back(), *c.after);
        } else {
            EXPECT_EQ(*record, *c.before);
            EXPECT_EQ(Records().front(), *c.before);
        }
        // The clear replaced or added one record without leaving a duplicate, and the other
        // level's record is still there.
        EXPECT_EQ(Records().size(), 2u);

        LevelClearPopup* popup = ClearPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(TextOf(*popup, "message"), "Level Clear!");
        EXPECT_EQ(TextOf(*popup, "time"), TarvexUtils::FormatTime(c.time));
        EXPECT_EQ(Shown(*popup, "newBestTimeMessage"), c.newBestTime);
        EXPECT_EQ(Shown(*popup, "flawlessMessage"), c.flawless);
        EXPECT_EQ(Shown(*popup, "fastSolveMessage"), c.fastSolve);
        // The clock stopped with the clear.
        Frames(180);
        EXPECT_EQ(mode.TimeUsed(), c.time);
        EXPECT_EQ(Shown(*popup, "fastSolveMedal"), c.fastSolve);
        EXPECT_EQ(Shown(*popup, "flawlessMedal"), c.flawless);
    }
}

// The player sees the finished path first: the popup waits for the last segment to reach the end
// node, and a moment more; play is stopped all along. A pause meanwhile holds the popup back until the
// player is back on the level.
TEST_F(CasualTest, the_level_clear_popup_waits_until_the_finished_path_has_been_seen) {
    // Checks the two waits one after the other: once the line animation is over the end node is
    // lit but there is still no popup, and only after the further pause does it open. Play has
    // been stopped since the last press.
    OpenCasual(PACK, 0);
    ChallengeMode& mode = Casual();
    Cell& end = *mode.CurrentGrid()->EndNode();
    Solve(mode);
    EXPECT_EQ(mode.GameState(), GameStates::NOT_PLAYING);
    EXPECT_EQ(ClearPopup(), nullptr);
    Frames(static_cast<int>(Constants::LINE_ANIMATION_TIME * 60) + 1);
    EXPECT_TRUE(end.Visuals().pictureAnimator->Enabled()) << "the end node has lit up";
    EXPECT_EQ(ClearPopup(), nullptr) << "the popup opens before the player has seen the path";
    Frames(CLEAR_POPUP_FRAMES);
    EXPECT_NE(ClearPopup(), nullptr);
    EXPECT_EQ(mode.GameState(), GameStates::NOT_PLAYING);

    GameManager& controller = OpenCasual(PACK, 1);
    Solve(Mode());
    controller.Pause();
    // Twice the usual wait goes by under the pause menu, so the popup would surely have come if
    // the pause did not hold it.
    Frames(CLEAR_POPUP_FRAMES * 2);
    EXPECT_EQ(ClearPopup(), nullptr) << "the popup opened over the pause menu";
    controller.Resume();
    // Two frames are enough after resuming, so the player does not sit through the whole wait
    // again.
    Frames(2);
    EXPECT_NE(ClearPopup(), nullptr);
    EXPECT_EQ(Casual().GameState(), GameStates::NOT_PLAYING);
}

TEST_F(CasualTest, clearing_the_last_level_of_a_pack_says_so_in_the_log) {
    // Levels count from 0, so 19 is the last of the pack's 20. The test gives the others no
    // records, so the message depends on the last level being cleared and not on the whole pack.
    OpenCasual(PACK, 19);
    Solve(Mode());
    EXPECT_TRUE(Logged("Completed Pack"));
}

struct NextCase {
    const char* name;
    int level;
    std::vector<int> cleared;  // besides the level itself
    std::optional<int> next;   // nothing: back to the level select
};

// The search runs forwards only: from level 5 with 0 and 6 cleared it gives 7, although 1 to 4 are
// open. When nothing later is open it falls back to the level right after, as from 17 to 18, and
// from the last level it leaves for the menu.
TEST_F(CasualTest, the_next_level_is_the_first_uncleared_later_one) {
    const std::vector<NextCase> cases = {
        {"nothing else cleared", 0, {}, 1},
        {"the next two cleared", 0, {1, 2}, 3},
        {"an uncleared level before this one is not chosen", 5, {0, 6}, 7},
        {"every later level cleared: the one right after", 17, {18, 19}, 18},
        {"the pack's last level: the level select", 19, {}, std::nullopt},
    };
    for (const NextCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<LevelCompletionStatus> records;
        for (int k : c.cleared) records.emplace_back(PACK, k, 4.0f, 0);
        Records(records);
        OpenCasual(PACK, c.level);
        SolveAndSee(Mode());
        LevelClearPopup* popup = ClearPopup();
        ASSERT_NE(popup, nullptr);
        popup->NextLevelButtonUi()->Click();
        Frames(SCENE_CHANGE_FRAMES);
        if (c.next) {
            EXPECT_EQ(SceneLoader::CurrentScene(), Scenes::Level);
            EXPECT_EQ(Variables().CurrentLevel(), *c.next);
            ASSERT_NE(GameManager::Current(), nullptr);
            // A fresh mode on the new level, playing (the cleared one had stopped).
            EXPECT_EQ(Casual().GameState(), GameStates::PLAYING);
            EXPECT_EQ(Casual().CurrentPath().size(), 1u);
            // The new clock can hold at most the time since the click, so staying under the frames
            // of the scene change shows it began again at zero.
            EXPECT_LT(Casual().TimeUsed(), SCENE_CHANGE_FRAMES * platform::Time::FIXED_STEP);
            // The caption counts from 1, the stored level from 0.
            EXPECT_NE(ScoreText().find(">Level " + std::to_string(*c.next + 1) + "</color>"), std::string::npos);
        } else {
            EXPECT_EQ(SceneLoader::CurrentScene(), Scenes::Main);
            EXPECT_EQ(Variables().Menu(), Menus::Main_ChallengeMode_LevelSelect);
        }
    }
}

TEST_F(CasualTest, the_popup_replays_the_level_or_returns_to_the_level_select) {
    OpenCasual(PACK, 3);
    SolveAndSee(Mode());
    ASSERT_NE(ClearPopup(), nullptr);
    ClearPopup()->RestartLevelButtonUi()->Click();
    Frames(SCENE_CHANGE_FRAMES);
    EXPECT_EQ(SceneLoader::CurrentScene(), Scenes::Level);
    EXPECT_EQ(Variables().CurrentLevel(), 3);
    EXPECT_EQ(Casual().GameState(), GameStates::PLAYING);

    SolveAndSee(Mode());
    // Set to another menu first, so that the level select found at the end must come from the back
    // key and not from an earlier step.
    Variables().Menu(Menus::Main_Main);
    // The back key on the popup is its level-select button.
    BackKey();
    Frames(SCENE_CHANGE_FRAMES);
    EXPECT_EQ(SceneLoader::CurrentScene(), Scenes::Main);
    EXPECT_EQ(Variables().Menu(), Menus::Main_ChallengeMode_LevelSelect);
}

TEST_F(CasualTest, quit_and_restart_act_at_once_and_save_nothing) {
    OpenCasual(PACK, 0);
    EXPECT_FALSE(Casual().ShowQuitPopup());
    EXPECT_FALSE(Casual().ShowRestartPopup());
    // Removed after the level has opened, so a file found at the end could only come from the
    // restart or the quit.
    std::remove(PlayerFile().c_str());
    Casual().Restart();
    Frames(SCENE_CHANGE_FRAMES);
    EXPECT_EQ(SceneLoader::CurrentScene(), Scenes::Level);
    // The restart went ahead without asking the player to confirm.
    EXPECT_EQ(OpenPopup(), nullptr);
    Casual().Quit();
    Frames(SCENE_CHANGE_FRAMES);
    EXPECT_EQ(SceneLoader::CurrentScene(), Scenes::Main);
    EXPECT_EQ(Variables().Menu(), Menus::Main_ChallengeMode_LevelSelect);
    EXPECT_FALSE(PlayerFileExists());
    EXPECT_TRUE(Records().empty());
}

TEST_F(CasualTest, a_level_that_cannot_be_loaded_says_so_and_returns_to_the_level_select) {
    // Built by hand, as the catalogue has no such pack. Level 0 lies within its three levels, so
    // the load fails on the file and not on the number.
    auto missing = std::make_shared<LevelPackDetails>();
    missing->Key = "nosuchpack";
    missing->NoOfLevels = 3;
    struct Case {
        const char* name;
        std::shared_ptr<const LevelPackDetails> pack;
        int level;
        std::vector<std::string> logged;
    };
    const std::vector<Case> cases = {
        {"a level past the end of the file", MetadataLoader::LevelPack(PACK), 999, {"dlp01", "999", "out of range"}},
        {"a pack without a level file", missing, 0, {"nosuchpack", "Levels/nosuchpack"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must log its own lines; text left from the case before would let the checks
        // pass.
        _logs.clear();
        // The menu starts somewhere else, so the level select at the end is the popup's doing.
        Variables().CurrentLevelPack(c.pack).CurrentLevel(c.level).Menu(Menus::Main_Main);
        OpenLevelScene(GameModes::Casual);
        EXPECT_EQ(Mode().GameState(), GameStates::NOT_PLAYING);
        Frames(60);
        // The scene still has a mode, but one that never starts playing, so a second of frames
        // adds nothing to its clock.
        EXPECT_EQ(Casual().TimeUsed(), 0);
        for (const std::string& text : c.logged) EXPECT_TRUE(Logged(text)) << text;
        EXPECT_TRUE(Logged("This level could not be loaded."));

        ConfirmationPopup* popup = OpenConfirmation();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->MessageText(), "This level could not be loaded.");
        // There is nothing to choose, so the popup has a single button: the yes button, labelled
        // "OK", which leads back to the level select.
        EXPECT_EQ(popup->ButtonLabels(), std::vector<std::string>{"OK"});
        popup->YesButtonUi()->Click();
        Frames(SCENE_CHANGE_FRAMES);
        EXPECT_EQ(SceneLoader::CurrentScene(), Scenes::Main);
        EXPECT_EQ(Variables().Menu(), Menus::Main_ChallengeMode_LevelSelect);
    }
}

}  // namespace
