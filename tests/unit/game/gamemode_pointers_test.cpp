// Move pointers on the half-second beat they share with hint marks: which cells get them, when they
// appear, what a hint keeps, modes without pointers, and clearing the pins.
#include <cmath>
#include <string>
#include <vector>

#include "TestMode.h"
#include "core/vocabulary/Constants.h"
#include "data/Colors.h"
#include "platform/FrameLoop.h"

using namespace testmode;

namespace {

// GB GE GA is the way up; RA leads only to RD.
const std::vector<std::string> THREE_ROWS = {"RA GB", "RD GE", "YF GA"};

class PointerTest : public ModeTest {
protected:
    static std::vector<bool> Shown(TestMode& mode, int row) {
        std::vector<bool> shown;
        for (Cell* cell : *(*mode.CurrentGrid())[static_cast<std::size_t>(row)]) shown.push_back(cell->IsPointerShown());
        return shown;
    }
    // Runs frames until the cell's pointer shows; the game time then, or -1.
    static double UntilShown(Cell& cell, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (cell.IsPointerShown()) return platform::Time::Now();
            Frames(1);
        }
        return cell.IsPointerShown() ? platform::Time::Now() : -1;
    }
    // The hint mark's colour; its opacity belongs to the appearing animation.
    // The hint's own mark is up, in yellow, and the move pointer's chevron is not.
    static bool IsHintYellow(Cell& cell) {
        const Cell::Parts& parts = cell.Visuals();
        const platform::Color c = parts.hintRenderer->Tint();
        return parts.hintMark->ActiveSelf() && !parts.pointerMark->ActiveSelf() && c.r == Colors::HINT_YELLOW.r &&
               c.g == Colors::HINT_YELLOW.g && c.b == Colors::HINT_YELLOW.b;
    }
    // Whole beats after the first one, within a frame.
    static bool OnTheBeat(double at, double firstBeat) {
        const double beats = (at - firstBeat) / GameModeManager::POINTER_BEAT;
        return std::abs(beats - std::round(beats)) * GameModeManager::POINTER_BEAT < 1.5 * platform::Time::FIXED_STEP;
    }
};

TEST_F(PointerTest, the_start_node_alone_points_at_every_cell_of_row_one_as_soon_as_it_lights) {
    TestMode& mode = NewMode({MakeLevel(THREE_ROWS)});
    const double started = platform::Time::Now();
    mode.Init();
    mode.GameState(GameStates::PLAYING);
    EXPECT_EQ(Shown(mode, 1), (std::vector<bool>{false, false}));
    // The first beat runs when the first pointers are wanted: when the start node's segment arrives.
    const double first = UntilShown(At(mode, 1, 0), 30);
    ASSERT_GT(first, 0);
    EXPECT_NEAR(first - started, Constants::LINE_ANIMATION_TIME, 2 * platform::Time::FIXED_STEP);
    EXPECT_EQ(Shown(mode, 1), (std::vector<bool>{true, true}));
}

TEST_F(PointerTest, later_pointers_wait_for_the_beat_and_skip_forbidden_cells) {
    TestMode& mode = NewMode({MakeLevel(THREE_ROWS)});
    mode.Init();
    mode.GameState(GameStates::PLAYING);
    const double firstBeat = UntilShown(At(mode, 1, 0), 30);
    ASSERT_GT(firstBeat, 0);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        Frames(7 + 5 * k);  // presses at different points between beats
        const double pressed = platform::Time::Now();
        mode.OnCellPress(At(mode, 1, 1));
        // Taken away while the segment grows.
        EXPECT_EQ(Shown(mode, 1), (std::vector<bool>{false, false}));
        const double shown = UntilShown(At(mode, 2, 1), 60);
        ASSERT_GT(shown, 0);
        EXPECT_TRUE(OnTheBeat(shown, firstBeat)) << shown - firstBeat;
        EXPECT_GE(shown, pressed + Constants::LINE_ANIMATION_TIME - 1e-6);
        EXPECT_LT(shown, pressed + Constants::LINE_ANIMATION_TIME + GameModeManager::POINTER_BEAT + 2 * platform::Time::FIXED_STEP);
        EXPECT_EQ(Shown(mode, 2), (std::vector<bool>{false, true}));
        mode.OnCellPress(At(mode, 0, 0));
        Frames(31);
    }
}

