// The level screen as the modes and the controller use it: what each mode shows, the time, score and
// hint texts, the one switch between screens, the flashing time display, the buttons with their sounds,
// the back key, and the measures the grid layout reads.
#include "LevelScreenFixture.h"

#include "data/Colors.h"
#include "data/SaveSystem.h"
#include "services/ConfirmationPopup.h"
#include "services/FadeTransition.h"
#include "services/LoadingScreen.h"
#include "services/SaveFailureNotice.h"

#include "FullStorage.h"
#include "Required.h"

namespace levelscreen_test {
namespace {

// Builds a level screen for a chosen mode, drives it through LevelUIManager or by tapping objects
// found by name, and reads back visibility, text, pictures and positions. A screen has to exist
// before those lookups by name, and a test that goes through several modes destroys the old canvas
// and runs a frame before it builds the next. Button actions write to the same log as the button
// sounds, so one comparison covers both what happened and in which order. Frames and Seconds move
// the loop on wherever a layout step, an animation or a timed task has to run between a change and
// its check.
class LevelUITest : public LevelScreenTest {};

// ---- the parts the scene data hands over ----

// Each piece is the object of its name (the driver and the tests tap them by name) and sits on the
// screen's own canvas, so a part handed to the wrong field or from another screen shows up here.
TEST_F(LevelUITest, every_part_handed_over_is_the_object_of_its_name) {
    LevelUIManager& ui = Build(GameModes::Arcade);
    // Passes null through instead of dereferencing it, so a part that was not handed over fails in
    // the loop below under its own name rather than crashing while the table is being filled.
    auto objectOf = [](auto* part) -> GameObject* { return part ? &part->gameObject() : nullptr; };
    LevelTopOverlay& top = *ui.TopOverlay();
    LevelBottomOverlay& bottom = *ui.BottomOverlay();
    LevelPauseMenu& pause = *ui.PauseMenu();
    LevelGameOverMenu& gameOver = *ui.GameOverMenu();
    LevelMenuConstants& constants = *ui.MenuConstants();
    LevelRevealOverlay& reveal = *ui.RevealOverlay();
    // The name is at once the expected object name and the trace label. Accessors that already
    // return a GameObject go in as they are, while components pass through objectOf or a null
    // check of their own.
    const struct {
        const char* name;
        GameObject* object;
    } parts[] = {
        {"timer", objectOf(top.TimeDisplay())},
        {"scoreDisplay", objectOf(top.ScoreDisplay())},
        {"pauseButton", objectOf(top.PauseButtonUi())},
        {"captionTitle", objectOf(top.CaptionTitle())},
        {"captionDetail", objectOf(top.CaptionDetail())},
        {"timeAddPoint", objectOf(top.TimeAddPoint())},
        {"hintsButton", objectOf(bottom.HintsButtonUi())},
        {"hintButtonImage", objectOf(bottom.HintButtonImage())},
        {"hintCount", objectOf(bottom.HintCount())},
        {"toggleMarkingButton", objectOf(bottom.ToggleMarkingButtonUi())},
        {"clearMarkingButton", objectOf(bottom.ClearMarkingButtonUi())},
        {"resumeButton", objectOf(pause.ResumeButtonUi())},
        {"scoreHeader", objectOf(pause.ScoreHeaderUi())},
        {"scoreText", objectOf(pause.ScoreTextUi())},
        {"timeHeader", objectOf(pause.TimeHeaderUi())},
        {"timeRemainingText", objectOf(pause.TimeRemainingTextUi())},
        {"highscoreHeader", objectOf(pause.HighscoreHeaderUi())},
        {"highscoreText", objectOf(pause.HighscoreTextUi())},
        {"gameModeText", objectOf(pause.GameModeText())},
        {"revealSolutionButton", objectOf(gameOver.RevealSolutionButtonUi())},
        {"continueButton", objectOf(gameOver.ContinueButtonUi())},
        {"revealButtonAdsIcon", gameOver.RevealButtonAdsIcon()},
        {"currentScore", objectOf(gameOver.CurrentScore())},
        {"highScore", objectOf(gameOver.HighScore())},
        {"highScoreText", objectOf(gameOver.HighScoreText())},
        {"quitButton", objectOf(constants.QuitButtonUi())},
        {"restartButton", objectOf(constants.RestartButtonUi())},
        {"addHintButton", objectOf(constants.AddHintButtonUi())},
        {"backButton", objectOf(reveal.BackButtonUi())},
        {"revealButton", objectOf(reveal.RevealButtonUi())},
        {"text", objectOf(ui.TimeUpText()->TextUi())},
        {"timerBox", ui.TimerBox()},
        {"bottomOverlayObject", ui.Bottom()},
        {"canvasBackground", ui.CanvasBackground()},
        {"safeSpace", ui.SafeArea() ? &ui.SafeArea()->gameObject() : nullptr},
        {"Grid", ui.Grid ? &ui.Grid->gameObject() : nullptr},
    };
    for (const auto& part : parts) {
        SCOPED_TRACE(part.name);
        // Fatal, because the next two checks dereference the object. A wrong name or path is not
        // fatal, so one run can list several misplaced parts.
        ASSERT_NE(part.object, nullptr);
        EXPECT_EQ(part.object->Name(), part.name);
        // rfind with start position 0 can match only at the very beginning, which makes it a
        // starts-with test: "Canvas/Grid" gives 0, while "Other/Canvas/Grid" gives npos and fails.
        EXPECT_EQ(part.object->Path().rfind("Canvas/", 0), 0u) << part.object->Path();
    }
}

// ---- what each mode shows ----

TEST_F(LevelUITest, each_mode_shows_its_own_bottom_overlay_and_score_margins) {
    // Casual and Zen get the caption margin because their score display carries a two-line
    // caption, whereas Arcade's carries a plain number.
    const struct {
        GameModes mode;
        bool markingShown;
        bool unlimited;  // the hint count reads "∞" and the hint button skips
        float scoreMargin;
    } cases[] = {
        {GameModes::Arcade, false, false, LevelTopOverlay::SCORE_MARGIN},
        {GameModes::Casual, true, false, LevelTopOverlay::CAPTION_MARGIN},
        {GameModes::Zen, true, true, LevelTopOverlay::CAPTION_MARGIN},
    };
    // Stored before any screen is built, so the limited modes have a known text to show, and Zen
    // is seen to ignore a count that does exist.
    Player().NoOfHints(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.mode));
        // There is no canvas on the first pass. Later passes remove the previous mode's screen and
        // let a frame finish the destruction, so that lookups by name cannot land on a leftover
        // object.
        if (canvas) {
            canvas->Destroy();
            Frames(1);
        }
        LevelUIManager& ui = Build(c.mode);
        EXPECT_EQ(Shown("toggleMarkingButton"), c.markingShown);
        EXPECT_EQ(Shown("clearMarkingButton"), c.markingShown);
        EXPECT_TRUE(Shown("hintsButton"));
        platform::Text& count = TextNamed("hintCount");
        // The escapes are the UTF-8 bytes of the ∞ sign, which keeps the comparison independent of
        // the encoding the source file is read in.
        EXPECT_EQ(count.Content(), c.unlimited ? "\xE2\x88\x9E" : "3");
        // The symbol has a size floor and an alignment of its own; for a plain number neither is
        // checked.
        if (c.unlimited) {
            EXPECT_EQ(count.MinFontSize(), 72);
            EXPECT_EQ(count.Alignment(), platform::TextAlign::BottomLeft);
        }
        const auto& picture = ui.BottomOverlay()->HintButtonImage()->Sprite();
        // Guards the dereference of the picture's path on the next line.
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->path, c.unlimited ? "UI/skip" : "UI/hint");
        // Margins gives four values, one for each side, and the mode's single margin must stand in
        // all of them.
        const float* margins = ui.ScoreDisplay()->Margins();
        for (int side = 0; side < 4; ++side) EXPECT_EQ(margins[side], c.scoreMargin) << side;
    }
}

