/*
 * Builds resource paths from keys and loads pictures and texts through platform::Resources. Keys
 * pass SafeKey before they become part of a path; theme keys go through ThemeKey, which replaces a
 * refused or empty key with the default theme. BackgroundKey asks MetadataLoader for the theme,
 * and MetadataLoader in turn reads its tables through LoadMetadata here, so LoadMetadata must not
 * look anything up in the catalogue.
 */
#include "data/ResourceLoader.h"

#include "core/vocabulary/Constants.h"
#include "data/MetadataLoader.h"
#include "platform/AppServices.h"
#include "platform/Resources.h"

std::function<bool()> ResourceLoader::_colorblindSource;

// Returns the key unchanged, or an empty string when it is refused: "a.b" passes, "a..b" does not.
// An empty key also passes, without a log line, so callers must handle an empty result either way.
std::string ResourceLoader::SafeKey(const std::string& key, const char* what) {
    const bool unsafe = key.find("..") != std::string::npos || key.find('/') != std::string::npos ||
                        key.find('\\') != std::string::npos || key.find('\0') != std::string::npos;
    if (!unsafe) return key;
    platform::Log(std::string("Refused ") + what + " key \"" + key + "\": it may not contain \"..\", \"/\" or \"\\\"");
    return "";
}

// A refused or empty theme key still has to show something, and every theme list starts at "default".
std::string ResourceLoader::ThemeKey(const std::string& key, const char* what) {
    std::string safe = SafeKey(key, what);
    return safe.empty() ? Constants::DEFAULT_STRING : safe;
}

platform::Picture ResourceLoader::LoadShape(const std::string& shapeTheme, Shapes shape) {
    // Node has one picture for all themes, so the theme key is neither used nor checked.
    if (shape == Shapes::Node) return platform::Resources::LoadPicture(std::string("Nodes/") + ToString(shape));
    return platform::Resources::LoadPicture("Themes/" + ThemeKey(shapeTheme, "shape theme") + "/" + ToString(shape));
}

platform::Picture ResourceLoader::LoadShapeOutline(const std::string& shapeTheme, Shapes shape) {
    if (shape == Shapes::Node) return nullptr;
    const std::string folder = "Themes/" + ThemeKey(shapeTheme, "shape theme") + "/";
    const std::string own = folder + ToString(shape) + "_outline";
    // A shape's own outline wins; the theme's common one is the fallback.
    if (platform::Resources::Exists(own)) return platform::Resources::LoadPicture(own);
    return platform::Resources::LoadPicture(folder + "outline");
}

std::optional<std::string> ResourceLoader::LoadLevelPack(const std::string& levelPackId) {
    const std::string key = SafeKey(levelPackId, "level pack");
    if (key.empty()) {
        // SafeKey has already logged a refused key, so only a key that was empty from the start is
        // reported here.
        if (levelPackId.empty()) platform::Log("No level pack named: no level file to load");
        return std::nullopt;
    }
    return platform::Resources::LoadText("Levels/" + key);
}

std::optional<std::string> ResourceLoader::LoadMetadata(const std::string& metadataName) {
    const std::string name = SafeKey(metadataName, "metadata");
    if (name.empty()) return std::nullopt;
    return platform::Resources::LoadText("Metadata/" + name);
}

std::string ResourceLoader::BackgroundKey(const std::string& colorTheme, bool colorblind) {
    const std::string key = ThemeKey(colorTheme, "colour theme");
    // Comes before the catalogue lookup, so these cases neither load the table nor log an unknown
    // theme.
    if (colorblind || key == Constants::DEFAULT_STRING) return Constants::DEFAULT_STRING;
    const auto theme = MetadataLoader::ColorTheme(key);
    if (!theme) {
        platform::Log("Colour theme \"" + key + "\" is not in the catalogue; using the default background");
        return Constants::DEFAULT_STRING;
    }
    return theme->HasBackground() ? key : Constants::DEFAULT_STRING;
}

platform::Picture ResourceLoader::LoadBackground(const std::string& colorTheme, bool colorblind) {
    return platform::Resources::LoadPicture("Backgrounds/" + BackgroundKey(colorTheme, colorblind));
}

// Asks the source on each call, so a switched mode takes effect with the next load.
platform::Picture ResourceLoader::LoadBackground(const std::string& colorTheme) {
    return LoadBackground(colorTheme, Colorblind());
}

platform::Picture ResourceLoader::LoadBackgroundPreview(const std::string& colorTheme, bool colorblind) {
    // The suffix follows the resolved key, so a theme without its own background gets the
    // default's preview.
    return platform::Resources::LoadPicture("Backgrounds/" + BackgroundKey(colorTheme, colorblind) + "_Preview");
}

platform::Picture ResourceLoader::LoadBackgroundPreview(const std::string& colorTheme) {
    return LoadBackgroundPreview(colorTheme, Colorblind());
}

void ResourceLoader::ColorblindSource(std::function<bool()> source) { _colorblindSource = std::move(source); }

// Calling an empty std::function would throw, so without a source colour-blind mode counts as off.
bool ResourceLoader::Colorblind() { return _colorblindSource ? _colorblindSource() : false; }
