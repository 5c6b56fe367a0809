// Arcade on the real level screen and the real puzzle packs: puzzles are solved by tapping the solver's
// cells at their window pixels, popups are answered by tapping their buttons, and game time runs one
// fixed frame at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/Inspector.h"
#include "app/templates/CommonTemplates.h"
#include "app/templates/LevelTemplates.h"
#include "app/templates/PuzzleTemplates.h"
#include "core/Cell.h"
#include "core/ExtensionMethods.h"
#include "core/GameGrid.h"
#include "core/LevelService.h"
#include "core/LineDrawer.h"
#include "core/MovementController.h"
#include "core/Row.h"
#include "core/TarvexUtils.h"
#include "data/Colors.h"
#include "data/MetadataLoader.h"
#include "levelscreen/ArcadeContinuePopup.h"
#include "levelscreen/LevelGameOverMenu.h"
#include "levelscreen/LevelTimeUpText.h"
#include "levelscreen/LevelUIManager.h"
#include "modes/ArcadeMode.h"
#include "platform/Advertising.h"
#include "platform/AppServices.h"
#include "platform/Camera.h"
#include "platform/FrameLoop.h"
#include "platform/Motion.h"
#include "platform/Resources.h"
#include "platform/Storage.h"
#include "platform/UI.h"
#include "platform/engine/InputState.h"
#include "platform/engine/LayoutSystem.h"
#include "platform/engine/World.h"
#include "services/AdMobManager.h"
#include "services/FloatingText.h"
#include "services/FloatingTextUI.h"
#include "services/S.h"
#include "services/VariableManager.h"

#include "GameTest.h"

using platform::GameObject;
using platform::engine::InputState;
using platform::engine::World;

namespace {

constexpr int WINDOW_W = 540, WINDOW_H = 960;
constexpr float FRAME = platform::Time::FIXED_STEP;
// A camera glide of one second, with room for the last step.
constexpr int GLIDE_FRAMES = 70;

void Frames(int n) {
    for (int i = 0; i < n; ++i) World::Get().RunFrame(FRAME, false);
}

template <class T>
std::vector<T*> AllParts() {
    std::vector<T*> found;
    for (GameObject* root : World::Get().Roots())
        if (!root->Destroyed()) root->GetComponentsInChildren<T>(found, false);
    return found;
}

// The texts of every floating text of that kind still on screen.
template <class T>
std::vector<std::string> FloatingTexts() {
    std::vector<std::string> texts;
    for (T* t : AllParts<T>())
        if (t->TextUi()) texts.push_back(t->TextUi()->Content());
    return texts;
}

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    for (const std::string& t : texts)
        if (t == text) return true;
    return false;
}

bool SameColor(platform::Color a, platform::Color b) {
    return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f;
}

class ArcadeTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartEngine("arcade"));
        app::RegisterCommonTemplates();
        app::RegisterPuzzleTemplates();
        app::RegisterLevelTemplates();
        platform::Random::Seed(7);
        _logSink = platform::SetLogSink([this](const std::string& line) { log.push_back(line); });
        ASSERT_NO_FATAL_FAILURE(StartManagers());
        Frames(1);
        S::VariableManager()->GameMode(GameModes::Arcade);

        // The Level scene's own order: the camera with its mover, the screen, then the mode.
        GameObject& cameraObject = GameObject::Create("Main Camera");
        camera = &cameraObject.AddComponent<platform::Camera>();
        cameraObject.AddComponent<models::MovementController>();
        screen = app::BuildLevelScreen().GetComponent<LevelUIManager>();
        ASSERT_NE(screen, nullptr);
        Frames(1);
        mode = &GameObject::Create("GameMode").AddComponent<ArcadeMode>();
        mode->LevelUIManager(*screen).LevelService(levels);
        mode->Init();
        mode->GameState(GameStates::PLAYING);
        Frames(30);
    }
    void TearDown() override {
        GameTest::TearDown();
        platform::SetLogSink(_logSink);
    }

    Cell& At(int row, int col) {
        return *(*(*mode->CurrentGrid())[static_cast<std::size_t>(row)])[static_cast<std::size_t>(col)];
    }

    void TapAt(platform::Vec2 pixel) {
        InputState::Get().PointerDown(pixel);
        InputState::Get().TouchCount(1);
        Frames(1);
        InputState::Get().PointerUp(pixel);
        InputState::Get().TouchCount(0);
        Frames(1);
    }
    void Tap(Cell& cell) { TapAt(camera->WorldToScreenPoint(cell.transform().Position())); }
    void Tap(platform::Component* part) {
        ASSERT_NE(part, nullptr);
        auto rect = app::WindowRectOf(part->gameObject());
        ASSERT_TRUE(rect.has_value());
        TapAt(rect->Center());
    }

    // Taps the solver's cells of the current puzzle; the top-row cell clears it. Leaves the camera
    // gliding.
    void SolveByTapping() {
        std::vector<Cell*> solution = TarvexUtils::GetPath(*mode->CurrentGrid());
        ASSERT_GE(solution.size(), 3u) << "the puzzle has no solution";
        for (std::size_t i = 1; i + 1 < solution.size(); ++i) Tap(*solution[i]);
    }
    // Solves n puzzles, each up to the camera's arrival over the next.
    void Clear(int n) {
        for (int i = 0; i < n; ++i) {
            SolveByTapping();
            Frames(GLIDE_FRAMES);
            ASSERT_EQ(mode->GameState(), GameStates::PLAYING) << "after clear " << i + 1;
        }
    }
    // Runs the countdown out in the next frame.
    void RunOutOfTime() {
        mode->ChangeTime(-mode->TimeRemaining());
        Frames(1);
    }
    std::string TimeText() { return screen->TimeDisplay()->Content(); }

    LevelService levels;
    platform::Camera* camera = nullptr;
    LevelUIManager* screen = nullptr;
    ArcadeMode* mode = nullptr;
    std::vector<std::string> log;
    platform::LogSink _logSink;
};

TEST_F(ArcadeTest, starts_a_thirty_second_countdown_on_a_three_by_three) {
    EXPECT_EQ(mode->CurrentLevel().Rows(), 3);
    EXPECT_EQ(mode->CurrentLevel().Cols(), 3);
    EXPECT_EQ(mode->Score(), 0);
    EXPECT_EQ(mode->TimeAdded(), 5);
    EXPECT_EQ(mode->ContinueBonusTime(), 25);
    EXPECT_NEAR(mode->TimeRemaining(), 30 - 30 * FRAME, 1e-3);
    EXPECT_EQ(TimeText(), "00:30");  // the countdown's seconds are rounded up
    EXPECT_NE(mode->CameraMovementController(), nullptr);
    EXPECT_TRUE(mode->ShowQuitPopup());
    EXPECT_TRUE(mode->ShowRestartPopup());
    EXPECT_EQ(mode->QuitPopupMessage(), "<color=#EB3B5A><b>A game is ongoing.</b></color>\nQuit anyway?");
    EXPECT_EQ(mode->RestartPopupMessage(), "<color=#EB3B5A><b>A game is ongoing.</b></color>\nRestart anyway?");
}

