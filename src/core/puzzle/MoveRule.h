#pragma once
// The one move rule of the game: a step of the path may go from a cell to a cell of the row above
// when both have the same colour or the same shape; a node goes with anything. It is symmetric.
#include <string_view>

#include "core/puzzle/CellCode.h"

namespace puzzle {

constexpr bool CanFollow(CellCode from, CellCode to) {
    return from.IsNode() || to.IsNode() || from.color == to.color || from.shape == to.shape;
}

inline bool CanFollow(std::string_view from, std::string_view to) { return CanFollow(ToCellCode(from), ToCellCode(to)); }

}  // namespace puzzle
