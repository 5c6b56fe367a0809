/*
 * Helpers that sit between the platform's objects and the game's own words for cells. The sizing
 * overloads all end in the Vec2 form of SetSize, which moves a rectangle's two offset corners. The
 * colour helpers pair up: ToColor goes from cell code to palette colour, and ToColorName goes back
 * by comparing with the same palette through SameColor.
 */
#include "core/ExtensionMethods.h"

#include <optional>

#include "core/vocabulary/Constants.h"
#include "core/puzzle/CellCode.h"
#include "data/Colors.h"
#include "services/S.h"
#include "services/VariableManager.h"

using platform::Color;
using platform::Transform;
using platform::Vec2;

namespace {

// Below this the sum of squared component differences is float noise, not a different colour.
constexpr float COLOR_EPSILON = 1e-10f;

// ToColorName tries these in order, so the first match gives the name.
constexpr ShapeColors ALL_COLORS[] = {ShapeColors::Red,  ShapeColors::Orange, ShapeColors::Yellow, ShapeColors::Green,
                                      ShapeColors::Blue, ShapeColors::Indigo, ShapeColors::Violet};

}  // namespace

float ExtensionMethods::Height(const platform::Camera& camera) { return 2 * camera.OrthographicSize(); }

float ExtensionMethods::Width(const platform::Camera& camera) { return camera.Aspect() * Height(camera); }

void ExtensionMethods::AddChild(platform::GameObject& parent, platform::GameObject& child) { child.SetParent(&parent); }

// The change in size is split by the pivot. Going from width 100 to 140 with pivot x 0.25 gives d
// = 40: the left edge moves 10 left and the right edge 30 right. Both corners are computed before
// either is written, so neither starts from a half-changed rectangle.
void ExtensionMethods::SetSize(Transform& self, Vec2 size) {
    const Vec2 d = size - self.Size();
    const Vec2 pivot = self.Pivot();
    const Vec2 min = self.OffsetMin() - d * pivot;
    const Vec2 max = self.OffsetMax() + d * (Vec2{1, 1} - pivot);
    self.OffsetMin(min);
    self.OffsetMax(max);
}

void ExtensionMethods::SetSize(Transform& self, float width, float height) { SetSize(self, Vec2{width, height}); }

void ExtensionMethods::Size(Transform& self, float size) { SetSize(self, size, size); }

float ExtensionMethods::RectHeight(const Transform& self) { return self.Size().y; }

float ExtensionMethods::RectWidth(const Transform& self) { return self.Size().x; }

void ExtensionMethods::DestroyChildren(platform::GameObject& self) {
    // Walks its own copy, so destroying a child cannot disturb the iteration.
    const auto children = self.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->Destroy();
}

// The colour-blind setting wins over the chosen theme.
std::string ExtensionMethods::DisplayedColorTheme() {
    const VariableManager* variables = S::VariableManager();
    if (variables->PlayerData().IsColorblindModeOn()) return Constants::COLORBLIND_THEME_STRING;
    return variables->ColorTheme();
}

Color ExtensionMethods::ToColor(const std::string& cell, const std::string& theme) {
    const std::optional<ShapeColors> color = puzzle::ToShapeColor(cell);
    return color ? Colors::GetShapeColor(*color, theme) : Colors::WHITE;
}

Shapes ExtensionMethods::ToShape(const std::string& cell) { return puzzle::ToShape(cell); }

// Compared with the palette the grid was coloured from, so that colour-blind cells are named too.
std::string ExtensionMethods::ToColorName(Color color, const std::string& theme) {
    for (ShapeColors c : ALL_COLORS)
        if (SameColor(color, Colors::GetShapeColor(c, theme))) return ToString(c);
    if (SameColor(color, Colors::WHITE)) return "White";
    if (SameColor(color, Colors::GRAY)) return "Gray";
    return "";
}

// Alpha counts too. A gap of 0.004 in one component squares to 0.000016, far above the limit, so
// those are two colours.
bool ExtensionMethods::SameColor(Color a, Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < COLOR_EPSILON;
}
