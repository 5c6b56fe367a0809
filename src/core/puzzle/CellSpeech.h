#pragma once
// The puzzle in words, for a screen reader: a cell as a sighted player sees it ("red triangle"), the
// cell a keyboard player has focused with whether the path may take it, and the path's steps. The
// shapes are named after the pictures of the shape theme in use.
#include <string>
#include <string_view>

#include "core/puzzle/CellCode.h"
#include "core/puzzle/Level.h"
#include "core/puzzle/PathModel.h"

namespace puzzle {

// "red" ... "violet", "white" for a colour outside the seven.
std::string ColorName(int color);
// What the theme's picture of the shape shows ("circle", "moon"); an unknown theme uses the classic
// pictures' names.
std::string ShapeName(Shapes shape, std::string_view shapeTheme);
// "red triangle"; "node" for the start and end nodes.
std::string CellName(CellCode code, std::string_view shapeTheme);

// "Row 2 of 4, red triangle, allowed: shares red", "..., allowed" after the start node (which goes
// with anything), "..., not allowed"; a row the path does not reach yet is named without a verdict.
// Both texts are "" for a place outside the puzzle's rows.
std::string FocusText(const models::Level& level, const PathModel& path, int row, int col,
                      std::string_view shapeTheme);
// "Step 2 of 4, red triangle": the path has just taken this cell.
std::string StepText(const models::Level& level, int row, int col, std::string_view shapeTheme);
// "Cut back to row 1", "Cut back to the start" for a path that now ends at this row.
std::string CutBackText(int lastRow);

}  // namespace puzzle