TEST_F(LevelUITest, the_screen_starts_in_play_with_score_zero_and_no_glow_or_time_up_banner) {
    LevelUIManager& ui = Build(GameModes::Arcade);
    EXPECT_EQ(ui.CurrentMenu(), Menus::Level_Level);
    EXPECT_TRUE(Shown("topOverlay"));
    EXPECT_TRUE(Shown("bottomOverlay"));
    EXPECT_FALSE(Shown("timeUpText"));
    EXPECT_FALSE(Shown("pauseMenu"));
    EXPECT_EQ(ui.ScoreDisplay()->Content(), "0");
    EXPECT_EQ(ui.TimeDisplay()->GlowPower(), 0);
    // Read straight after Build, while the opening fade is still the current state. Tests that
    // need this fade behind them run Seconds(1) first.
    EXPECT_EQ(ui.FadeOverlay()->State(), "FadeIn");
}

// In Zen the hint button never spends hints; only the add-hint reward rewrites the count.
TEST_F(LevelUITest, in_zen_the_add_hint_reward_replaces_infinity_by_the_stored_count) {
    LevelUIManager& ui = Build(GameModes::Zen);
    EXPECT_EQ(ui.HintCount()->Content(), "\xE2\x88\x9E");
    // NoOfHints without an argument reads the stored count and with one writes it. The reward
    // raises the stored number first, then UpdateHintCount copies it to the display, even in Zen.
    Player().NoOfHints(Player().NoOfHints() + 1);
    ui.UpdateHintCount();
    EXPECT_EQ(ui.HintCount()->Content(), std::to_string(Player().NoOfHints()));
}

