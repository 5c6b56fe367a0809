#include "platform/sdl/SdlText.h"

#include <algorithm>
#include <cstdio>

#include "platform/AppServices.h"

// TTF_GlyphIsProvided32 came with SDL_ttf 2.0.18; older versions lack the version macro too.
#if defined(SDL_TTF_VERSION_ATLEAST)
#if SDL_TTF_VERSION_ATLEAST(2, 0, 18)
#define HAS_GLYPH_32 1
#endif
#endif
#ifndef HAS_GLYPH_32
#define HAS_GLYPH_32 0
#endif

namespace platform::sdl {

namespace {

constexpr int MIN_PIXEL_SIZE = 4;
constexpr int MAX_PIXEL_SIZE = 400;
// Glyph coverage does not depend on size; any opened size answers.
constexpr int GLYPH_PROBE_SIZE = 32;
const char* const SYSTEM_FONT_DIR = "/usr/share/fonts/truetype/dejavu/";

bool FileExists(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

std::string FindFont(const std::string& resourcesDir, const std::string& file) {
    std::string bundled = resourcesDir.empty() ? "Fonts/" + file : resourcesDir + "/Fonts/" + file;
    if (FileExists(bundled)) return bundled;
    const std::string system = SYSTEM_FONT_DIR + file;
    if (FileExists(system)) return system;
    Log("Font not found: " + bundled + " (nor " + system + ")");
    return {};
}

}  // namespace

SdlFonts::SdlFonts(const std::string& resourcesDir) {
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            Log(std::string("SDL_ttf could not start: ") + TTF_GetError());
            return;
        }
        _ownsTtf = true;
    }
    _regularPath = FindFont(resourcesDir, "DejaVuSans.ttf");
    _boldPath = FindFont(resourcesDir, "DejaVuSans-Bold.ttf");
    // One file serves both weights when only one is there (bold is then synthesised).
    if (_regularPath.empty()) _regularPath = _boldPath;
}

SdlFonts::~SdlFonts() {
    for (auto& entry : _fonts)
        if (entry.second) TTF_CloseFont(entry.second);
    _fonts.clear();
    if (_ownsTtf) TTF_Quit();
}

TTF_Font* SdlFonts::Font(int pixelSize, bool bold) {
    if (_regularPath.empty()) return nullptr;
    const int size = std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
    const auto key = std::make_pair(size, bold);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    const bool boldFile = bold && !_boldPath.empty();
    TTF_Font* font = TTF_OpenFont((boldFile ? _boldPath : _regularPath).c_str(), size);
    if (!font) Log(std::string("Font could not be opened: ") + TTF_GetError());
    else if (bold && !boldFile) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    _fonts[key] = font;  // a failure is remembered too, so it is logged once per size
    return font;
}

int SdlFonts::MeasureRun(const std::string& utf8, int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    int w = 0, h = 0;
    if (!font || utf8.empty() || TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

int SdlFonts::LineHeight(int pixelSize) {
    TTF_Font* font = Font(pixelSize, false);
    return font ? TTF_FontLineSkip(font) : 0;
}

int SdlFonts::Ascent(int pixelSize) {
    TTF_Font* font = Font(pixelSize, false);
    return font ? TTF_FontAscent(font) : 0;
}

bool SdlFonts::HasGlyph(char32_t code) {
    TTF_Font* font = Font(GLYPH_PROBE_SIZE, false);
    if (!font) return false;
#if HAS_GLYPH_32
    return TTF_GlyphIsProvided32(font, static_cast<Uint32>(code)) != 0;
#else
    // Older SDL_ttf (the web build's) only asks about the Basic Multilingual Plane.
    return code <= 0xFFFF && TTF_GlyphIsProvided(font, static_cast<Uint16>(code)) != 0;
#endif
}

SDL_Surface* SdlFonts::RenderRun(const std::string& utf8, int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    if (!font || utf8.empty()) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return converted;
}

}  // namespace platform::sdl
