// Path building on the real mode base: every branch of a cell press (extend, sideways, cut-back onto
// and beside the path, the start node, ignored presses, refused backtracks), the end of a puzzle, dead
// ends, the cell notes, taps through the press areas, swipes with their guard, and marking mode.
#include <string>
#include <vector>

#include "TestMode.h"
#include "core/Line.h"
#include "platform/engine/InputState.h"

using platform::Vec2;
using platform::engine::InputState;
using namespace testmode;

namespace {

// Three columns, four rows. The green column GB GE GA GG is the way up. RA leads only to RD and BB
// only follows GB; both RD and BB, and YC in row 1, are dead ends.
const std::vector<std::string> FOUR_ROWS = {"RA GB YC", "RD GE BB", "YF GA VC", "GG OD OE"};

class PathTest : public ModeTest {
protected:
    // Presses the cells in order from a path of the start node alone, then forgets what they caused.
    void Build(TestMode& mode, const std::vector<std::pair<int, int>>& cells) {
        mode.RemoveCells(1, static_cast<int>(mode.CurrentPath().size()));
        for (auto [row, col] : cells) mode.OnCellPress(At(mode, row, col));
        mode.penalties.clear();
        mode.stucks.clear();
        mode.sounds.clear();
    }
};

struct PressCase {
    const char* name;
    std::vector<std::pair<int, int>> before;  // the path above the start node
    std::pair<int, int> press;
    std::vector<std::pair<int, int>> after;  // the whole path, start node included
    std::vector<PenaltyCall> penalties;      // clicked given as nullptr: the pressed cell
    std::vector<Sounds> sounds;
    bool allowBacktrack = true;
};

TEST_F(PathTest, every_kind_of_press_moves_the_path_as_the_rule_says) {
    TestMode& mode = StartMode({MakeLevel(FOUR_ROWS)});
    const std::vector<std::pair<int, int>> green = {{1, 1}, {2, 1}, {3, 1}};  // GB GE GA
    const std::vector<PressCase> cases = {
        {"next row, allowed: extends", {{1, 1}}, {2, 1}, {{0, 0}, {1, 1}, {2, 1}}, {}, {Sounds::CellSelected2}},
        {"next row, forbidden: nothing", {{1, 0}}, {2, 1}, {{0, 0}, {1, 0}}, {}, {}},
        {"sideways in row 1: replaces without penalty", {{1, 0}}, {1, 1}, {{0, 0}, {1, 1}}, {}, {Sounds::CellSelected1}},
        {"sideways in row 2: replaces without penalty", {{1, 1}, {2, 1}}, {2, 2}, {{0, 0}, {1, 1}, {2, 2}}, {},
         {Sounds::CellSelected2}},
        {"sideways to a cell the row below forbids: nothing", {{1, 1}, {2, 1}}, {2, 0}, {{0, 0}, {1, 1}, {2, 1}}, {}, {}},
        {"cut back onto the path", green, {1, 1}, {{0, 0}, {1, 1}}, {{2, 4, nullptr}}, {}},
        {"cut back beside the path in row 1", green, {1, 0}, {{0, 0}, {1, 0}}, {{1, 4, nullptr}}, {Sounds::CellSelected1}},
        {"cut back beside the path in row 2", green, {2, 2}, {{0, 0}, {1, 1}, {2, 2}}, {{2, 4, nullptr}},
         {Sounds::CellSelected2}},
        {"cut back beside the path, forbidden there: nothing", green, {2, 0}, {{0, 0}, {1, 1}, {2, 1}, {3, 1}}, {}, {}},
        {"the start node cuts back to itself", green, {0, 0}, {{0, 0}}, {{1, 4, nullptr}}, {}},
        {"two rows above the last cell: nothing", {{1, 1}}, {3, 1}, {{0, 0}, {1, 1}}, {}, {}},
        {"the last cell again: nothing", {{1, 1}, {2, 1}}, {2, 1}, {{0, 0}, {1, 1}, {2, 1}}, {}, {}},
        {"the start node alone, pressed again: nothing", {}, {0, 0}, {{0, 0}}, {}, {}},
        {"the end node from below the top: nothing", green, {5, 0}, {{0, 0}, {1, 1}, {2, 1}, {3, 1}}, {}, {}},
        {"no backtracks: cut back in row 2 refused", green, {2, 1}, {{0, 0}, {1, 1}, {2, 1}, {3, 1}}, {}, {}, false},
        {"no backtracks: sideways still allowed", {{1, 1}, {2, 1}}, {2, 2}, {{0, 0}, {1, 1}, {2, 2}}, {},
         {Sounds::CellSelected2}, false},
        {"no backtracks: row 1 may still be cut", green, {1, 0}, {{0, 0}, {1, 0}}, {{1, 4, nullptr}},
         {Sounds::CellSelected1}, false},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        mode.allowBacktrack = true;
        Build(mode, c.before);
        mode.allowBacktrack = c.allowBacktrack;
        Cell& pressed = At(mode, c.press.first, c.press.second);
        mode.OnCellPress(pressed);

        std::vector<Cell*> expected;
        for (auto [row, col] : c.after) expected.push_back(&At(mode, row, col));
        EXPECT_EQ(mode.CurrentPath(), expected);
        std::vector<PenaltyCall> penalties = c.penalties;
        for (PenaltyCall& p : penalties) p.clicked = &pressed;
        EXPECT_EQ(mode.penalties, penalties);
        EXPECT_EQ(mode.SoundNames(), c.sounds);
        // The line follows the path segment for segment.
        EXPECT_EQ(mode.PathLineDrawer()->Count(), static_cast<int>(mode.CurrentPath().size()));
        EXPECT_EQ(mode.levelClears, 0);
    }
}

TEST_F(PathTest, cut_cells_lose_their_selection_and_kept_ones_keep_it) {
    TestMode& mode = StartMode({MakeLevel(FOUR_ROWS)});
    for (auto [row, col] : std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 1}}) mode.OnCellPress(At(mode, row, col));
    Frames(30);
    Cell& kept = At(mode, 1, 1);
    Cell& cut = At(mode, 3, 1);
    ASSERT_TRUE(cut.Visuals().outline->ActiveSelf());
    mode.OnCellPress(At(mode, 1, 1));
    EXPECT_FALSE(cut.Visuals().outline->ActiveSelf());
    EXPECT_EQ(cut.Visuals().pictureRenderer->SortingLayerName(), "Cells");
    EXPECT_TRUE(kept.Visuals().outline->ActiveSelf());
    EXPECT_EQ(kept.Visuals().pictureRenderer->SortingLayerName(), "SelectedCells");
    EXPECT_EQ(mode.RemoveCells(1, 2), -1);
    EXPECT_EQ(mode.CurrentPath(), PathOf({&At(mode, 0, 0)}));
}

