#include "platform/sdl/SdlText.h"

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <optional>
#include <utility>

#include "platform/AppServices.h"
#include "platform/Resources.h"
#include "platform/Storage.h"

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

// A regular file, checked without opening it (opening a named pipe would wait for a writer).
bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FindFont(const std::string& resourcesDir, const std::string& file) {
    std::string bundled = resourcesDir.empty() ? "Fonts/" + file : resourcesDir + "/Fonts/" + file;
    if (FileExists(bundled)) {
        if (Resources::LiesInside(bundled, resourcesDir.empty() ? "." : resourcesDir)) return bundled;
        Log("Refused font " + bundled + ": it leads outside the resources folder");
    }
    const std::string system = SYSTEM_FONT_DIR + file;
    if (FileExists(system)) return system;
    Log("Font not found: " + bundled + " (nor " + system + ")");
    return {};
}

// The whole file, or nothing (logged) when it is there but cannot be read.
std::string ReadFont(const std::string& path) {
    if (path.empty()) return {};
    std::optional<std::string> bytes = Storage::ReadFile(path);
    if (!bytes) Log("Font could not be read: " + path);
    return bytes.value_or(std::string());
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
    _regular.bytes = ReadFont(FindFont(resourcesDir, "DejaVuSans.ttf"));
    _bold.bytes = ReadFont(FindFont(resourcesDir, "DejaVuSans-Bold.ttf"));
    // One file serves both weights when only one is there (bold is then synthesised).
    if (_regular.bytes.empty()) std::swap(_regular.bytes, _bold.bytes);
    _synthesiseBold = _bold.bytes.empty();
}

SdlFonts::~SdlFonts() {
    for (Face* face : {&_regular, &_bold})
        if (face->font) TTF_CloseFont(face->font);
    if (_ownsTtf) TTF_Quit();
}

TTF_Font* SdlFonts::Font(int pixelSize, bool bold) {
    const int size = std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
    Face& face = bold && !_synthesiseBold ? _bold : _regular;
    if (!face.font) {
        if (face.failed || face.bytes.empty()) return nullptr;
        SDL_RWops* bytes = SDL_RWFromConstMem(face.bytes.data(), static_cast<int>(face.bytes.size()));
        face.font = bytes ? TTF_OpenFontRW(bytes, 1, size) : nullptr;
        if (!face.font) {
            Log(std::string("Font could not be opened: ") + TTF_GetError());
            face.failed = true;
            return nullptr;
        }
        face.size = size;
    } else if (face.size != size) {
        if (TTF_SetFontSize(face.font, size) != 0) {
            Log("Font size " + std::to_string(size) + " could not be set: " + TTF_GetError());
            return nullptr;
        }
        face.size = size;
    }
    if (_synthesiseBold) {
        const int style = bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
        if (TTF_GetFontStyle(face.font) != style) TTF_SetFontStyle(face.font, style);
    }
    return face.font;
}

int SdlFonts::MeasureRun(const std::string& utf8, int pixelSize, bool bold) {
    if (utf8.empty()) return 0;
    std::string key = std::to_string(pixelSize) + (bold ? "b" : "r");
    key += utf8;
    if (auto it = _widths.find(key); it != _widths.end()) return it->second;
    TTF_Font* font = Font(pixelSize, bold);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) w = 0;
    if (_widths.size() >= MAX_REMEMBERED_WIDTHS) _widths.clear();
    _widths.emplace(std::move(key), w);
    return w;
}

const SdlFonts::Metrics& SdlFonts::MetricsAt(int pixelSize) {
    if (auto it = _metrics.find(pixelSize); it != _metrics.end()) return it->second;
    Metrics m;
    if (TTF_Font* font = Font(pixelSize, false)) m = {TTF_FontLineSkip(font), TTF_FontAscent(font)};
    return _metrics.emplace(pixelSize, m).first->second;
}

int SdlFonts::LineHeight(int pixelSize) { return MetricsAt(pixelSize).lineSkip; }

int SdlFonts::Ascent(int pixelSize) { return MetricsAt(pixelSize).ascent; }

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
