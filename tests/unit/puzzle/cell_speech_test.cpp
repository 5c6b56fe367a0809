// The puzzle in words: the focused cell and whether the path may take it, steps and cut-backs.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "core/puzzle/CellSpeech.h"

namespace {

using namespace puzzle;

// Bottom row first: red circle, blue triangle, green star; then red triangle, green circle, blue
// square, red circle.
models::Level TwoRows() { return models::Level({{"RA", "BC", "GE"}, {"RC", "GA", "BB", "RA"}}); }

// Extends an empty path once per column, the first being the start node in row 0. So {0, 1} ends
// on column 1 of row 1, the blue triangle. Extend is given no level and cannot check a step, so
// each case must list a path that fits TwoRows().
PathModel PathThrough(std::initializer_list<int> columns) {
    PathModel path;
    for (int col : columns) path.Extend(col);
    return path;
}

// Only a cell in the row right above the path's end gets a verdict; with the path still at the
// start node, row 2 is just named. After the start node the cell is allowed without a reason, as a
// node has no colour or shape to share.
TEST(CellSpeechTest, the_focused_cell_says_what_it_shares_with_the_paths_end) {
    const models::Level level = TwoRows();
    struct Case {
        const char* what;
        PathModel path;
        int row, col;
        std::string said;
    } cases[] = {
        {"after the start node", PathThrough({0}), 1, 1, "Row 1 of 2, blue triangle, allowed"},
        {"the colour", PathThrough({0, 0}), 2, 0, "Row 2 of 2, red triangle, allowed: shares red"},
        {"the shape", PathThrough({0, 0}), 2, 1, "Row 2 of 2, green circle, allowed: shares circle"},
        {"both", PathThrough({0, 0}), 2, 3, "Row 2 of 2, red circle, allowed: shares red and circle"},
        {"neither", PathThrough({0, 0}), 2, 2, "Row 2 of 2, blue square, not allowed"},
        {"from another column", PathThrough({0, 1}), 2, 2, "Row 2 of 2, blue square, allowed: shares blue"},
        {"a row the path does not reach", PathThrough({0}), 2, 0, "Row 2 of 2, red triangle"},
        {"outside the grid", PathThrough({0}), 1, 3, ""},
        {"the end node", PathThrough({0, 0, 0}), 3, 0, ""},
    };
    // Column 3 exists in row 2 but not in row 1, so the bounds must come from the row itself and
    // not from the first row's length.
    for (const Case& c : cases) EXPECT_EQ(FocusText(level, c.path, c.row, c.col, "default"), c.said) << c.what;
}

// Shape F is a moon in "glyph" and a heart in "soft"; an unknown theme still has to give a name.
TEST(CellSpeechTest, shapes_are_named_after_the_pictures_of_the_theme) {
    const CellCode violetMoon{static_cast<int>(ShapeColors::Violet), Shapes::F};
    EXPECT_EQ(CellName(violetMoon, "glyph"), "violet moon");
    EXPECT_EQ(CellName(violetMoon, "soft"), "violet heart");
    EXPECT_EQ(CellName(violetMoon, "a theme that is gone"), "violet heart");
    EXPECT_EQ(CellName(ToCellCode("XG"), "default"), "white cross");
    EXPECT_EQ(CellName(CellCode::Node(), "default"), "node");
    // Every colour and shape has its own name.
    for (int color = 0; color < 7; ++color)
        for (int other = color + 1; other < 8; ++other) EXPECT_NE(ColorName(color), ColorName(other));
    // Starting the inner loop at shape + 1 compares each pair once and no shape with itself.
    for (const char* theme : {"default", "glyph"})
        for (int shape = 0; shape < 7; ++shape)
            for (int other = shape + 1; other < 7; ++other)
                EXPECT_NE(ShapeName(static_cast<Shapes>(shape), theme), ShapeName(static_cast<Shapes>(other), theme));
}

// Rows 0 and 3 are the nodes around the two puzzle rows and give no step text. A cut to row 0 is
// spoken as the start, not as a row number.
TEST(CellSpeechTest, steps_and_cut_backs_name_their_rows) {
    const models::Level level = TwoRows();
    EXPECT_EQ(StepText(level, 1, 1, "default"), "Step 1 of 2, blue triangle");
    EXPECT_EQ(StepText(level, 2, 3, "glyph"), "Step 2 of 2, red ring");
    EXPECT_EQ(StepText(level, 3, 0, "default"), "") << "the end node joins by itself";
    EXPECT_EQ(StepText(level, 0, 0, "default"), "");
    EXPECT_EQ(CutBackText(0), "Cut back to the start");
    EXPECT_EQ(CutBackText(3), "Cut back to row 3");
}

}  // namespace