// The queue keeps the appearance of a cell the player has moved away from; its turn then does nothing.
TEST_F(PointerTest, a_pointer_withdrawn_before_its_beat_never_shows) {
    TestMode& mode = NewMode({MakeLevel(THREE_ROWS)});
    mode.Init();
    mode.GameState(GameStates::PLAYING);
    const double firstBeat = UntilShown(At(mode, 1, 0), 30);
    ASSERT_GT(firstBeat, 0);
    Frames(1);
    mode.OnCellPress(At(mode, 1, 1));
    Frames(13);
    EXPECT_GT(mode.PendingPointerTriggers(), 0u);
    EXPECT_FALSE(At(mode, 2, 1).IsPointerShown());
    mode.OnCellPress(At(mode, 1, 0));
    Frames(13);
    EXPECT_FALSE(At(mode, 2, 0).IsPointerShown());
    Frames(10);
    EXPECT_EQ(Shown(mode, 2), (std::vector<bool>{true, false}));
    EXPECT_EQ(mode.PendingPointerTriggers(), 0u);
}

TEST_F(PointerTest, the_top_row_points_at_the_end_node_and_a_finished_path_at_nothing) {
    TestMode& mode = StartMode({MakeLevel(THREE_ROWS)});
    for (int row = 1; row <= 3; ++row) mode.OnCellPress(At(mode, row, 1));
    Frames(60);
    EXPECT_EQ(mode.levelClears, 1);
    for (int row = 0; row < 5; ++row)
        for (bool shown : Shown(mode, row)) EXPECT_FALSE(shown) << "row " << row;
    // With the end node taken off again, the path's top cell points at it.
    mode.RemoveCells(4, 5);
    Frames(31);
    EXPECT_TRUE(mode.CurrentGrid()->EndNode()->IsPointerShown());
}

TEST_F(PointerTest, a_hint_keeps_its_yellow_mark_through_pointer_updates) {
    TestMode& mode = StartMode({MakeLevel(THREE_ROWS)}, true, true);
    S::VariableManager()->PlayerData().NoOfHints(5);
    mode.UseHint();
    mode.UseHint();
    Frames(31);
    Cell& hint = At(mode, 2, 1);
    ASSERT_TRUE(hint.IsHint());
    ASSERT_TRUE(hint.IsPointerShown());
    for (int press : {1, 0, 1}) {
        mode.OnCellPress(At(mode, press, press ? 1 : 0));
        Frames(40);
        EXPECT_TRUE(hint.IsPointerShown());
        EXPECT_TRUE(IsHintYellow(hint));
        EXPECT_FLOAT_EQ(hint.Visuals().pointer->transform().LocalScale().x, Cell::HINT_SCALE);
    }
}

TEST_F(PointerTest, a_mode_without_pointers_shows_none_but_still_shows_hints) {
    TestMode& mode = StartMode({MakeLevel(THREE_ROWS)}, false, true);
    mode.OnCellPress(At(mode, 1, 1));
    Frames(60);
    for (int row = 1; row <= 2; ++row)
        for (bool shown : Shown(mode, row)) EXPECT_FALSE(shown) << "row " << row;
    // Its wishes are never touched either.
    At(mode, 2, 0).ShowPointer(true);
    mode.HidePointers();
    EXPECT_TRUE(At(mode, 2, 0).WantsPointer());

    S::VariableManager()->PlayerData().NoOfHints(1);
    mode.UseHint();
    Frames(31);
    EXPECT_TRUE(At(mode, 1, 1).IsPointerShown());
    EXPECT_TRUE(IsHintYellow(At(mode, 1, 1)));
}

TEST_F(PointerTest, clearing_the_pins_takes_every_pin_off_and_sounds_once) {
    TestMode& mode = StartMode({MakeLevel(THREE_ROWS)});
    mode.ClearMarking();
    EXPECT_EQ(mode.SoundNames(), std::vector<Sounds>{Sounds::MarkerRemoved});
    mode.ToggleMarking();
    for (int row = 1; row <= 3; ++row) mode.OnCellPress(At(mode, row, row % 2));
    // While play is stopped (a puzzle change), the pins stay: the grid is not the one in play.
    mode.GameState(GameStates::NOT_PLAYING);
    mode.sounds.clear();
    mode.ClearMarking();
    EXPECT_TRUE(mode.SoundNames().empty());
    EXPECT_TRUE(At(mode, 1, 1).IsMarkerActive());
    mode.GameState(GameStates::PLAYING);
    mode.ClearMarking();
    EXPECT_EQ(mode.SoundNames(), std::vector<Sounds>{Sounds::MarkerRemoved});
    for (int row = 1; row <= 3; ++row)
        for (Cell* cell : *(*mode.CurrentGrid())[static_cast<std::size_t>(row)]) {
            EXPECT_FALSE(cell->IsMarkerActive());
            EXPECT_FALSE(cell->Visuals().pin->ActiveSelf());
        }
    // Marking stays on, and the path is untouched.
    EXPECT_TRUE(mode.IsMarking());
    EXPECT_EQ(mode.CurrentPath().size(), 1u);
}

}  // namespace