// The "+5s" of a clear shows in the top strip between the pause button and the time display, all the
// way through its rise: never over the puzzle, which glides under the strip meanwhile.
TEST_F(ArcadeTest, the_time_granted_shows_in_the_top_strip_beside_the_time_display) {
    SolveByTapping();
    FloatingTextUI* granted = nullptr;
    for (FloatingTextUI* t : AllParts<FloatingTextUI>())
        if (t->TextUi() && t->TextUi()->Content() == "+5s") granted = t;
    ASSERT_NE(granted, nullptr);
    const auto pause = app::WindowRectOf(screen->TopOverlay()->PauseButtonUi()->gameObject());
    const auto timer = app::WindowRectOf(*screen->TimerBox());
    ASSERT_TRUE(pause && timer);
    const float halfLine = granted->TextUi()->FontSize() * platform::Canvas::ScaleFactor() / 2;
    for (int frame = 0; frame < 60; frame += 6) {
        const auto text = app::WindowRectOf(granted->TextUi()->gameObject());
        ASSERT_TRUE(text.has_value());
        const platform::Vec2 middle = text->Center();
        EXPECT_GT(middle.x, pause->XMax()) << "frame " << frame;
        EXPECT_LT(middle.x, timer->x) << "frame " << frame;
        EXPECT_GT(middle.y - halfLine, timer->y - 1) << "frame " << frame;
        EXPECT_LT(middle.y + halfLine, timer->YMax() + 1) << "frame " << frame << ": the text reaches below the strip";
        Frames(6);
    }
}

// Every size twice from 3x3 to 8x7, then 8x8 for good; each clear grants the seconds of its own size,
// and the score counts the clears.
TEST_F(ArcadeTest, grids_grow_every_two_clears_and_each_clear_grants_its_sizes_time) {
    struct Size {
        int rows, cols, seconds;
    };
    const std::vector<Size> steps = {{3, 3, 5},  {3, 4, 6},  {4, 3, 7},  {4, 4, 8},  {4, 5, 9},  {5, 4, 10},
                                     {5, 5, 11}, {5, 6, 12}, {6, 5, 13}, {6, 6, 14}, {6, 7, 15}, {7, 6, 16},
                                     {7, 7, 17}, {7, 8, 18}, {8, 7, 19}, {8, 8, 20}};
    for (int puzzle = 1; puzzle <= 33; ++puzzle) {
        const Size& want = steps[std::min<std::size_t>(static_cast<std::size_t>(puzzle - 1) / 2, steps.size() - 1)];
        ASSERT_EQ(mode->CurrentLevel().Rows(), want.rows) << "puzzle " << puzzle;
        ASSERT_EQ(mode->CurrentLevel().Cols(), want.cols) << "puzzle " << puzzle;
        const float before = mode->TimeRemaining();
        SolveByTapping();
        ASSERT_EQ(mode->GameState(), GameStates::NOT_PLAYING) << "puzzle " << puzzle;
        EXPECT_EQ(mode->Score(), puzzle);
        EXPECT_EQ(screen->ScoreDisplay()->Content(), std::to_string(puzzle));
        const std::string granted = "+" + std::to_string(want.seconds) + "s";
        EXPECT_TRUE(Contains(FloatingTexts<FloatingTextUI>(), granted)) << "puzzle " << puzzle << " wants " << granted;
        // The taps before the clearing one ran the clock a little.
        EXPECT_NEAR(mode->TimeRemaining(), before + static_cast<float>(want.seconds), 0.5f) << "puzzle " << puzzle;
        Frames(GLIDE_FRAMES);
    }
    EXPECT_EQ(mode->TimeAdded(), 20);
    EXPECT_EQ(mode->ContinueBonusTime(), 40);
}

