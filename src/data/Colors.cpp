#include "data/Colors.h"

#include <set>

#include "core/vocabulary/Constants.h"
#include "data/Contrast.h"
#include "data/MetadataLoader.h"
#include "platform/AppServices.h"

namespace {

std::shared_ptr<const ColorThemeMetadata> ThemeOrDefault(const std::string& key) {
    if (auto theme = MetadataLoader::ColorTheme(key)) return theme;
    // Called for every cell of a grid: one line per missing key is enough.
    static std::set<std::string> reported;
    if (reported.insert(key).second)
        platform::Log("Colour theme \"" + key + "\" is not in the catalogue; using \"" + Constants::DEFAULT_STRING +
                      "\" colours");
    return MetadataLoader::ColorTheme(Constants::DEFAULT_STRING);
}

// The seven cell colours the game falls back on when the catalogue has no colour theme at all (its
// file missing or broken): without them every cell would be white and every step allowed.
constexpr platform::Color BUILT_IN_PALETTE[7] = {
    {1, 0.2314f, 0.3059f, 1}, {1, 0.5412f, 0.1216f, 1}, {1, 0.851f, 0.2314f, 1}, {0.2431f, 0.8627f, 0.4157f, 1},
    {0.1843f, 0.6588f, 1, 1}, {0.4157f, 0.3608f, 1, 1}, {0.8314f, 0.3569f, 1, 1}};

platform::Color BuiltInColor(int index) {
    static bool reported = false;
    if (!reported) {
        reported = true;
        platform::Log("No colour theme could be read from the catalogue; using the built-in colours");
    }
    return BUILT_IN_PALETTE[index];
}

}  // namespace

platform::Color Colors::GetShapeColor(ShapeColors shapeColor, const std::string& colorTheme) {
    const int index = static_cast<int>(shapeColor);
    if (index < static_cast<int>(ShapeColors::Red) || index > static_cast<int>(ShapeColors::Violet)) return WHITE;
    const auto theme = ThemeOrDefault(colorTheme);
    if (!theme) return BuiltInColor(index);
    switch (shapeColor) {
        case ShapeColors::Red: return theme->Red();
        case ShapeColors::Orange: return theme->Orange();
        case ShapeColors::Yellow: return theme->Yellow();
        case ShapeColors::Green: return theme->Green();
        case ShapeColors::Blue: return theme->Blue();
        case ShapeColors::Indigo: return theme->Indigo();
        case ShapeColors::Violet: return theme->Violet();
    }
    return WHITE;
}

platform::Color Colors::TextOn(platform::Color button) {
    const platform::Color seen = contrast::Over(button, INK);
    const float white = contrast::Ratio(WHITE, seen);
    if (white >= contrast::TEXT) return WHITE;
    return contrast::Ratio(INK, seen) > white ? INK : WHITE;
}