TEST_F(PathTest, a_top_row_cell_brings_the_end_node_and_clears_the_puzzle_once) {
    TestMode& mode = StartMode({MakeLevel(FOUR_ROWS)});
    for (auto [row, col] : std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 1}}) mode.OnCellPress(At(mode, row, col));
    mode.sounds.clear();
    mode.OnCellPress(At(mode, 4, 0));
    Cell& end = *mode.CurrentGrid()->EndNode();
    // The end node joins at once and the mode hears of it while its line is still growing.
    EXPECT_EQ(mode.levelClears, 1);
    ASSERT_EQ(mode.pathAtLevelClear, std::vector<std::size_t>{6});
    EXPECT_EQ(mode.CurrentPath().back(), &end);
    EXPECT_TRUE(mode.stucks.empty());
    EXPECT_EQ(mode.SoundNames(), std::vector<Sounds>{Sounds::CellSelected4});
    Frames(40);
    EXPECT_EQ(mode.levelClears, 1);
    // Outside Casual the end node greets the player with the medal sound when its line arrives.
    EXPECT_EQ(mode.SoundNames(), (std::vector<Sounds>{Sounds::CellSelected4, Sounds::MedalGet}));
    EXPECT_TRUE(end.Visuals().pictureAnimator->Enabled());
}

TEST_F(PathTest, in_casual_the_end_node_plays_the_level_clear_sound) {
    S::VariableManager()->GameMode(GameModes::Casual);
    TestMode& mode = StartMode({MakeLevel({"RA", "RB"})});
    mode.OnCellPress(At(mode, 1, 0));
    mode.OnCellPress(At(mode, 2, 0));
    Frames(40);
    EXPECT_EQ(mode.levelClears, 1);
    EXPECT_EQ(mode.SoundNames(), (std::vector<Sounds>{Sounds::CellSelected1, Sounds::CellSelected2, Sounds::LevelClear}));
}

