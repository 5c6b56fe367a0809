#pragma once
// Where keyboard focus goes among buttons, from their window rectangles alone (y down from the top).
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/Math.h"

namespace platform::engine {

enum class FocusDirection { Left, Right, Up, Down };

// Indices of the rectangles in reading order: rows from top to bottom, each row from left to right. A
// row begins with the highest rectangle not yet placed and takes those whose vertical centre lies within
// its height, or whose height holds its centre.
std::vector<std::size_t> ReadingOrder(const std::vector<Rect>& rects);

// The rectangle nearest to rects[from] in a direction, or nothing when none lies that way. Nearness is
// the distance along the direction plus a heavier price for each pixel off to the side, so a button
// straight below wins over a nearer one far to the side. Left and right stay within the row.
std::optional<std::size_t> Neighbour(const std::vector<Rect>& rects, std::size_t from, FocusDirection direction);

}  // namespace platform::engine