// ---- time and score ----

TEST_F(LevelUITest, time_and_score_texts) {
    LevelUIManager& ui = Build(GameModes::Casual);
    // Seconds are cut down, not rounded: 125.7 becomes 125, which is 2 * 60 + 5 and reads "02:05",
    // and 59.99 stays at "00:59". Minutes do not roll over into hours, so 3600 reads "60:00".
    const struct {
        float seconds;
        const char* shown;
    } times[] = {{125.7f, "02:05"}, {75.9f, "01:15"}, {59.99f, "00:59"}, {0, "00:00"}, {3600, "60:00"}};
    for (const auto& t : times) {
        ui.SetTimeDisplay(t.seconds);
        EXPECT_EQ(ui.TimeDisplay()->Content(), t.shown) << t.seconds;
    }
    // SetTimeDisplay is overloaded for seconds, text and colour. The explicit std::string picks
    // the text form, which shows "0" as given, where the number 0 would read "00:00".
    ui.SetTimeDisplay(std::string("0"));
    EXPECT_EQ(ui.TimeDisplay()->Content(), "0");
    ui.SetTimeDisplay(Colors::ARCADE);
    EXPECT_EQ(ui.TimeDisplay()->Tint(), Colors::ARCADE);

    // Scores lose their fraction as well: 7.9 shows "7", and anything below one point, such as
    // 0.4, shows "0".
    const struct {
        float score;
        const char* shown;
    } scores[] = {{7.9f, "7"}, {0.4f, "0"}, {12, "12"}};
    for (const auto& s : scores) {
        ui.SetScoreDisplay(s.score);
        EXPECT_EQ(ui.ScoreDisplay()->Content(), s.shown) << s.score;
    }
    ui.SetScoreDisplay(std::string("<color=#FF8000>Level 3</color>\n "));
    EXPECT_EQ(ui.ScoreDisplay()->Content(), "<color=#FF8000>Level 3</color>\n ");
    ui.SetScoreDisplay(Colors::ZEN);
    EXPECT_EQ(ui.ScoreDisplay()->Tint(), Colors::ZEN);
    // The accessors and the lookup by name must lead to the same component; otherwise a test could
    // write to one text and read another.
    EXPECT_EQ(ui.TimeDisplay(), &TextNamed("timer"));
    EXPECT_EQ(ui.ScoreDisplay(), &TextNamed("scoreDisplay"));
}