struct StuckCase {
    const char* name;
    std::vector<std::pair<int, int>> before;
    std::pair<int, int> press;
    std::vector<StuckCall> stucks;  // cell given as nullptr: the pressed cell
};

TEST_F(PathTest, stuck_is_called_only_when_the_new_last_cell_has_no_way_up) {
    TestMode& mode = StartMode({MakeLevel(FOUR_ROWS)});
    const std::vector<std::pair<int, int>> green = {{1, 1}, {2, 1}, {3, 1}};
    const std::vector<StuckCase> cases = {
        {"extending into a dead end", {}, {1, 2}, {{nullptr, false}}},
        {"extending into a dead end two rows up", {{1, 0}}, {2, 0}, {{nullptr, false}}},
        {"extending with a way on", {}, {1, 1}, {}},
        {"cutting back beside the path into a dead end", green, {2, 2}, {{nullptr, true}}},
        {"sideways into a dead end removes a cell", {{1, 1}, {2, 1}}, {2, 2}, {{nullptr, true}}},
        {"cutting back onto a cell with a way on", green, {1, 1}, {}},
        {"the start node always has a way on", green, {0, 0}, {}},
        {"an ignored press", {{1, 0}}, {2, 1}, {}},
    };
    for (const StuckCase& c : cases) {
        SCOPED_TRACE(c.name);
        Build(mode, c.before);
        Cell& pressed = At(mode, c.press.first, c.press.second);
        mode.OnCellPress(pressed);
        std::vector<StuckCall> expected = c.stucks;
        for (StuckCall& s : expected) s.cell = &pressed;
        EXPECT_EQ(mode.stucks, expected);
    }
}

// Row k plays note k; the twelve notes run out at row 12 and higher rows keep the highest note.
TEST_F(PathTest, each_row_plays_its_own_note) {
    std::vector<std::string> tall(14, "RA");
    TestMode& mode = StartMode({MakeLevel(tall)});
    for (int row = 1; row <= 14; ++row) mode.OnCellPress(At(mode, row, 0));
    std::vector<Sounds> expected;
    for (int row = 1; row <= 12; ++row)
        expected.push_back(static_cast<Sounds>(static_cast<int>(Sounds::CellSelected1) + row - 1));
    expected.push_back(Sounds::CellSelected12);
    expected.push_back(Sounds::CellSelected12);
    EXPECT_EQ(mode.SoundNames(), expected);
    EXPECT_EQ(mode.levelClears, 1);
}

TEST_F(PathTest, nothing_happens_while_not_playing) {
    TestMode& mode = StartMode({MakeLevel(FOUR_ROWS)});
    mode.OnCellPress(At(mode, 1, 1));
    mode.GameState(GameStates::NOT_PLAYING);
    mode.OnCellPress(At(mode, 2, 1));
    mode.OnCellPress(At(mode, 0, 0));
    EXPECT_EQ(mode.CurrentPath(), PathOf({&At(mode, 0, 0), &At(mode, 1, 1)}));
    EXPECT_TRUE(mode.penalties.empty());
}

TEST_F(PathTest, a_tap_grows_the_segment_and_marks_the_cell_when_it_arrives) {
    TestMode& mode = StartMode({MakeLevel(FOUR_ROWS)});
    Cell& cell = At(mode, 1, 1);
    InputState::Get().PointerDown(PixelOf(cell));
    Frames(1);
    ASSERT_EQ(mode.CurrentPath(), PathOf({&At(mode, 0, 0), &cell}));
    ASSERT_FALSE(mode.PathLineDrawer()->Lines().empty());
    Line& segment = *mode.PathLineDrawer()->Lines().back();
    const Vec2 centre = cell.transform().Position().XY();
    EXPECT_TRUE(segment.IsDrawing());
    EXPECT_FALSE(segment.End() == centre);
    EXPECT_FALSE(cell.Visuals().outline->ActiveSelf());
    InputState::Get().PointerUp(PixelOf(cell));
    Frames(30);
    EXPECT_EQ(segment.End(), centre);
    EXPECT_TRUE(cell.Visuals().outline->ActiveSelf());
    EXPECT_FALSE(mode.IsSwiping());
}