// The next puzzle waits one screen above; the camera glides there in a second while the clock stands
// still, the old end node is joined to the new start node, and on arrival the old puzzle is gone.
TEST_F(ArcadeTest, clear_glides_the_camera_one_screen_up_with_the_clock_stopped) {
    const float H = ExtensionMethods::Height(*camera);
    const platform::Vec3 cameraBefore = camera->transform().Position();
    models::GameGrid* first = mode->CurrentGrid();
    ASSERT_NE(first, nullptr);
    const platform::Vec3 firstAt = first->transform().Position();
    Cell* oldEnd = first->EndNode();
    SolveByTapping();

    ASSERT_EQ(mode->Grids().size(), 2u);
    models::GameGrid* second = mode->Grids()[1];
    EXPECT_NEAR(second->transform().Position().y, firstAt.y + H, 1e-4);
    const float frozen = mode->TimeRemaining();
    Frames(30);
    EXPECT_EQ(mode->GameState(), GameStates::NOT_PLAYING);
    EXPECT_FLOAT_EQ(mode->TimeRemaining(), frozen);
    EXPECT_GT(camera->transform().Position().y, cameraBefore.y + 0.2f * H);
    EXPECT_LT(camera->transform().Position().y, cameraBefore.y + H);
    // Both segments (into the old end node, then up to the new start node) are drawn by now.
    ASSERT_GE(mode->CurrentPath().size(), 2u);
    EXPECT_EQ(mode->CurrentPath()[mode->CurrentPath().size() - 2], oldEnd);
    EXPECT_EQ(mode->CurrentPath().back(), second->StartNode());

    Frames(GLIDE_FRAMES - 30);
    EXPECT_EQ(mode->GameState(), GameStates::PLAYING);
    EXPECT_NEAR(camera->transform().Position().y, cameraBefore.y + H, 0.01f * H);
    ASSERT_EQ(mode->Grids().size(), 1u);
    EXPECT_EQ(mode->CurrentGrid(), second);
    EXPECT_EQ(mode->Levels().size(), 1u);
    ASSERT_EQ(mode->CurrentPath().size(), 1u);
    EXPECT_EQ(mode->CurrentPath().front(), second->StartNode());
    ASSERT_NE(mode->PathLineDrawer(), nullptr);
    EXPECT_EQ(mode->PathLineDrawer()->Count(), 1);
    EXPECT_EQ(mode->ShapeFields().size(), 1u);
    Frames(10);
    EXPECT_LT(mode->TimeRemaining(), frozen);

    // The new puzzle plays: its first row follows the start node.
    Tap(At(1, 0));
    EXPECT_EQ(mode->CurrentPath().size(), 2u);
}

