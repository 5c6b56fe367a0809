#pragma once
// The game's fonts through SDL2_ttf: measuring for the text layout, and rendering runs of white text
// for the graphics device to turn into textures.
#include <map>
#include <string>
#include <unordered_map>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/engine/FontBackend.h"

namespace platform::sdl {

class SdlFonts : public engine::FontBackend {
public:
    static constexpr const char* SYSTEM_FONT_DIR = "/usr/share/fonts/truetype/dejavu";

    // Looks for Fonts/DejaVuSans.ttf and Fonts/DejaVuSans-Bold.ttf under resourcesDir, then in the
    // system's DejaVu folder. A bundled file that is there but damaged (empty, cut short, not a font,
    // drawing no letters) is logged and the system's copy taken instead. Without either, everything
    // measures 0 and renders nothing.
    explicit SdlFonts(const std::string& resourcesDir, const std::string& systemFontDir = SYSTEM_FONT_DIR);
    ~SdlFonts() override;
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    int MeasureRun(const std::string& utf8, int pixelSize, bool bold) override;
    int LineHeight(int pixelSize) override;
    int Ascent(int pixelSize) override;
    bool HasGlyph(char32_t code) override;

    // A new ARGB8888 surface of the run in white with smooth edges, for the caller to free; nullptr
    // for an empty run or without fonts.
    SDL_Surface* RenderRun(const std::string& utf8, int pixelSize, bool bold);
    // Whether a usable font was found (regular, bold).
    bool Loaded() const { return _regular.font != nullptr; }

private:
    // One open font per file, set to the size of the latest request. A font opened per size costs
    // over a hundred kB of face tables, and the screens ask for dozens of sizes; a size change costs
    // SDL_ttf its glyph cache, which the caches below keep rare: the layout measures the same runs
    // frame after frame.
    struct Face {
        TTF_Font* font = nullptr;  // reads its file as it needs it
        int size = 0;
    };
    struct Metrics {
        int lineSkip = 0, ascent = 0;
    };
    // A bound on remembered run widths; past it they are forgotten all at once.
    static constexpr std::size_t MAX_REMEMBERED_WIDTHS = 1024;

    Face _regular, _bold;
    bool _synthesiseBold = false;  // only the regular file was found
    std::map<int, Metrics> _metrics;  // by pixel size, of the regular face
    std::unordered_map<std::string, int> _widths;  // by size, weight and text
    bool _ownsTtf = false;
    // Bundled fonts must lie inside this folder: a link out of it is refused like a missing file.
    std::string _resourcesDir;

    // The font of one weight: the bundled file, else the system's copy. Logs what was wrong.
    void LoadFace(Face& face, const std::string& bundled, const std::string& system);
    // Opens the file as face when it holds a font that draws; else leaves face empty and says why.
    static bool OpenFace(Face& face, const std::string& path, std::string& problem);
    // The font of that weight at that size; nullptr without a usable font.
    TTF_Font* Font(int pixelSize, bool bold);
    const Metrics& MetricsAt(int pixelSize);
};

}  // namespace platform::sdl