// A cell cut off the path while its segment grows does not take the outline when the segment ends.
TEST_F(PathTest, a_cell_cut_off_while_its_line_grows_stays_plain) {
    TestMode& mode = StartMode({MakeLevel(FOUR_ROWS)});
    mode.OnCellPress(At(mode, 1, 1));
    Frames(1);
    mode.OnCellPress(At(mode, 1, 0));
    Frames(30);
    EXPECT_FALSE(At(mode, 1, 1).Visuals().outline->ActiveSelf());
    EXPECT_TRUE(At(mode, 1, 0).Visuals().outline->ActiveSelf());
}

class SwipeTest : public PathTest {
protected:
    void Down(Vec2 world) {
        InputState::Get().PointerDown(Pixel(world));
        Frames(1);
    }
    void MoveTo(Vec2 world, int frames = 1) {
        InputState::Get().PointerMove(Pixel(world));
        Frames(frames);
    }
    void Up() {
        InputState::Get().PointerUp(InputState::Get().Position());
        Frames(1);
    }
    static Vec2 Centre(Cell& cell) { return cell.transform().Position().XY(); }
    // A point in the lower part of a cell, where a finger coming back down is taken.
    static Vec2 Low(Cell& cell) { return Centre(cell) - Vec2{0, cell.Size() * 0.3f}; }
};

TEST_F(SwipeTest, a_held_pointer_picks_up_cells_at_once_after_a_tenth_of_a_second) {
    TestMode& mode = StartMode({MakeLevel(FOUR_ROWS)});
    Cell& start = At(mode, 0, 0);
    Down(Centre(start));
    // Over a cell of row 1 before the tenth of a second is up: not yet taken.
    MoveTo(Centre(At(mode, 1, 1)), 4);
    EXPECT_EQ(mode.CurrentPath().size(), 1u);
    MoveTo(Centre(At(mode, 1, 1)), 3);
    ASSERT_EQ(mode.CurrentPath().size(), 2u);
    // Taken without growing, and a swipe line runs from it to the finger.
    EXPECT_FALSE(mode.PathLineDrawer()->Lines().back()->IsDrawing());
    EXPECT_TRUE(At(mode, 1, 1).Visuals().outline->ActiveSelf());
    MoveTo(Centre(At(mode, 2, 1)));
    MoveTo(Centre(At(mode, 3, 1)));
    EXPECT_EQ(mode.CurrentPath(), PathOf({&start, &At(mode, 1, 1), &At(mode, 2, 1), &At(mode, 3, 1)}));
    EXPECT_EQ(mode.SoundNames(), (std::vector<Sounds>{Sounds::CellSelected1, Sounds::CellSelected2, Sounds::CellSelected3}));
    Up();
    EXPECT_FALSE(mode.IsSwiping());
}

TEST_F(SwipeTest, a_swipe_never_cuts_below_what_it_added_but_a_tap_afterwards_does) {
    TestMode& mode = StartMode({MakeLevel(FOUR_ROWS)});
    Cell& start = At(mode, 0, 0);
    Down(Centre(start));
    MoveTo(Centre(start), 7);
    MoveTo(Centre(At(mode, 1, 1)));
    MoveTo(Centre(At(mode, 2, 1)));
    MoveTo(Centre(At(mode, 3, 1)));
    const std::vector<Cell*> climbed = mode.CurrentPath();
    ASSERT_EQ(climbed.size(), 4u);
    // Back down over row 2: on the path, and beside it.
    MoveTo(Low(At(mode, 2, 1)), 2);
    MoveTo(Low(At(mode, 2, 2)), 2);
    EXPECT_EQ(mode.CurrentPath(), climbed);
    EXPECT_TRUE(mode.penalties.empty());
    Up();
    Tap(At(mode, 2, 2));
    EXPECT_EQ(mode.CurrentPath(), PathOf({&start, &At(mode, 1, 1), &At(mode, 2, 2)}));
    EXPECT_EQ(mode.penalties, (std::vector<PenaltyCall>{{2, 4, &At(mode, 2, 2)}}));
}