// A caption is drawn as designed text: its first line as the title and its second as the label
// beneath, each at its own size, and the title alone in the middle when the second line is blank. The
// score display keeps the caption as it was given.
TEST_F(LevelUITest, a_caption_shows_as_a_title_over_a_label) {
    // The second case has a single space after the line break. That counts as blank, so no label
    // is expected. Colour tags belong to the title and must survive the split.
    const struct {
        GameModes mode;
        const char* caption;
        const char* title;
        const char* label;  // nullptr: no label shown
    } cases[] = {
        {GameModes::Casual, "<color=#FF8000>Level 3</color>\nBest: 01:15", "<color=#FF8000>Level 3</color>", "Best: 01:15"},
        {GameModes::Casual, "<color=#FF8000>Level 1</color>\n ", "<color=#FF8000>Level 1</color>", nullptr},
        {GameModes::Zen, "<color=#FEC75A>First Steps</color>\nLevel 4", "<color=#FEC75A>First Steps</color>", "Level 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        if (canvas) {
            canvas->Destroy();
            Frames(1);
        }
        LevelUIManager& ui = Build(c.mode);
        ui.SetScoreDisplay(std::string(c.caption));
        EXPECT_EQ(ui.ScoreDisplay()->Content(), c.caption);
        // The score display goes on holding the caption, but its component is switched off, since
        // the title and label now do the drawing.
        EXPECT_FALSE(ui.ScoreDisplay()->Enabled()) << "the caption is drawn twice";
        platform::Text& title = TextNamed("captionTitle");
        platform::Text& label = TextNamed("captionDetail");
        EXPECT_TRUE(Shown("captionTitle"));
        EXPECT_EQ(title.Content(), c.title);
        // A null label in the table stands for "hidden", so the same field decides both the
        // visibility check and which layout is expected below.
        EXPECT_EQ(Shown("captionDetail"), c.label != nullptr);
        if (c.label) {
            EXPECT_EQ(label.Content(), c.label);
            // With a label beneath it the title starts at TITLE_TOP. Without one, the margins
            // checked below are zero, which leaves the title the full height to centre in.
            EXPECT_EQ(title.MarginTopLeft().y, LevelTopOverlay::TITLE_TOP);
            EXPECT_LT(label.MaxFontSize(), title.MaxFontSize());
        } else {
            EXPECT_EQ(title.MarginTopLeft().y, 0) << "a lone title sits in the middle";
            EXPECT_EQ(title.Margins()[3], 0);
        }
        // Zen's count stands under its own label where the clock would be.
        EXPECT_EQ(Shown("solvedBox"), c.mode == GameModes::Zen);
    }

    // Arcade is the counterpart: a plain number is drawn by the score display itself, so that
    // stays enabled and both caption parts and the solved box stay hidden.
    canvas->Destroy();
    Frames(1);
    LevelUIManager& arcade = Build(GameModes::Arcade);
    arcade.SetScoreDisplay(7);
    EXPECT_TRUE(arcade.ScoreDisplay()->Enabled());
    EXPECT_FALSE(Shown("captionTitle"));
    EXPECT_FALSE(Shown("captionDetail"));
    EXPECT_FALSE(Shown("solvedBox"));
}

// ---- one screen at a time ----

