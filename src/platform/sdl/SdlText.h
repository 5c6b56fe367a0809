#pragma once
// The game's fonts through SDL2_ttf: measuring for the text layout, and rendering runs of white text
// for the graphics device to turn into textures.
#include <map>
#include <string>
#include <utility>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/engine/FontBackend.h"

namespace platform::sdl {

class SdlFonts : public engine::FontBackend {
public:
    // Looks for Fonts/DejaVuSans.ttf and Fonts/DejaVuSans-Bold.ttf under resourcesDir, then in the
    // system's DejaVu folder. Without either, everything measures 0 and renders nothing.
    explicit SdlFonts(const std::string& resourcesDir);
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
    // Whether a font file was found (regular, bold).
    bool Loaded() const { return !_regularPath.empty(); }

private:
    std::string _regularPath, _boldPath;
    std::map<std::pair<int, bool>, TTF_Font*> _fonts;  // by pixel size and weight
    bool _ownsTtf = false;

    TTF_Font* Font(int pixelSize, bool bold);
};

}  // namespace platform::sdl
