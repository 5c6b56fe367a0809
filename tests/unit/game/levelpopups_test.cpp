// The popups and menus the modes put on the level screen, spawned and shown as the game does: the
// level-clear popup's medals in sequence with their sounds and its buttons, the game-over menu's high
// score and advert icon, the second-chance popup, the pause menu's headings per mode, and the marking
// tutorial's pins.
#include "LevelScreenFixture.h"
#include "Required.h"

#include "core/TarvexUtils.h"
#include "data/Colors.h"
#include "levelscreen/ArcadeContinuePopup.h"
#include "levelscreen/LevelClearPopup.h"
#include "levelscreen/MarkingTutorialPopup.h"

namespace levelscreen_test {
namespace {

// The buttons of the popups spawned here write into the fixture's shared log, which also receives
// the "sound:" entries, so one comparison of the log checks both what happened and in which order.
// A test clears the log right before the step it wants to measure.
class LevelPopupsTest : public LevelScreenTest {
protected:
    // Spawns through the screen, so Build has to run first. The popup is filled in but not shown:
    // a test that needs it open calls Show itself. Every call spawns another popup, which is why
    // the loops below destroy theirs before the next case.
    LevelClearPopup& Clear(bool fastSolve, bool flawless) {
        LevelClearPopup& popup = Required(screen->SpawnPopup<LevelClearPopup>(), "the level clear popup");
        popup.SetMessage("Level Clear!")
            .SetTime(TarvexUtils::FormatTime(12.5f))
            .MenuSelectButton([this] { log.push_back("menu select"); })
            .RestartLevelButton([this] { log.push_back("restart"); })
            .NextLevelButton([this] { log.push_back("next"); })
            .NewBestTime(true)
            .IsFlawless(flawless)
            .IsFastSolve(fastSolve);
        return popup;
    }
    // Searches below the popup alone, so an object of the same name elsewhere on the level screen
    // cannot be picked up.
    static GameObject& In(Popup& popup, const char* name) {
        return RequiredDescendant(popup.gameObject(), name);
    }
};

// ---- the level-clear popup ----

// Each medal waits for the animation before it, and sounds as it appears.
TEST_F(LevelPopupsTest, medals_appear_in_sequence_each_with_its_sound) {
    Build(GameModes::Casual);
    const struct {
        bool fast, flawless;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("fast ") + (c.fast ? "yes" : "no") + ", flawless " + (c.flawless ? "yes" : "no"));
        LevelClearPopup& popup = Clear(c.fast, c.flawless);
        Medal& fast = *popup.FastSolveMedal();
        Medal& flawless = *popup.FlawlessMedal();
        popup.Show();
        // Drops whatever Show itself logged, so the sounds counted at the end are those of the
        // frames that follow.
        log.clear();
        Frames(1);
        EXPECT_FALSE(fast.IsShowing());
        EXPECT_FALSE(flawless.IsShowing());

        // The order in which the medals appear, and where the fast medal's pop stood when the flawless
        // one came: a finished clip holds its last frame, so its time no longer moves.
        Log order;
        const platform::Animator& fastPop = RequiredComponent<platform::Animator>(fast.gameObject());
        // Stays negative until a flawless medal comes in a case that also has the fast one, and
        // the comparison in the loop is skipped until then.
        float fastTimeAtFlawless = -1;
        bool fastStillPopping = false;
        // The loop runs its full 180 frames instead of stopping at the last medal expected, so an
        // unearned medal appearing in that time would also land in the order and fail the case.
        for (int frame = 0; frame < 180; ++frame) {
            // Read before the frame runs, so each change from hidden to showing is recorded once,
            // in the frame where it happens.
            const bool fastWas = fast.IsShowing(), flawlessWas = flawless.IsShowing();
            Frames(1);
            // Comes before the assignment further down, so the first comparison is made one frame
            // after the flawless medal appeared, when a clip still running would have moved on.
            if (fastTimeAtFlawless >= 0 && fastTimeAtFlawless < 0.5f)
                fastStillPopping = fastStillPopping || fastPop.ClipTime() != fastTimeAtFlawless;
            // Two medals arriving in the same frame would still be listed as fast, then flawless.
            // The clip time taken below is what shows that the fast pop had already been playing.
            if (!fastWas && fast.IsShowing()) order.push_back("fast");
            if (!flawlessWas && flawless.IsShowing()) {
                order.push_back("flawless");
                if (c.fast) fastTimeAtFlawless = fastPop.ClipTime();
            }
        }
        Log expectedOrder;
        if (c.fast) expectedOrder.push_back("fast");
        if (c.flawless) expectedOrder.push_back("flawless");
        EXPECT_EQ(order, expectedOrder);
        if (c.fast && c.flawless) {
            EXPECT_GT(fastTimeAtFlawless, 0);
            EXPECT_FALSE(fastStillPopping);
        }
        // One entry per earned medal, built by repeating the sound's name. With no medal earned
        // the expected log is empty, so a stray sound fails too.
        EXPECT_EQ(SoundsIn(log), Log(expectedOrder.size(), "sound:MedalGet"));
        EXPECT_EQ(In(popup, "fastSolveMessage").ActiveSelf(), c.fast);
        EXPECT_EQ(In(popup, "flawlessMessage").ActiveSelf(), c.flawless);
        popup.gameObject().Destroy();
        Frames(1);
    }
}

TEST_F(LevelPopupsTest, the_clear_popup_shows_its_texts_and_only_the_messages_earned) {
    Build(GameModes::Casual);
    LevelClearPopup& popup = Clear(false, true);
    popup.NewBestTime(false);
    EXPECT_EQ(In(popup, "message").GetComponent<platform::Text>()->Content(), "Level Clear!");
    // The 12.5 seconds given by Clear read as whole seconds, with the half dropped.
    EXPECT_EQ(In(popup, "time").GetComponent<platform::Text>()->Content(), "00:12");
    EXPECT_FALSE(In(popup, "newBestTimeMessage").ActiveSelf());
    EXPECT_TRUE(In(popup, "flawlessMessage").ActiveSelf());
    EXPECT_FALSE(In(popup, "fastSolveMessage").ActiveSelf());
    // The setters may be called again on the same popup and switch a message both ways, so neither
    // call depends on what Clear set before.
    popup.NewBestTime(true).IsFlawless(false);
    EXPECT_TRUE(In(popup, "newBestTimeMessage").ActiveSelf());
    EXPECT_FALSE(In(popup, "flawlessMessage").ActiveSelf());
}

// One button sound per press, the grey cleared before the mode's action, and the popup gone at once.
TEST_F(LevelPopupsTest, each_clear_button_hides_the_popup_then_runs_its_action_and_switches_it_off) {
    Build(GameModes::Casual);
    const struct {
        const char* button;
        const char* action;
    } cases[] = {{"menuSelectButton", "menu select"}, {"restartLevelButton", "restart"}, {"nextLevelButton", "next"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        LevelClearPopup& popup = Clear(false, false);
        // The exit action is separate from the three button actions. Its place in the log shows
        // that it runs after the sound and before the action of the button pressed.
        popup.ExitAction([this] { log.push_back("exit"); });
        popup.Show();
        // The grey is put on by hand so that there is something for the button to clear.
        screen->GrayOut();
        Seconds(0.5);
        log.clear();
        Tap(In(popup, c.button));
        // The whole log is compared, so a second button sound, a second exit or the action of a
        // neighbouring button would fail here.
        EXPECT_EQ(log, (Log{"sound:ButtonPress", "exit", c.action}));
        EXPECT_FALSE(popup.gameObject().ActiveSelf());
        EXPECT_FALSE(screen->FadeOverlay()->IsGray());
        popup.gameObject().Destroy();
        Frames(1);
    }
}

TEST_F(LevelPopupsTest, the_back_key_on_the_clear_popup_is_the_menu_select_button) {
    Build(GameModes::Casual);
    LevelClearPopup& popup = Clear(true, true);
    popup.Show();
    Seconds(0.5);
    log.clear();
    BackKey();
    // No exit action was given to this popup, so the press leaves just the sound and the
    // menu-select action, the same as a tap on that button without one.
    EXPECT_EQ(log, (Log{"sound:ButtonPress", "menu select"}));
    EXPECT_FALSE(popup.gameObject().ActiveSelf());
    // Gone: a second press has nothing to answer.
    log.clear();
    BackKey();
    EXPECT_EQ(log, Log{});
}

// ---- the game-over menu ----

TEST_F(LevelPopupsTest, game_over_compares_with_the_stored_high_score_before_it_is_updated) {
    LevelUIManager& ui = Build(GameModes::Arcade);
    Player().ArcadeHighscore(10);
    // Equality is the edge: with 10 stored, 11 is a new high score, while 10 only matches it and
    // keeps the plain heading with the old value beside it.
    const struct {
        int score;
        const char* heading;
        bool highScoreShown;
    } cases[] = {{11, "<b>New Highscore!</b>", false}, {10, "Highscore:", true}, {3, "Highscore:", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        // The score is handed over before the menu is shown, and the texts are read afterwards.
        ui.OnGameOverDisplayScore(c.score);
        ui.ShowMenu(Menus::Level_GameOver, Menus::Unknown, true);
        EXPECT_EQ(TextNamed("currentScore").Content(), std::to_string(c.score));
        EXPECT_EQ(TextNamed("highScoreText").Content(), c.heading);
        EXPECT_EQ(Shown("highScore"), c.highScoreShown);
        if (c.highScoreShown) {
            EXPECT_EQ(TextNamed("highScore").Content(), "10");
        }
    }
    // The menu compares and does not store. If showing 11 had raised the record, the later case of
    // 10 would also have been measured against the wrong value.
    EXPECT_EQ(Player().ArcadeHighscore(), 10);
}

TEST_F(LevelPopupsTest, the_reveal_buttons_advert_icon_follows_the_setting_and_the_watched_advert) {
    LevelUIManager& ui = Build(GameModes::Arcade);
    // Goes back to the level and enters the game-over menu again, so each check reads a menu that
    // was shown after the setting changed.
    const auto showGameOver = [&] {
        ui.ShowMenu(Menus::Level_Level, Menus::Unknown, false);
        ui.ShowMenu(Menus::Level_GameOver, Menus::Unknown, false);
    };
    Player().AdsEnabled(false);
    showGameOver();
    EXPECT_FALSE(Shown("revealButtonAdsIcon"));
    // With adverts switched off the icon is hidden, yet this flag stays true: it tells whether the
    // advert has been watched, independently of the setting.
    EXPECT_TRUE(ui.RevealButtonShowAd());

    Player().AdsEnabled(true);
    showGameOver();
    EXPECT_TRUE(Shown("revealButtonAdsIcon"));

    // Watching the advert hides the icon at once, without reopening the menu, and it stays hidden
    // on the next showing although adverts are still enabled.
    ui.RevealButtonAdWatched();
    EXPECT_FALSE(ui.RevealButtonShowAd());
    EXPECT_FALSE(Shown("revealButtonAdsIcon"));
    showGameOver();
    EXPECT_FALSE(Shown("revealButtonAdsIcon"));
}

// ---- the second-chance popup ----

TEST_F(LevelPopupsTest, the_second_chance_advert_icon_follows_the_setting_and_greys_with_the_button) {
    LevelUIManager& ui = Build(GameModes::Arcade);
    for (bool adsEnabled : {true, false}) {
        SCOPED_TRACE(adsEnabled ? "adverts on" : "adverts off");
        Player().AdsEnabled(adsEnabled);
        ArcadeContinuePopup* popup = ui.SpawnPopup<ArcadeContinuePopup>();
        ASSERT_NE(popup, nullptr);
        // The icon is already right on a popup that was only spawned, before any Show, so the
        // setting has to be in place before SpawnPopup.
        EXPECT_EQ(popup->AdsIcon()->ActiveSelf(), adsEnabled);
        popup->gameObject().Destroy();
        Frames(1);
    }
}

TEST_F(LevelPopupsTest, the_second_chance_yes_button_stays_open_and_its_icon_greys_while_disabled) {
    LevelUIManager& ui = Build(GameModes::Arcade);
    ArcadeContinuePopup* popup = ui.SpawnPopup<ArcadeContinuePopup>();
    ASSERT_NE(popup, nullptr);
    popup->Message("Second chance!");
    // Disabled before the button gets its label and action, so this also checks that the later
    // YesButton call does not enable it again.
    popup->YesButtonDisabled();
    // Switches off the hiding that follows a yes press. That is why the popup is still open after
    // "continue" has run at the end of the test.
    popup->HideOnYesDisabled()
        .YesButton("Continue", [this] { log.push_back("continue"); })
        .NoButton("No", [this] { log.push_back("game over"); });
    popup->Show();
    Seconds(0.5);
    EXPECT_EQ(popup->AdsIconImage()->Tint(), Colors::BACKGROUND_GRAY);
    EXPECT_FALSE(popup->YesButtonUi()->Interactable());

    log.clear();
    Tap(In(*popup, "yesButton"));
    EXPECT_EQ(log, Log{});  // not usable until the advert is ready

    popup->YesButtonEnabled();
    // The icon reads with the button's dark label.
    EXPECT_EQ(popup->AdsIconImage()->Tint(), Colors::INK);
    Tap(In(*popup, "yesButton"));
    // A single "continue": the tap made while the button was disabled was not kept for later.
    EXPECT_EQ(log, (Log{"sound:ButtonPress", "continue"}));
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->ButtonLabels(), (std::vector<std::string>{"Continue", "No"}));
}

// ---- the pause menu ----

TEST_F(LevelPopupsTest, the_pause_menu_works_out_its_headings_for_each_mode) {
    // The level index counts from zero, so 2 reads as "- 3" in the caption. The pack colour
    // becomes six hex digits without its alpha: 1 gives FF, 0.5 gives 80 and 0 gives 00.
    Variables().CurrentLevelPack(Pack("sunrise", "Sunrise", {1, 0.5f, 0, 1})).CurrentLevel(2);
    Player().ArcadeHighscore(17);
    const std::string caption = "<color=#FF8000>Sunrise</color> - 3";
    // In Casual and Zen the score heading carries the pack caption instead of a score. The high
    // score texts are compared only where the row is shown, so they are left empty for the other
    // modes.
    const struct {
        GameModes mode;
        const char* name;
        platform::Color colour;
        bool scoreTextShown;
        const char* scoreHeader;
        const char* timeHeader;
        bool highscoreRow;
        const char* highscoreHeader;
        const char* highscoreText;
    } cases[] = {
        {GameModes::Arcade, "Arcade", Colors::ARCADE, true, "Score:", "Time Left:", true, "Highscore:", "17"},
        {GameModes::Casual, "Casual", Colors::CASUAL, false, caption.c_str(), "Time Used:", false, "", ""},
        {GameModes::Zen, "Zen", Colors::ZEN, false, caption.c_str(), "Progress: ", false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The screen of the previous mode has to go before the next is built, or the lookups by
        // name could find its objects. On the first pass there may be no canvas yet.
        if (canvas) {
            canvas->Destroy();
            Frames(1);
        }
        LevelUIManager& ui = Build(c.mode);
        ui.OnPauseScore("4");
        ui.OnPauseRemainingTime("00:21");
        ui.ShowMenu(Menus::Level_Pause, Menus::Unknown, true);
        LevelPauseMenu& pause = *ui.PauseMenu();
        EXPECT_EQ(pause.GameModeText()->Content(), c.name);
        EXPECT_EQ(pause.GameModeText()->Tint(), c.colour);
        EXPECT_EQ(Shown("scoreText"), c.scoreTextShown);
        EXPECT_EQ(pause.ScoreHeaderUi()->Content(), c.scoreHeader);
        EXPECT_EQ(pause.TimeHeaderUi()->Content(), c.timeHeader);
        EXPECT_EQ(TextNamed("timeRemainingText").Content(), "00:21");
        EXPECT_EQ(Shown("highscoreRow"), c.highscoreRow);
        if (c.highscoreRow) {
            EXPECT_EQ(pause.HighscoreHeaderUi()->Content(), c.highscoreHeader);
            EXPECT_EQ(pause.HighscoreTextUi()->Content(), c.highscoreText);
            EXPECT_EQ(TextNamed("scoreText").Content(), "4");
        }
        const float* margins = pause.ScoreHeaderUi()->Margins();
        const bool arcade = c.mode == GameModes::Arcade;
        // Arcade has a score next to the heading, so the heading is left-aligned with a gap. The
        // other modes show the caption alone, centred, and the gap must return to zero.
        EXPECT_EQ(margins[2], arcade ? LevelPauseMenu::ARCADE_HEADER_GAP : 0);
        EXPECT_EQ(pause.ScoreHeaderUi()->Alignment(), arcade ? platform::TextAlign::Left : platform::TextAlign::Center);
    }
}

TEST_F(LevelPopupsTest, in_casual_the_best_time_row_follows_the_levels_record) {
    Variables().CurrentLevelPack(Pack("sunrise", "Sunrise", {1, 1, 1, 1})).CurrentLevel(4);
    // A record of another level of the pack, and one of the same level in another pack.
    Player().CompletedLevels({{"sunrise", 3, 9.f, 0}, {"other", 4, 8.f, 0}});
    LevelUIManager& ui = Build(GameModes::Casual);
    ui.ShowMenu(Menus::Level_Pause, Menus::Unknown, true);
    EXPECT_FALSE(Shown("highscoreRow"));

    // Now both the pack key and the level index match, which is what the row needs. One of the two
    // alone was not enough above.
    Player().CompletedLevels({{"sunrise", 3, 9.f, 0}, {"sunrise", 4, 75.9f, 2}});
    // Leaves the pause menu and opens it again, so the row is worked out from the new records.
    ui.ShowMenu(Menus::Level_Level, Menus::Unknown, true);
    ui.ShowMenu(Menus::Level_Pause, Menus::Unknown, true);
    EXPECT_TRUE(Shown("highscoreRow"));
    EXPECT_EQ(ui.PauseMenu()->HighscoreHeaderUi()->Content(), "Best Time:");
    // 75.9 seconds are one minute and 15.9 seconds. The fraction is cut, as rounding would give
    // 01:16.
    EXPECT_EQ(ui.PauseMenu()->HighscoreTextUi()->Content(), "01:15");
}

// ---- the marking tutorial ----

TEST_F(LevelPopupsTest, the_marking_tutorials_pins_come_one_by_one_after_the_entrance) {
    LevelUIManager& ui = Build(GameModes::Casual);
    MarkingTutorialPopup* popup = ui.SpawnPopup<MarkingTutorialPopup>();
    ASSERT_NE(popup, nullptr);
    // An empty label keeps the popup's own text, which the next check reads.
    popup->YesButton("", [this] { log.push_back("ok"); });
    EXPECT_EQ(popup->ButtonLabels(), std::vector<std::string>{"Got it!"});
    popup->Show();

    platform::Animator* pins[] = {In(*popup, "pin1Animator").GetComponent<platform::Animator>(),
                                  In(*popup, "pin2Animator").GetComponent<platform::Animator>(),
                                  In(*popup, "pin3Animator").GetComponent<platform::Animator>()};
    // A pin counts as shown as soon as its trigger is set, since the animator may not have
    // switched to the clip yet. Looking at the clip alone could date the pin a little late.
    const auto shownAt = [&](int pin) { return pins[pin]->CurrentClip() == MarkingTutorialPopup::SHOW ||
                                               pins[pin]->IsTriggerPending(MarkingTutorialPopup::SHOW); };
    auto* animator = popup->gameObject().GetComponent<platform::Animator>();
    ASSERT_TRUE(FramesUntil([&] { return animator->CurrentClip() == "Enter"; }));
    EXPECT_FALSE(shownAt(0));
    ASSERT_TRUE(FramesUntil([&] { return shownAt(0); }));
    // Both later pins are timed from this moment, not from the pin before them, so the third is
    // due after two intervals.
    const double first = platform::Time::Now();
    EXPECT_FALSE(shownAt(1));
    ASSERT_TRUE(FramesUntil([&] { return shownAt(1); }));
    EXPECT_NEAR(platform::Time::Now() - first, MarkingTutorialPopup::PIN_INTERVAL, 0.05);
    EXPECT_FALSE(shownAt(2));
    ASSERT_TRUE(FramesUntil([&] { return shownAt(2); }));
    EXPECT_NEAR(platform::Time::Now() - first, 2 * MarkingTutorialPopup::PIN_INTERVAL, 0.05);
}

}  // namespace
}  // namespace levelscreen_test