// A cut costs two seconds a cell, shown at once and floating over the pressed cell, with a vibration.
TEST_F(ArcadeTest, cutting_the_path_costs_two_seconds_a_cell) {
    struct Case {
        const char* name;
        int pathCells;  // cells above the start node before the cut
        int rowTapped;
        bool tapOnPath;
        int seconds;
    };
    const std::vector<Case> cases = {
        {"back to a path cell keeps it", 2, 1, true, -2},
        {"another cell of the first row", 2, 1, false, -4},
        {"three cells on a four-row grid", 3, 1, false, -6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Four rows first come with the fifth puzzle.
        while (mode->CurrentLevel().Rows() < c.pathCells + 1) Clear(1);
        std::vector<Cell*> solution = TarvexUtils::GetPath(*mode->CurrentGrid());
        for (int i = 1; i <= c.pathCells; ++i) Tap(*solution[static_cast<std::size_t>(i)]);
        ASSERT_EQ(mode->CurrentPath().size(), static_cast<std::size_t>(c.pathCells + 1));
        Cell* onPath = solution[static_cast<std::size_t>(c.rowTapped)];
        Cell& tapped = c.tapOnPath ? *onPath : At(c.rowTapped, onPath->Col() == 0 ? 1 : 0);

        log.clear();
        const float before = mode->TimeRemaining();
        InputState::Get().PointerDown(camera->WorldToScreenPoint(tapped.transform().Position()));
        Frames(1);
        EXPECT_NEAR(mode->TimeRemaining(), before - FRAME + static_cast<float>(c.seconds), 1e-3);
        EXPECT_EQ(TimeText(), TarvexUtils::FormatTime(std::ceil(mode->TimeRemaining())));
        EXPECT_TRUE(Contains(FloatingTexts<FloatingText>(), std::to_string(c.seconds) + "s"));
        EXPECT_TRUE(Contains(log, "Vibrate"));
        InputState::Get().PointerUp(camera->WorldToScreenPoint(tapped.transform().Position()));
        Frames(1);
        EXPECT_EQ(mode->CurrentPath().back(), &tapped);
        EXPECT_EQ(mode->CurrentPath().size(), static_cast<std::size_t>(c.rowTapped + 1));
        // Back to the start node for the next case: a sideways move is free.
        if (c.rowTapped == 1) Tap(At(1, 0));
    }
}

TEST_F(ArcadeTest, a_penalty_never_takes_the_countdown_below_zero) {
    std::vector<Cell*> solution = TarvexUtils::GetPath(*mode->CurrentGrid());
    ASSERT_GE(solution.size(), 3u);
    Tap(*solution[1]);
    Tap(*solution[2]);
    mode->ChangeTime(1 - mode->TimeRemaining());
    Tap(At(1, solution[1]->Col() == 0 ? 1 : 0));
    EXPECT_EQ(mode->TimeRemaining(), 0);
    EXPECT_EQ(TimeText(), "00:00");
    EXPECT_EQ(mode->GameState(), GameStates::NOT_PLAYING);
}

// White above ten seconds, red from ten, flashing from five (keeping the red).
TEST_F(ArcadeTest, the_countdown_turns_red_then_flashes) {
    struct Case {
        float seconds;
        bool red;
        bool flashing;
    };
    const std::vector<Case> cases = {{10.5f, false, false}, {10, true, false}, {5.01f, true, false},
                                     {5, true, true},       {0.5f, true, true}, {11, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        mode->ChangeTime(c.seconds - mode->TimeRemaining());
        ASSERT_EQ(mode->TimeRemaining(), c.seconds);
        mode->ChangeTimeColor();
        EXPECT_EQ(SameColor(screen->TimeDisplay()->Tint(), ArcadeMode::TEXT_RED), c.red);
        if (!c.red) {
            EXPECT_TRUE(SameColor(screen->TimeDisplay()->Tint(), Colors::WHITE));
        }
        EXPECT_EQ(screen->IsTimeDisplayFlashing(), c.flashing);
    }
}

TEST_F(ArcadeTest, the_running_clock_colours_the_display_on_its_own) {
    mode->ChangeTime(10.1f - mode->TimeRemaining());
    Frames(1);
    EXPECT_TRUE(SameColor(screen->TimeDisplay()->Tint(), Colors::WHITE));
    Frames(10);
    EXPECT_TRUE(SameColor(screen->TimeDisplay()->Tint(), ArcadeMode::TEXT_RED));
    EXPECT_FALSE(screen->IsTimeDisplayFlashing());
    Frames(60 * 5);
    EXPECT_TRUE(screen->IsTimeDisplayFlashing());
    EXPECT_EQ(TimeText(), "00:05");
}

// Below five points the game ends a second after the time-up banner, the menu announces a record, and
// the record is stored afterwards; quitting then needs no question.
TEST_F(ArcadeTest, time_up_below_five_points_ends_the_game_after_a_second) {
    Clear(4);
    RunOutOfTime();
    EXPECT_EQ(mode->GameState(), GameStates::NOT_PLAYING);
    ASSERT_NE(screen->TimeUpText(), nullptr);
    EXPECT_TRUE(screen->TimeUpText()->IsShowing());
    EXPECT_EQ(TimeText(), "00:00");
    Frames(55);
    EXPECT_FALSE(mode->Ended());
    EXPECT_NE(screen->CurrentMenu(), Menus::Level_GameOver);
    Frames(10);
    EXPECT_TRUE(mode->Ended());
    EXPECT_EQ(screen->OpenPopup(), nullptr);
    EXPECT_EQ(screen->CurrentMenu(), Menus::Level_GameOver);
    EXPECT_FALSE(screen->TimeUpText()->IsShowing());
    EXPECT_FALSE(screen->IsTimeDisplayFlashing());
    LevelGameOverMenu* menu = screen->GameOverMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->CurrentScore()->Content(), "4");
    EXPECT_EQ(menu->HighScoreText()->Content(), LevelGameOverMenu::NEW_HIGHSCORE);
    EXPECT_EQ(S::VariableManager()->PlayerData().ArcadeHighscore(), 4);
    EXPECT_FALSE(mode->ShowQuitPopup());
    EXPECT_FALSE(mode->ShowRestartPopup());
    EXPECT_EQ(mode->QuitPopupMessage(), "Return to the main menu?");
    // The game stays over: no clock, no second time-up.
    Frames(120);
    EXPECT_EQ(mode->GameState(), GameStates::NOT_PLAYING);
    EXPECT_EQ(screen->CurrentMenu(), Menus::Level_GameOver);
}

TEST_F(ArcadeTest, a_game_below_the_record_leaves_it_standing) {
    S::VariableManager()->PlayerData().ArcadeHighscore(10);
    Clear(1);
    RunOutOfTime();
    Frames(65);
    ASSERT_TRUE(mode->Ended());
    LevelGameOverMenu* menu = screen->GameOverMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->HighScoreText()->Content(), LevelGameOverMenu::HIGHSCORE);
    EXPECT_EQ(menu->HighScore()->Content(), "10");
    EXPECT_EQ(S::VariableManager()->PlayerData().ArcadeHighscore(), 10);
}

