#pragma once
// The one place that turns catalogue keys into resource paths. Keys come from the player file and the
// catalogue, so a key that could leave its folder ("..", "/" or "\") is refused with a log line: theme
// keys then fall back to "default", level-pack and metadata names give nothing.
#include <functional>
#include <optional>
#include <string>

#include "core/vocabulary/GameEnums.h"
#include "platform/Rendering.h"

class ResourceLoader {
public:
    // Shapes A..G: "Themes/<theme>/<letter>". The node has one picture for every theme: "Nodes/Node".
    static platform::Picture LoadShape(const std::string& shapeTheme, Shapes shape);
    // "Themes/<theme>/<letter>_outline", else the theme's shared "Themes/<theme>/outline"; nothing
    // (an empty picture handle) for the node.
    static platform::Picture LoadShapeOutline(const std::string& shapeTheme, Shapes shape);
    // The level file "Levels/<pack>"; nothing when it is missing or the key is refused.
    static std::optional<std::string> LoadLevelPack(const std::string& levelPackId);
    // The text of "Metadata/<name>"; nothing when it is missing or the name is refused.
    static std::optional<std::string> LoadMetadata(const std::string& metadataName);

    // "Backgrounds/<theme>", with "default" instead when the theme has no background of its own, is
    // not in the catalogue, or colour-blind mode is on (the palette is shown on the plain background).
    static platform::Picture LoadBackground(const std::string& colorTheme, bool colorblind);
    // The same, reading colour-blind mode from the live player setting (see ColorblindSource).
    static platform::Picture LoadBackground(const std::string& colorTheme);
    // "Backgrounds/<key>_Preview" with the same choice of key.
    static platform::Picture LoadBackgroundPreview(const std::string& colorTheme, bool colorblind);
    static platform::Picture LoadBackgroundPreview(const std::string& colorTheme);

    // Where the one-argument forms read colour-blind mode. The run-time state installs it at start-up;
    // until then colour-blind mode counts as off. An empty function removes it.
    static void ColorblindSource(std::function<bool()> source);

    // The key itself when it is safe inside a resource path; otherwise logs and gives "".
    static std::string SafeKey(const std::string& key, const char* what);

    // The background key used for a colour theme (the rule of LoadBackground).
    static std::string BackgroundKey(const std::string& colorTheme, bool colorblind);

private:
    static std::string ThemeKey(const std::string& key, const char* what);
    static bool Colorblind();

    static std::function<bool()> _colorblindSource;
};
