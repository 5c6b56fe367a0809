#include "data/Colors.h"

#include <set>

#include "core/Constants.h"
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

}  // namespace

platform::Color Colors::GetShapeColor(ShapeColors shapeColor, const std::string& colorTheme) {
    const int index = static_cast<int>(shapeColor);
    if (index < static_cast<int>(ShapeColors::Red) || index > static_cast<int>(ShapeColors::Violet)) return WHITE;
    const auto theme = ThemeOrDefault(colorTheme);
    if (!theme) return WHITE;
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