// At five points the second chance comes half a second after time-up, once; the advert's reward
// resumes the game with the bonus, and the next time-up ends it.
TEST_F(ArcadeTest, five_points_earn_one_second_chance) {
    Clear(5);
    EXPECT_EQ(mode->TimeAdded(), 7);
    RunOutOfTime();
    Frames(25);
    EXPECT_EQ(screen->OpenPopup(), nullptr);
    Frames(10);
    auto* popup = dynamic_cast<ArcadeContinuePopup*>(screen->OpenPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(mode->CanContinue());
    EXPECT_EQ(popup->MessageText(), "Second chance!\nWatch an ad to\n<color=green><b>Continue with +27s</b></color>?");
    EXPECT_EQ(popup->ButtonLabels(), (std::vector<std::string>{"Continue", "No"}));
    Frames(30);
    ASSERT_TRUE(popup->YesButtonUi()->Interactable());

    Tap(popup->YesButtonUi());
    for (int i = 0; i < 600 && mode->GameState() != GameStates::PLAYING; ++i) Frames(1);
    ASSERT_EQ(mode->GameState(), GameStates::PLAYING);
    EXPECT_NEAR(mode->TimeRemaining(), 27, 0.1f);
    EXPECT_TRUE(Contains(FloatingTexts<FloatingTextUI>(), "+27s"));
    EXPECT_FALSE(screen->TimeUpText()->IsShowing());
    EXPECT_EQ(screen->CurrentMenu(), Menus::Level_Level);
    Frames(60);
    EXPECT_EQ(screen->OpenPopup(), nullptr);
    EXPECT_FALSE(mode->Ended());

    // The clock runs on; the next time-up is the end.
    RunOutOfTime();
    Frames(65);
    EXPECT_EQ(screen->OpenPopup(), nullptr);
    EXPECT_TRUE(mode->Ended());
    EXPECT_EQ(S::VariableManager()->PlayerData().ArcadeHighscore(), 5);
}

// Closing the advert before its end keeps the offer: grey until the next advert has loaded, then the
// same button again, and the reward of a watched one is taken once.
TEST_F(ArcadeTest, an_advert_closed_early_leaves_the_second_chance_standing) {
    Clear(5);
    RunOutOfTime();
    Frames(65);
    auto* popup = dynamic_cast<ArcadeContinuePopup*>(screen->OpenPopup());
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->YesButtonUi()->Interactable());
    Tap(popup->YesButtonUi());
    ASSERT_EQ(platform::ads::ShowingAdKind(), "Rewarded");
    EXPECT_FALSE(popup->YesButtonUi()->Interactable());
    S::AdManager()->RewardedAdObject()->Closed(false);
    Frames(2);
    EXPECT_EQ(screen->OpenPopup(), popup);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_FALSE(popup->YesButtonUi()->Interactable());
    EXPECT_EQ(mode->GameState(), GameStates::NOT_PLAYING);
    Frames(60);  // the next advert loads
    ASSERT_TRUE(popup->YesButtonUi()->Interactable());

    Tap(popup->YesButtonUi());
    for (int i = 0; i < 600 && mode->GameState() != GameStates::PLAYING; ++i) Frames(1);
    ASSERT_EQ(mode->GameState(), GameStates::PLAYING);
    EXPECT_NEAR(mode->TimeRemaining(), 27, 0.1f);
    EXPECT_FALSE(mode->Ended());
}

