/*
 * Checks how a path answers a press: it grows, is cut back, does both, or stays as it is and gives
 * a reason. The table test first asks Evaluate, which must leave the path alone, then Apply, which
 * must give the same answer and carry it out. The later tests cover what lasts from one swipe to
 * the next, the clamping of cuts and the nodes around the rows. They share LEVEL, whose rows count
 * from 1 because row 0 is the start node.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/puzzle/Level.h"
#include "core/puzzle/PathModel.h"

namespace {

using puzzle::Cut;
using puzzle::Ignored;
using puzzle::PathModel;
using puzzle::Press;
using puzzle::PressKind;
using puzzle::PressOutcome;

// Rows on screen: 0 the start node, 1 to 3 these rows, 4 the end node.
const models::Level LEVEL(models::Level::Codes{
    {"RA", "GB", "YC"},
    {"RB", "BD", "GC"},
    {"OB", "RD", "IA"},
});

// The other fields keep their defaults, so an ignored press is also expected to cut, extend and
// mark nothing.
PressOutcome Ignore(Ignored why) {
    PressOutcome out;
    out.ignored = why;
    return out;
}

// The cut runs from row "from" up to, but not including, row "to". Going back to row 1 from {0, 0,
// 0} removes row 2 alone and is written 2, 3.
PressOutcome Outcome(Cut cut, int from, int to, bool extended, bool cleared = false, bool stuck = false) {
    PressOutcome out;
    out.cut = cut;
    out.cutFrom = from;
    out.cutTo = to;
    out.extended = extended;
    out.cleared = cleared;
    out.stuck = stuck;
    return out;
}

PressOutcome Extends(bool stuck = false) { return Outcome(Cut::None, 0, 0, true, false, stuck); }

struct PressCase {
    const char* name;
    std::vector<int> path;  // columns from the start node up; empty for no path
    Press press;
    PressOutcome expected;
    std::vector<int> after;
    // The row SwipeFrom() must report after the press. Cases that leave it out expect 0, so a tap
    // must not set it.
    int swipeFrom = 0;
};

// The last three values are marking mode, play running and backtracking allowed, in that order;
// the helpers below each flip one of them or change the kind.
Press Tap(int row, int col) { return {row, col, PressKind::Tap, false, true, true}; }
Press Swipe(int row, int col) { return {row, col, PressKind::Swipe, false, true, true}; }
Press Marking(int row, int col) { return {row, col, PressKind::Tap, true, true, true}; }
Press Held(int row, int col) { return {row, col, PressKind::Tap, false, false, true}; }
Press NoBacktrack(int row, int col) { return {row, col, PressKind::Tap, false, true, false}; }

// The answers follow from LEVEL's codes. RA in row 1 leads to RB by colour but not to BD. GC in
// row 2 shares nothing with OB, RD or IA above it, so stepping there is stuck. Taking OB in the
// top row adds the end node in the same press, which is why three columns become five.
TEST(PathModelTest, each_press_gets_its_exact_answer_and_path) {
    PressOutcome marker;
    marker.toggleMarker = true;
    const PressCase cases[] = {
        {"play held back", {0}, Held(1, 0), Ignore(Ignored::NotPlaying), {0}},
        {"marking mode marks and does nothing else", {0}, Marking(1, 0), marker, {0}},
        {"held back comes before marking", {0}, {1, 0, PressKind::Tap, true, false, true},
         Ignore(Ignored::NotPlaying), {0}},
        {"a cell of no grid of this puzzle", {0}, Tap(-1, 0), Ignore(Ignored::NotInPuzzle), {0}},
        {"a column the row does not have", {0}, Tap(1, 3), Ignore(Ignored::NotInPuzzle), {0}},
        {"no path yet", {}, Tap(1, 0), Ignore(Ignored::NotInPuzzle), {}},
        {"from the start node any cell of row 1", {0}, Tap(1, 1), Extends(), {0, 1}},
        {"two rows above the path", {0, 0}, Tap(3, 0), Ignore(Ignored::NotTheRowAbove), {0, 0}},
        {"the end node before the top row", {0, 0}, Tap(4, 0), Ignore(Ignored::NotTheRowAbove), {0, 0}},
        {"the path's own last cell", {0, 0}, Tap(1, 0), Ignore(Ignored::LastCell), {0, 0}},
        {"nothing in common with the cell below", {0, 0}, Tap(2, 1), Ignore(Ignored::Forbidden), {0, 0}},
        {"same colour as the cell below", {0, 0}, Tap(2, 0), Extends(), {0, 0, 0}},
        {"same shape as the cell below", {0, 1}, Tap(2, 0), Extends(), {0, 1, 0}},
        {"another cell of the last row takes its place", {0, 0}, Tap(1, 2), Outcome(Cut::Replaced, 1, 2, true),
         {0, 2}},
        {"a cell on the path cuts back to it", {0, 0, 0}, Tap(1, 0), Outcome(Cut::BackTo, 2, 3, false), {0, 0}},
        {"the start node cuts back to the start", {0, 0, 0}, Tap(0, 0), Outcome(Cut::BackTo, 1, 3, false), {0}},
        {"a cell off the path in a lower row cuts from its row", {0, 0, 0}, Tap(1, 1),
         Outcome(Cut::BackFrom, 1, 3, true), {0, 1}},
        {"row 1 may be cut back where backtracking is off", {0, 0, 0}, NoBacktrack(1, 1),
         Outcome(Cut::BackFrom, 1, 3, true), {0, 1}},
        {"higher rows may not", {0, 0, 0, 0}, NoBacktrack(2, 0), Ignore(Ignored::NoBacktrack), {0, 0, 0, 0}},
        {"a sideways step is no backtrack, here into a dead end", {0, 1, 0}, NoBacktrack(2, 2),
         Outcome(Cut::Replaced, 2, 3, true, false, true), {0, 1, 2}},
        {"the top row clears the puzzle with the end node", {0, 0, 0}, Tap(3, 0),
         Outcome(Cut::None, 0, 0, true, true), {0, 0, 0, 0, 0}},
        {"a cell with no move above is a dead end", {0, 2}, Tap(2, 2), Extends(true), {0, 2, 2}},
        {"a swipe extends and remembers its row", {0, 0}, Swipe(2, 0), Extends(), {0, 0, 0}, 2},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        PathModel model;
        // Extend builds the starting path without looking at the level, so only the press under
        // test is judged.
        for (int col : c.path) model.Extend(col);
        const PressOutcome evaluated = model.Evaluate(LEVEL, c.press);
        EXPECT_EQ(model.Columns(), c.path) << "Evaluate changes nothing";
        const PressOutcome applied = model.Apply(LEVEL, c.press);
        // Both calls saw the same path and press; a difference means the forecast and the real
        // change follow different rules.
        EXPECT_EQ(evaluated, applied);
        // Checked field by field so that a failure shows which part of the answer is wrong.
        EXPECT_EQ(applied.ignored, c.expected.ignored);
        EXPECT_EQ(applied.toggleMarker, c.expected.toggleMarker);
        EXPECT_EQ(applied.cut, c.expected.cut);
        EXPECT_EQ(applied.cutFrom, c.expected.cutFrom);
        EXPECT_EQ(applied.cutTo, c.expected.cutTo);
        EXPECT_EQ(applied.extended, c.expected.extended);
        EXPECT_EQ(applied.cleared, c.expected.cleared);
        EXPECT_EQ(applied.stuck, c.expected.stuck);
        EXPECT_EQ(model.Columns(), c.after);
        EXPECT_EQ(model.SwipeFrom(), c.swipeFrom);
    }
}

// Swiping through rows 2 and 3 raises the remembered row to 3, and a swipe down to row 1 is then
// ignored as SwipeBack. After BeginSwipe the same swipe cuts from row 1 and takes column 1.
TEST(PathModelTest, a_swipe_never_cuts_below_what_it_has_drawn_until_the_next_press) {
    PathModel model;
    model.Extend(0).Extend(0);
    ASSERT_TRUE(model.Apply(LEVEL, Swipe(2, 0)).extended);
    ASSERT_TRUE(model.Apply(LEVEL, Swipe(3, 0)).cleared);
    // The end node in row 4 joined with that last step, but the remembered row is the one swiped
    // to.
    EXPECT_EQ(model.SwipeFrom(), 3);
    EXPECT_EQ(model.Apply(LEVEL, Swipe(1, 1)).ignored, Ignored::SwipeBack);
    // A tap is no swipe: it cuts back as ever.
    EXPECT_EQ(model.Evaluate(LEVEL, Tap(1, 1)).cut, Cut::BackFrom);
    // Without this call the swipe below would be refused like the one before.
    model.BeginSwipe();
    const PressOutcome out = model.Apply(LEVEL, Swipe(1, 1));
    EXPECT_EQ(out.cut, Cut::BackFrom);
    // The cut counts as penalised although the same press also extends the path.
    EXPECT_TRUE(out.Penalised());
    EXPECT_EQ(model.Columns(), (std::vector<int>{0, 1}));
}

TEST(PathModelTest, cuts_are_clamped_to_the_path) {
    PathModel model;
    model.Extend(0).Extend(2).Extend(1);
    // Only row 2 of the three lies in this range, so one column is removed.
    EXPECT_EQ(model.CutBack(2, 10), 1);
    // Clamping -3 to 0 leaves the range 0 to 0, which is empty because its end is excluded; the
    // start node stays.
    EXPECT_EQ(model.CutBack(-3, 0), 0);
    EXPECT_EQ(model.Columns(), (std::vector<int>{0, 2}));
    // A range that starts past the path and runs backwards removes nothing, and the count must not
    // turn negative.
    EXPECT_EQ(model.CutBack(5, 1), 0);
    model.Clear();
    EXPECT_TRUE(model.Empty());
}

// CodeAt takes screen rows, so row 3 is LEVEL[2] and its column 2 is IA. The end node in row 4 has
// column 0 alone, though the rows below it have three.
TEST(PathModelTest, nodes_stand_below_and_above_the_puzzle) {
    EXPECT_TRUE(PathModel::CodeAt(LEVEL, 0, 0).IsNode());
    EXPECT_TRUE(PathModel::CodeAt(LEVEL, 4, 0).IsNode());
    EXPECT_EQ(PathModel::CodeAt(LEVEL, 3, 2), puzzle::ToCellCode("IA"));
    EXPECT_TRUE(PathModel::InGrid(LEVEL, 4, 0));
    EXPECT_FALSE(PathModel::InGrid(LEVEL, 4, 1));
    EXPECT_FALSE(PathModel::InGrid(LEVEL, 5, 0));
    EXPECT_TRUE(PathModel::InGrid(LEVEL, 2, 2));
}

}  // namespace
