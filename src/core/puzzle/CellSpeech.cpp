/*
 * Builds the sentences that describe cells and steps of the puzzle in words. FocusText names a
 * cell and, if the path has reached the row above, adds whether the step from there is allowed.
 * StepText and CutBackText report a step taken and a path shortened. The wording comes from the
 * shared name functions, and whether a step is allowed is left to CanFollow, so the text follows
 * the move rule.
 */
#include "core/puzzle/CellSpeech.h"

#include <array>

#include "core/puzzle/MoveRule.h"

namespace puzzle {

namespace {

// Only the puzzle's own rows are focused and stepped on; the nodes join by themselves.
bool InPuzzle(const models::Level& level, int row, int col) {
    return row >= 1 && row <= level.Rows() && PathModel::InGrid(level, row, col);
}

using ShapeNames = std::array<const char*, 7>;

// In the order A to G, as the theme pictures draw them.
constexpr ShapeNames CLASSIC_SHAPES = {"circle", "square", "triangle", "diamond", "star", "heart", "cross"};
// Both tables are indexed by the shape's enum value, so their entries must stay in enum order.
constexpr ShapeNames GLYPH_SHAPES = {"ring", "frame", "triangle", "saltire", "bolt", "moon", "drop"};

std::string RowOf(int row, const models::Level& level) {
    return std::to_string(row) + " of " + std::to_string(level.Rows());
}

// What the step from one cell to the other has in common, as the player would check it.
std::string Verdict(CellCode from, CellCode to, std::string_view shapeTheme) {
    if (!CanFollow(from, to)) return "not allowed";
    // Nodes leave before the comparison, because a node's colour is WHITE and would otherwise seem
    // to share it with a white cell.
    if (from.IsNode() || to.IsNode()) return "allowed";
    const bool colour = from.color == to.color;
    const bool shape = from.shape == to.shape;
    // Red star to red heart gives "allowed: shares red"; red star to red star gives "allowed:
    // shares red and star".
    std::string shared = colour ? ColorName(to.color) : "";
    if (shape) shared += (colour ? " and " : "") + ShapeName(to.shape, shapeTheme);
    return "allowed: shares " + shared;
}

}  // namespace

std::string ColorName(int color) {
    static constexpr std::array<const char*, 7> NAMES = {"red",  "orange", "yellow", "green",
                                                         "blue", "indigo", "violet"};
    // CellCode::WHITE is 7, one past the last name, so it is caught here and never used as an
    // index.
    if (color < 0 || color >= static_cast<int>(NAMES.size())) return "white";
    return NAMES[static_cast<std::size_t>(color)];
}

std::string ShapeName(Shapes shape, std::string_view shapeTheme) {
    // A node has no entry in the name tables, so it must be answered before the lookup.
    if (shape == Shapes::Node) return "node";
    // Any theme other than "glyph" gets the classic names.
    const ShapeNames& names = shapeTheme == "glyph" ? GLYPH_SHAPES : CLASSIC_SHAPES;
    return names[static_cast<std::size_t>(shape)];
}

std::string CellName(CellCode code, std::string_view shapeTheme) {
    if (code.IsNode()) return "node";
    return ColorName(code.color) + " " + ShapeName(code.shape, shapeTheme);
}

std::string FocusText(const models::Level& level, const PathModel& path, int row, int col,
                      std::string_view shapeTheme) {
    if (!InPuzzle(level, row, col)) return "";
    const CellCode to = PathModel::CodeAt(level, row, col);
    std::string text = "Row " + RowOf(row, level) + ", " + CellName(to, shapeTheme);
    const auto& columns = path.Columns();
    // Columns are indexed by row from 0, so judging a step into row 3 needs columns[2]. With just
    // two entries the path has not reached row 2, and the text ends after the cell's name.
    if (row < 1 || row > static_cast<int>(columns.size())) return text;
    const CellCode from = PathModel::CodeAt(level, row - 1, columns[static_cast<std::size_t>(row - 1)]);
    return text + ", " + Verdict(from, to, shapeTheme);
}

std::string StepText(const models::Level& level, int row, int col, std::string_view shapeTheme) {
    if (!InPuzzle(level, row, col)) return "";
    return "Step " + RowOf(row, level) + ", " + CellName(PathModel::CodeAt(level, row, col), shapeTheme);
}

std::string CutBackText(int lastRow) {
    // Row 0 is the start, so nothing of the puzzle is left on the path and no row number is given.
    return lastRow <= 0 ? "Cut back to the start" : "Cut back to row " + std::to_string(lastRow);
}

}  // namespace puzzle