// A pause between time-up and what follows it holds the game-over menu back until the player resumes.
TEST_F(ArcadeTest, time_up_waits_for_the_player_to_come_back_from_a_pause) {
    Clear(1);
    RunOutOfTime();
    Frames(5);
    mode->Paused(true);
    Frames(180);
    EXPECT_FALSE(mode->Ended());
    EXPECT_NE(screen->CurrentMenu(), Menus::Level_GameOver);
    mode->Paused(false);
    Frames(65);
    EXPECT_TRUE(mode->Ended());
    EXPECT_EQ(screen->CurrentMenu(), Menus::Level_GameOver);
}

TEST_F(ArcadeTest, refusing_the_second_chance_ends_the_game) {
    S::VariableManager()->PlayerData().AdsEnabled(false);
    Clear(5);
    RunOutOfTime();
    Frames(35);
    auto* popup = dynamic_cast<ArcadeContinuePopup*>(screen->OpenPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->MessageText(), "Second chance!\n<color=green><b>Continue with +27s</b></color>?");
    Tap(popup->NoButtonUi());
    Frames(30);
    EXPECT_TRUE(mode->Ended());
    EXPECT_EQ(screen->CurrentMenu(), Menus::Level_GameOver);
    EXPECT_EQ(S::VariableManager()->PlayerData().ArcadeHighscore(), 5);
}

TEST_F(ArcadeTest, quitting_during_a_game_records_the_score) {
    Clear(2);
    mode->Quit();
    EXPECT_EQ(S::VariableManager()->PlayerData().ArcadeHighscore(), 2);
    EXPECT_EQ(S::VariableManager()->Menu(), Menus::Main_Main);
}

}  // namespace

namespace {

// ---- reduced motion ----

struct ClearWatch {
    int framesToPlay = 0;               // frames from the clearing tap until play resumes
    std::vector<float> cameraHeights;   // the camera's height after each of those frames
};

}  // namespace

class ReducedMotionArcadeTest : public ArcadeTest {
protected:
    void TearDown() override {
        platform::SystemPrefersReducedMotion(false);
        ArcadeTest::TearDown();
    }
    // Solves the current puzzle and follows the camera frame by frame until play resumes.
    ClearWatch ClearAndWatch() {
        ClearWatch watch;
        SolveByTapping();
        while (mode->GameState() != GameStates::PLAYING && watch.framesToPlay < 3 * GLIDE_FRAMES) {
            Frames(1);
            ++watch.framesToPlay;
            watch.cameraHeights.push_back(camera->transform().Position().y);
        }
        return watch;
    }
};

