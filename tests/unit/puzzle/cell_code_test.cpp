/*
 * Checks how a short text code becomes a colour and a shape, and which cells may stand next to
 * each other on a path. Both tests walk a table of cases. The first reads each code through
 * ToShapeColor, ToShape and ToCellCode and expects the three to agree. The second passes cells
 * made by ToCellCode, and the node, to CanFollow, so it rests on the reading that the first one
 * pins.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/puzzle/CellCode.h"
#include "core/puzzle/MoveRule.h"

namespace {

using puzzle::CellCode;

TEST(CellCodeTest, letters_read_as_colour_and_shape_with_white_and_a_for_the_rest) {
    const struct {
        const char* code;
        std::optional<ShapeColors> color;
        Shapes shape;
    } cases[] = {
        {"RA", ShapeColors::Red, Shapes::A},    {"OB", ShapeColors::Orange, Shapes::B},
        {"YC", ShapeColors::Yellow, Shapes::C}, {"GD", ShapeColors::Green, Shapes::D},
        {"BE", ShapeColors::Blue, Shapes::E},   {"IF", ShapeColors::Indigo, Shapes::F},
        {"VG", ShapeColors::Violet, Shapes::G}, {"GBX", ShapeColors::Green, Shapes::B},
        // Lower case, unknown letters and short codes: white and shape A, as the game has always read them.
        {"ra", std::nullopt, Shapes::A},        {"Rb", ShapeColors::Red, Shapes::A},
        {"XZ", std::nullopt, Shapes::A},        {"RH", ShapeColors::Red, Shapes::A},
        {"R", ShapeColors::Red, Shapes::A},     {"", std::nullopt, Shapes::A},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(puzzle::ToShapeColor(c.code), c.color);
        EXPECT_EQ(puzzle::ToShape(c.code), c.shape);
        const CellCode code = puzzle::ToCellCode(c.code);
        // ToShapeColor gives no value for an unknown letter, while CellCode holds an int: "ra" is
        // nullopt there and WHITE here.
        EXPECT_EQ(code.color, c.color ? static_cast<int>(*c.color) : CellCode::WHITE);
        EXPECT_EQ(code.shape, c.shape);
        // Even the empty code is a white cell of shape A, not a node.
        EXPECT_FALSE(code.IsNode());
    }
}

// White counts as a colour of its own: XA and ZB share it, while XB and RC have neither colour nor
// shape in common.
TEST(MoveRuleTest, a_step_needs_a_shared_colour_or_shape_and_a_node_goes_with_anything) {
    const CellCode node = CellCode::Node();
    const struct {
        const char* name;
        CellCode from, to;
        bool allowed;
    } cases[] = {
        {"node before a cell", node, puzzle::ToCellCode("RC"), true},
        {"node before a white cell", node, puzzle::ToCellCode("XD"), true},
        {"node before node", node, node, true},
        {"same colour, other shape", puzzle::ToCellCode("RA"), puzzle::ToCellCode("RF"), true},
        {"same shape, other colour", puzzle::ToCellCode("RB"), puzzle::ToCellCode("BB"), true},
        {"nothing in common", puzzle::ToCellCode("RA"), puzzle::ToCellCode("BG"), false},
        {"white with white", puzzle::ToCellCode("XA"), puzzle::ToCellCode("ZB"), true},
        {"white with its shape", puzzle::ToCellCode("XA"), puzzle::ToCellCode("RA"), true},
        {"white with neither", puzzle::ToCellCode("XB"), puzzle::ToCellCode("RC"), false},
        {"unknown shape letters are all shape A", puzzle::ToCellCode("RZ"), puzzle::ToCellCode("BA"), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(puzzle::CanFollow(c.from, c.to), c.allowed) << c.name;
        // The rule has no direction, so the swapped pair must give the same answer.
        EXPECT_EQ(puzzle::CanFollow(c.to, c.from), c.allowed) << c.name << " (the other way)";
    }
    // Codes can be passed as text too: GA and GD share green, GA and OD share nothing.
    EXPECT_TRUE(puzzle::CanFollow("GA", "GD"));
    EXPECT_FALSE(puzzle::CanFollow("GA", "OD"));
}

}  // namespace