TEST_F(LevelUITest, show_menu_shows_only_the_screen_asked_for) {
    LevelUIManager& ui = Build(GameModes::Arcade);
    // Each of these is checked after every switch, so a piece left out of a case's list must be
    // hidden, not merely unmentioned.
    const char* pieces[] = {"topOverlay", "bottomOverlay", "pauseMenu", "gameOverMenu",
                            "menuConstants", "revealOverlay", "canvasBackground", "loadingScreen"};
    // The cases run in this order on one screen, so each switch must also clear away what the one
    // before it showed. Main_Main and Unknown have no level screen of their own and leave just
    // menuConstants.
    const struct {
        Menus menu;
        std::vector<std::string> shown;
    } cases[] = {
        {Menus::Level_Pause, {"pauseMenu", "menuConstants", "canvasBackground"}},
        {Menus::Level_Level, {"topOverlay", "bottomOverlay"}},
        {Menus::Level_GameOver, {"gameOverMenu", "menuConstants", "canvasBackground"}},
        {Menus::Level_Reveal, {"revealOverlay"}},
        {Menus::Main_Main, {"menuConstants"}},
        {Menus::Unknown, {"menuConstants"}},
        {Menus::LoadingScreen, {"loadingScreen"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(MenuName(c.menu));
        // Shown again before every switch, so that the check further down has a banner to see
        // hidden. Without this the check would pass on a banner that was never up.
        ui.ShowTimeUpText();
        ui.ShowMenu(c.menu, Menus::Unknown, false);
        for (const char* piece : pieces) {
            const bool expected = std::find(c.shown.begin(), c.shown.end(), piece) != c.shown.end();
            EXPECT_EQ(Shown(piece), expected) << piece;
        }
        EXPECT_FALSE(Shown("timeUpText"));
        EXPECT_EQ(ui.CurrentMenu(), c.menu);
    }
}

TEST_F(LevelUITest, show_menu_fades_in_only_when_asked) {
    LevelUIManager& ui = Build(GameModes::Casual);
    // Lets the opening fade run first, so that a pending trigger seen below can come only from
    // ShowMenu.
    Seconds(1);
    ASSERT_NE(ui.FadeOverlay(), nullptr);
    auto* animator = ui.FadeOverlay()->gameObject().GetComponent<platform::Animator>();
    ASSERT_NE(animator, nullptr);
    ui.ShowMenu(Menus::Level_Pause, Menus::Unknown, false);
    EXPECT_FALSE(animator->IsTriggerPending("FadeIn"));
    ui.ShowMenu(Menus::Level_Level, Menus::Unknown, true);
    // Read directly after the call, with no frame in between, while the trigger is still waiting
    // for the animator.
    EXPECT_TRUE(animator->IsTriggerPending("FadeIn"));
}

// While the clock runs, a notice would cost the player time: the one that progress cannot be saved
// waits for the pause or game-over menu.
TEST_F(LevelUITest, the_save_failure_notice_waits_for_a_menu_over_the_grid) {
    LevelUIManager& ui = Build(GameModes::Casual);
    // The notice is remembered outside the screen, so one given in an earlier test could keep this
    // one from appearing.
    SaveFailureNotice::Forget();
    {
        // Storage is full only while this object lives. The hint count is written inside the
        // block, so its save fails, and the failure is still on record after the block has ended.
        FullStorage full;
        Player().NoOfHints(4);
    }
    ASSERT_EQ(SaveSystem::UnsavedBecause(), platform::WriteFailure::StorageFull);
    // A whole second of play with the failure already known must bring up no popup; only the
    // switch to the pause menu below releases it.
    Seconds(1);
    EXPECT_FALSE(ui.IsPopupShowing());
    ui.ShowMenu(Menus::Level_Pause, Menus::Unknown, false);
    Frames(1);
    ASSERT_TRUE(ui.IsPopupShowing());
    EXPECT_EQ(dynamic_cast<ConfirmationPopup*>(ui.OpenPopup())->MessageText(), SaveFailureNotice::FULL_MESSAGE);
    // Storage has room again by now, so this write can go through. Together with Forget it keeps
    // the failure and its notice from carrying over into the tests that follow.
    Player().NoOfHints(5);
    SaveFailureNotice::Forget();
}

// ---- the flashing time display ----

TEST_F(LevelUITest, flashing_alternates_every_half_second_and_starts_once) {
    LevelUIManager& ui = Build(GameModes::Arcade);
    platform::Text& timer = *ui.TimeDisplay();
    ui.EnableTimeDisplayFlashing();
    // The second call must change nothing: two tasks toggling the same glow would disturb the
    // sequence read below.
    ui.EnableTimeDisplayFlashing();
    EXPECT_TRUE(ui.IsTimeDisplayFlashing());
    // The glow comes on at once, not after the first interval, which is why the readings below
    // start with 0.
    EXPECT_EQ(timer.GlowPower(), 1);
    // A second task would put its own phase in between; one task keeps a steady half-second beat.
    std::vector<float> seen;
    // Readings fall at 0.5, 1, 1.5 and 2 seconds after the start, one for each toggle.
    for (int step = 0; step < 4; ++step) {
        Seconds(LevelUIManager::FLASH_INTERVAL);
        seen.push_back(timer.GlowPower());
    }
    EXPECT_EQ(seen, (std::vector<float>{0, 1, 0, 1}));

    // The last reading left the glow at 1, so the 0 expected below proves that disabling switches
    // it off instead of leaving it as the last toggle set it.
    ui.DisableTimeDisplayFlashing();
    EXPECT_FALSE(ui.IsTimeDisplayFlashing());
    EXPECT_EQ(timer.GlowPower(), 0);
    Seconds(1.5);
    EXPECT_EQ(timer.GlowPower(), 0);
}

TEST_F(LevelUITest, disabling_without_a_flash_leaves_the_glow_alone) {
    LevelUIManager& ui = Build(GameModes::Arcade);
    // A value that flashing never sets. If disabling wrote 0 or 1 without a running flash, it
    // would show here.
    ui.TimeDisplay()->GlowPower(0.7f);
    ui.DisableTimeDisplayFlashing();
    EXPECT_FLOAT_EQ(ui.TimeDisplay()->GlowPower(), 0.7f);
}

// ---- buttons ----

// Every play-screen button speaks before it acts; the clear-marking button with the pin sound.
TEST_F(LevelUITest, play_buttons_play_their_sound_then_run_the_action) {
    // Casual, because Arcade hides the two marking buttons. The play screen is already up after
    // Build, so no ShowMenu is needed before the taps.
    LevelUIManager& ui = Build(GameModes::Casual);
    ui.PauseButton([this] { log.push_back("pause"); })
        .HintsButton([this] { log.push_back("hint"); })
        .ClearMarkingButton([this] { log.push_back("clear"); })
        .ToggleMarkingButton([this] { log.push_back("toggle"); });
    const struct {
        const char* button;
        Log expected;
    } cases[] = {
        {"pauseButton", {"sound:ButtonPress", "pause"}},
        {"hintsButton", {"sound:ButtonPress", "hint"}},
        {"clearMarkingButton", {"sound:MarkerRemoved", "clear"}},
        {"toggleMarkingButton", {"sound:ButtonPress", "toggle"}},
    };
    for (const auto& c : cases) {
        // Cleared for every button, since the comparison is exact: an extra sound, a second call
        // or the wrong order all fail.
        log.clear();
        Tap(Named(c.button));
        EXPECT_EQ(log, c.expected) << c.button;
    }
}

TEST_F(LevelUITest, the_marking_button_flips_its_picture_after_the_action) {
    LevelUIManager& ui = Build(GameModes::Casual);
    LevelBottomOverlay& bottom = *ui.BottomOverlay();
    platform::Image& picture = RequiredComponent<platform::Image>(Named("toggleMarkingButtonIcon"));
    // Starts as the opposite of what the first press should report, so a first action that never
    // ran would fail the check.
    bool activeDuringAction = true;
    ui.ToggleMarkingButton([&] { activeDuringAction = bottom.IsActive(); });
    EXPECT_FALSE(bottom.IsActive());

    // Starting inactive, the first press lets the action see false, then turns marking on and
    // shows "UI/marker". The second lets it see true and ends on "UI/marker_off", and the third
    // repeats the first.
    const char* expected[] = {"UI/marker", "UI/marker_off", "UI/marker"};
    for (int press = 0; press < 3; ++press) {
        const bool before = bottom.IsActive();
        Tap(Named("toggleMarkingButton"));
        EXPECT_EQ(activeDuringAction, before) << press;
        EXPECT_EQ(bottom.IsActive(), !before) << press;
        ASSERT_TRUE(picture.Sprite());
        EXPECT_EQ(picture.Sprite()->path, expected[press]) << press;
    }
}

TEST_F(LevelUITest, menu_buttons_and_the_solution_button_replacing_its_action) {
    LevelUIManager& ui = Build(GameModes::Arcade);
    // SolutionButton is set twice on purpose. The later action has to replace the earlier one, so
    // the log after the tap may hold "solution" but not "first solution".
    ui.QuitButton([this] { log.push_back("quit"); })
        .RestartButton([this] { log.push_back("restart"); })
        .AddHintsButton([this] { log.push_back("add hint"); })
        .ResumeButton([this] { log.push_back("resume"); })
        .SolutionButton([this] { log.push_back("first solution"); })
        .SolutionButton([this] { log.push_back("solution"); })
        .ContinueButton([this] { log.push_back("continue"); });
    // The quit, restart and add-hint buttons belong to menuConstants, which comes up together with
    // the pause menu. The frame after the switch gives the newly shown buttons a layout step
    // before they are tapped.
    ui.ShowMenu(Menus::Level_Pause, Menus::Unknown, false);
    Frames(1);
    for (const char* button : {"quitButton", "restartButton", "addHintButton", "resumeButton"}) Tap(Named(button));
    EXPECT_EQ(log, (Log{"sound:ButtonPress", "quit", "sound:ButtonPress", "restart", "sound:ButtonPress", "add hint",
                        "sound:ButtonPress", "resume"}));

    log.clear();
    ui.ShowMenu(Menus::Level_GameOver, Menus::Unknown, false);
    Frames(1);
    Tap(Named("revealSolutionButton"));
    EXPECT_EQ(log, (Log{"sound:ButtonPress", "solution"}));

    // Nothing offers the continue button yet; it works once shown.
    EXPECT_FALSE(Shown("continueButton"));
    // Showing goes through the game-over menu itself, while hiding further down goes through the
    // manager; both must act on the same button.
    ui.GameOverMenu()->ShowContinueButton();
    Frames(1);
    log.clear();
    Tap(Named("continueButton"));
    EXPECT_EQ(log, (Log{"sound:ButtonPress", "continue"}));
    ui.HideContinueButton();
    EXPECT_FALSE(Shown("continueButton"));
}

TEST_F(LevelUITest, zen_hides_the_restart_button_and_the_others_close_up) {
    LevelUIManager& ui = Build(GameModes::Zen);
    // Hidden before the menu is opened, so the choice has to survive ShowMenu bringing up the row
    // the button sits in.
    ui.HideRestartButton();
    ui.ShowMenu(Menus::Level_Pause, Menus::Unknown, false);
    Frames(2);
    EXPECT_FALSE(Shown("restartButton"));
    EXPECT_TRUE(Shown("quitButton"));
    EXPECT_TRUE(Shown("addHintButton"));
    // The row is centred on what it shows: no gap where the restart button was.
    const float quit = CentreOf(Named("quitButton")).x, hint = CentreOf(Named("addHintButton")).x;
    // The midpoint of the two remaining buttons must fall on the middle of the window, with one
    // unit allowed for rounding.
    EXPECT_NEAR((quit + hint) / 2, WINDOW_W / 2.f, 1);
}

TEST_F(LevelUITest, the_reveal_overlays_reveal_button_hides_itself_before_its_action) {
    LevelUIManager& ui = Build(GameModes::Arcade);
    // True to begin with, so the false expected after the tap shows both that the action ran and
    // that the button had gone by then.
    bool shownDuringAction = true;
    ui.RevealRevealButton([&] { shownDuringAction = Shown("revealButton"); })
        .RevealBackButton([this] { log.push_back("back"); });
    ui.ShowMenu(Menus::Level_Reveal, Menus::Unknown, false);
    Frames(1);
    Tap(Named("revealButton"));
    EXPECT_FALSE(shownDuringAction);
    EXPECT_FALSE(Shown("revealButton"));
    // Drops whatever the reveal tap logged, leaving only the back button's sound and action to
    // compare.
    log.clear();
    Tap(Named("backButton"));
    EXPECT_EQ(log, (Log{"sound:ButtonPress", "back"}));
}

// ---- the back key ----

TEST_F(LevelUITest, the_back_key_does_nothing_until_the_controller_sets_its_action) {
    LevelUIManager& ui = Build(GameModes::Casual);
    // With no action set the key must be harmless: the screen stays on the level and nothing is
    // called.
    BackKey();
    EXPECT_EQ(ui.CurrentMenu(), Menus::Level_Level);
    ui.OnBack([this] { log.push_back("scene back"); });
    BackKey();
    // Just the action is logged. Unlike a tap on a button, the back key on the bare screen plays
    // no sound.
    EXPECT_EQ(log, Log{"scene back"});

    // With a popup open the key is the popup's.
    ConfirmationPopup* popup = ui.SpawnPopup<ConfirmationPopup>();
    ASSERT_NE(popup, nullptr);
    // Yes may have a null action here because it is never pressed. The key is expected to act as
    // No does, sound included.
    popup->Message("Quit?").YesButton("Yes", nullptr).NoButton("No", [this] { log.push_back("no"); });
    popup->Show();
    // Gives the popup time to open before the key arrives. The log is then cleared, so a "scene
    // back" entry would mean that the key had also reached the screen underneath.
    Seconds(0.5);
    log.clear();
    BackKey();
    EXPECT_EQ(log, (Log{"sound:ButtonPress", "no"}));
}

// ---- banner and indicator ----

TEST_F(LevelUITest, the_time_up_banner_pops_out_above_the_grey) {
    LevelUIManager& ui = Build(GameModes::Arcade);
    Seconds(1);
    ui.GrayOut();
    ui.ShowTimeUpText();
    ASSERT_NE(ui.TimeUpText(), nullptr);
    LevelTimeUpText& banner = *ui.TimeUpText();
    EXPECT_TRUE(banner.IsShowing());
    // The animator takes up its clip in a frame, so the clip is read only after one has passed.
    Frames(1);
    EXPECT_EQ(RequiredComponent<platform::Animator>(banner.gameObject()).CurrentClip(), LevelTimeUpText::POP_OUT);
    // Drawn after the fade overlay, so the grey does not dim it.
    EXPECT_GT(banner.gameObject().SiblingIndex(), ui.FadeOverlay()->gameObject().SiblingIndex());
    ui.HideTimeUpText();
    EXPECT_FALSE(banner.IsShowing());
}

TEST_F(LevelUITest, the_add_hint_indicator_pops_up_fades_its_parts_and_goes) {
    LevelUIManager& ui = Build(GameModes::Casual);
    EXPECT_FALSE(Shown("addHintIndicator"));
    ui.ShowAddHintIndicator();
    EXPECT_TRUE(Shown("addHintIndicator"));
    Frames(2);
    for (const char* part : {"iconAnimator", "textAnimator"})
        EXPECT_EQ(RequiredComponent<platform::Animator>(Named(part)).CurrentClip(), LevelAddHintIndicator::FADE_IN_OUT)
            << part;
    // Nothing here hides the indicator: it has to go by itself once its fade is over, and the wait
    // is bounded so that one which stays fails the test.
    EXPECT_TRUE(FramesUntil([this] { return !Shown("addHintIndicator"); }, 3));
    // A second reward shows it again.
    ui.ShowAddHintIndicator();
    EXPECT_TRUE(Shown("addHintIndicator"));
}

// ---- what the grid layout reads ----

// The grid is laid out while the scene is built, before any frame has run its layout step.
TEST_F(LevelUITest, the_layout_measures_are_ready_as_soon_as_the_screen_is_built) {
    // Built by hand rather than through Build, so that this test decides when the first frame
    // runs. BuildLevelScreen takes no mode, so the mode has to be set beforehand.
    Variables().GameMode(GameModes::Casual);
    canvas = &app::BuildLevelScreen();
    LevelUIManager& ui = RequiredComponent<LevelUIManager>(*canvas);
    // Positions and world corners come in window pixels and sizes in canvas units. Dividing the
    // former by this factor lets the two be compared.
    const float scale = platform::Canvas::ScaleFactor();
    const float K = ui.Canvas()->transform().Size().y;
    const float S = ui.SafeArea()->Size().y;
    const float T = ui.TimeDisplay()->transform().Size().y;
    const float B = ui.Bottom()->transform().Size().y;
    EXPECT_FLOAT_EQ(K, platform::Canvas::CanvasSize().y);
    EXPECT_FLOAT_EQ(S, K);  // no notch on the test window
    EXPECT_GT(T, 0);
    EXPECT_GT(B, 0);
    ASSERT_NE(ui.Grid, nullptr);

    // The room the grid gets lies between the bottom bar and the time display, inside the safe area.
    const float gridBottom = ui.Grid->Position().y / scale;
    // K cancels out, which leaves S - T - B - 50 as the grid's height. With S = K = 1000, T = 100
    // and B = 200 that is 1000 - 350 = 650 units above gridBottom.
    const float gridTop = gridBottom + (K - (T + B + 50 + K - S));
    platform::Vec2 bar[4], timer[4];
    ui.Bottom()->transform().WorldCorners(bar);
    ui.TimeDisplay()->transform().WorldCorners(timer);
    // Corner 1 lies on a rectangle's top edge and corner 0 on its bottom edge, with y growing
    // upwards. So the grid must start above the bar and end below the timer.
    EXPECT_GE(gridBottom, bar[1].y / scale);
    EXPECT_LE(gridTop, timer[0].y / scale);
    // These two share the top of the screen with the timer and could reach lower than it does, so
    // the grid has to clear them as well.
    for (const char* top : {"pauseButton", "scoreBox"}) {
        platform::Vec2 c[4];
        Named(top).transform().WorldCorners(c);
        EXPECT_LE(gridTop, c[0].y / scale) << top;
    }
    // Nothing moves once the layout step has run.
    Frames(1);
    // Compares against the value taken before any frame had run. A difference would mean the grid
    // had been laid out from measures that were not final.
    EXPECT_FLOAT_EQ(ui.Grid->Position().y / scale, gridBottom);
    EXPECT_EQ(ui.TimerBox(), &Named("timerBox"));
    EXPECT_EQ(ui.Bottom(), &Named("bottomOverlayObject"));
}

}  // namespace
}  // namespace levelscreen_test
