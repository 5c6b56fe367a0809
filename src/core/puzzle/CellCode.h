#pragma once
// Cell codes as the level files write them: a colour letter R O Y G B I V and a shape letter A to G
// ("RA", "VG"). Letters are read as the game has always read them: a colour letter outside the seven
// is plain white (all such cells share that colour), a missing or unknown shape letter is shape A.
#include <optional>
#include <string_view>

#include "core/vocabulary/GameEnums.h"

namespace puzzle {

// A cell reduced to what the move rule compares.
struct CellCode {
    // 0-6 in the order of ShapeColors, WHITE for any other letter.
    static constexpr int WHITE = 7;

    int color = WHITE;
    Shapes shape = Shapes::A;

    // The start and end nodes: they go with anything.
    static constexpr CellCode Node() { return {WHITE, Shapes::Node}; }
    constexpr bool IsNode() const { return shape == Shapes::Node; }
    bool operator==(const CellCode&) const = default;
};

CellCode ToCellCode(std::string_view code);
// The colour of a code; nothing for plain white.
std::optional<ShapeColors> ToShapeColor(std::string_view code);
// The shape of a code: its second letter B to G, anything else A.
Shapes ToShape(std::string_view code);

}  // namespace puzzle