// The guard counts from where this swipe began adding: a new swipe may cut what an earlier one built.
TEST_F(SwipeTest, a_new_swipe_may_cut_back_sideways_and_down) {
    TestMode& mode = StartMode({MakeLevel(FOUR_ROWS)});
    for (auto [row, col] : std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 1}}) mode.OnCellPress(At(mode, row, col));
    Frames(30);
    // Down on the last cell (a press that does nothing), then over a cell of the row below.
    Down(Centre(At(mode, 3, 1)));
    MoveTo(Centre(At(mode, 3, 1)), 7);
    mode.sounds.clear();
    MoveTo(Low(At(mode, 2, 2)));
    EXPECT_EQ(mode.CurrentPath(), PathOf({&At(mode, 0, 0), &At(mode, 1, 1), &At(mode, 2, 2)}));
    EXPECT_EQ(mode.penalties, (std::vector<PenaltyCall>{{2, 4, &At(mode, 2, 2)}}));
    EXPECT_EQ(mode.SoundNames(), std::vector<Sounds>{Sounds::CellSelected2});
    Up();
}

// Only the lower share of a cell below the path's top takes a finger coming back; the row above the
// last cell takes it anywhere, and rows further up not at all.
TEST_F(SwipeTest, get_cell_at_follows_the_row_rules) {
    TestMode& mode = StartMode({MakeLevel(FOUR_ROWS)});
    mode.OnCellPress(At(mode, 1, 1));
    mode.OnCellPress(At(mode, 2, 1));
    Cell& below = At(mode, 1, 0);
    Cell& next = At(mode, 3, 1);
    const float s = below.Size();
    struct HitCase {
        const char* name;
        Vec2 point;
        Cell* found;
    };
    const std::vector<HitCase> cases = {
        {"row 1, lower part", Centre(below) - Vec2{0, s * 0.3f}, &below},
        {"row 1, upper part", Centre(below) + Vec2{0, s * 0.3f}, nullptr},
        {"next row, upper part", Centre(next) + Vec2{0, s * 0.4f}, &next},
        // The press that follows decides whether the move rule allows it.
        {"next row, any cell under the finger", Centre(At(mode, 3, 0)), &At(mode, 3, 0)},
        {"row 2, forbidden after the path's row 1", Low(At(mode, 2, 0)), nullptr},
        {"row 2, allowed beside the path", Low(At(mode, 2, 2)), &At(mode, 2, 2)},
        {"two rows up", Centre(At(mode, 4, 0)), nullptr},
        {"between rows", Centre(below) + Vec2{0, (Centre(At(mode, 2, 1)).y - Centre(below).y) / 2}, nullptr},
    };
    for (const HitCase& c : cases) EXPECT_EQ(mode.GetCellAt(c.point), c.found) << c.name;
}

TEST_F(SwipeTest, marking_mode_only_toggles_pins_and_swipes_do_nothing) {
    TestMode& mode = StartMode({MakeLevel(FOUR_ROWS)});
    mode.OnCellPress(At(mode, 1, 1));
    mode.OnCellPress(At(mode, 2, 1));
    const std::vector<Cell*> path = mode.CurrentPath();
    mode.sounds.clear();
    mode.ToggleMarking();
    ASSERT_TRUE(mode.IsMarking());
    for (auto [row, col] : std::vector<std::pair<int, int>>{{3, 1}, {1, 0}, {1, 1}, {0, 0}}) {
        mode.OnCellPress(At(mode, row, col));
        EXPECT_EQ(At(mode, row, col).IsMarkerActive(), row != 0) << row << "," << col;
    }
    EXPECT_EQ(mode.CurrentPath(), path);
    EXPECT_TRUE(mode.penalties.empty());
    EXPECT_TRUE(mode.stucks.empty());
    EXPECT_TRUE(mode.SoundNames().empty());

    // A swipe over the next row picks nothing up and draws no swipe line.
    Down(Centre(At(mode, 2, 1)));
    MoveTo(Centre(At(mode, 3, 1)), 10);
    EXPECT_EQ(mode.CurrentPath(), path);
    EXPECT_EQ(mode.SwipeLine()->Renderer()->PositionCount(), 0);
    Up();

    mode.ToggleMarking();
    mode.OnCellPress(At(mode, 1, 1));
    EXPECT_EQ(mode.CurrentPath(), PathOf({&At(mode, 0, 0), &At(mode, 1, 1)}));
    // The pins stay as the player left them.
    EXPECT_TRUE(At(mode, 3, 1).IsMarkerActive());
}

}  // namespace
