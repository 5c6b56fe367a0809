/*
 * Turns a code's two letters into enum values by their position in the letter strings, so those
 * strings must keep the enums' order.
 */
#include "core/puzzle/CellCode.h"

namespace puzzle {

namespace {

// The letters in the order of ShapeColors and Shapes.
constexpr std::string_view COLOR_LETTERS = "ROYGBIV";
constexpr std::string_view SHAPE_LETTERS = "ABCDEFG";

}  // namespace

std::optional<ShapeColors> ToShapeColor(std::string_view code) {
    // The search is case-sensitive: 'B' is found at 4, while 'b' counts as no colour.
    const auto letter = code.empty() ? std::string_view::npos : COLOR_LETTERS.find(code[0]);
    if (letter == std::string_view::npos) return std::nullopt;
    return static_cast<ShapeColors>(letter);
}

Shapes ToShape(std::string_view code) {
    if (code.size() < 2) return Shapes::A;
    const auto letter = SHAPE_LETTERS.find(code[1]);
    return letter == std::string_view::npos ? Shapes::A : static_cast<Shapes>(letter);
}

CellCode ToCellCode(std::string_view code) {
    const std::optional<ShapeColors> color = ToShapeColor(code);
    // Colour and shape fall back separately, so "XC" is white but keeps shape C.
    return {color ? static_cast<int>(*color) : CellCode::WHITE, ToShape(code)};
}

}  // namespace puzzle