// With reduced motion the camera cuts to the next puzzle in the clearing frame, and play resumes
// exactly when it does after the glide.
TEST_F(ReducedMotionArcadeTest, the_camera_cuts_to_the_next_puzzle_and_play_resumes_on_time) {
    const float H = ExtensionMethods::Height(*camera);
    const float start = camera->transform().Position().y;
    const ClearWatch glide = ClearAndWatch();
    ASSERT_EQ(mode->GameState(), GameStates::PLAYING);
    ASSERT_GE(glide.cameraHeights.size(), 3u);
    EXPECT_LT(glide.cameraHeights.front(), start + 0.5f * H);  // the glide takes its time

    S::VariableManager()->PlayerData().ReducedMotion(true);
    const float before = camera->transform().Position().y;
    const ClearWatch cut = ClearAndWatch();
    ASSERT_EQ(mode->GameState(), GameStates::PLAYING);
    EXPECT_EQ(cut.framesToPlay, glide.framesToPlay);
    for (float y : cut.cameraHeights) EXPECT_NEAR(y, before + H, 1e-4f);
}

// The player's choice holds over the device's wish; until they choose, the wish decides.
TEST_F(ReducedMotionArcadeTest, the_device_wish_decides_until_the_player_chooses) {
    struct Case {
        const char* what;
        bool devicePrefers;
        std::optional<bool> chosen;
        bool reduced;
    };
    const Case cases[] = {
        {"no wish, no choice", false, std::nullopt, false},
        {"the device asks for less motion", true, std::nullopt, true},
        {"the player turned it off", true, false, false},
        {"the player turned it on", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        models::PlayerData& player = S::VariableManager()->PlayerData();
        player = models::PlayerData();
        if (c.chosen) player.ReducedMotion(*c.chosen);
        platform::SystemPrefersReducedMotion(c.devicePrefers);
        EXPECT_EQ(platform::ReducedMotion(), c.reduced);
    }
}

// The start node's spin and a penalty's floating text hold still (the text only fades), and a step
// shows no flare.
TEST_F(ReducedMotionArcadeTest, the_start_node_and_a_penalty_text_hold_still) {
    S::VariableManager()->PlayerData().ReducedMotion(true);
    Cell* startNode = mode->CurrentGrid()->StartNode();
    ASSERT_NE(startNode, nullptr);
    ASSERT_NE(startNode->Visuals().pictureAnimator, nullptr);
    EXPECT_TRUE(startNode->Visuals().pictureAnimator->IsPlaying());
    const platform::Transform& node = startNode->Visuals().picture->transform();
    Frames(1);  // the spin under way turns to its rest angle once
    const float angle = node.LocalRotation();
    Frames(20);
    EXPECT_EQ(node.LocalRotation(), angle);

    std::vector<Cell*> solution = TarvexUtils::GetPath(*mode->CurrentGrid());
    Tap(*solution[1]);
    ASSERT_NE(solution[1]->Visuals().coreAnimator, nullptr);
    EXPECT_FALSE(solution[1]->Visuals().coreAnimator->IsPlaying()) << "a step shows no flare";
    Tap(*solution[2]);
    Tap(At(1, solution[1]->Col() == 0 ? 1 : 0));  // a cut: "-4s" floats over the cell
    std::vector<FloatingText*> texts = AllParts<FloatingText>();
    ASSERT_EQ(texts.size(), 1u);
    platform::Text* text = texts.front()->TextUi();
    ASSERT_NE(text, nullptr);
    const auto placeOf = [text] {
        const platform::Transform& t = text->transform();
        return std::vector<float>{t.AnchoredPosition().x, t.AnchoredPosition().y, t.LocalScale().x,
                                  t.Parent()->AnchoredPosition().x, t.Parent()->AnchoredPosition().y};
    };
    const std::vector<float> first = placeOf();
    const float alpha = text->Tint().a;
    for (int i = 0; i < 40 && !AllParts<FloatingText>().empty(); ++i) {
        Frames(1);
        if (!AllParts<FloatingText>().empty()) {
            EXPECT_EQ(placeOf(), first) << "frame " << i;
        }
    }
    EXPECT_TRUE(AllParts<FloatingText>().empty() || text->Tint().a < alpha);
}
