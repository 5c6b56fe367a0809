#include "platform/sdl/SdlText.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <sys/stat.h>
#include <string>
#include <utility>

#include "platform/AppServices.h"
#include "platform/Resources.h"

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

// Regular files only: a named pipe in a font's place would hold start-up waiting for a writer.
bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string Joined(const std::string& folder, const std::string& file) {
    return folder.empty() ? file : folder + "/" + file;
}

// A font that opens may still be cut short past its tables: it must draw a letter with some ink.
bool DrawsALetter(TTF_Font* font) {
    if (!TTF_GlyphIsProvided(font, 'A')) return false;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, "A", SDL_Color{255, 255, 255, 255});
    if (!surface) return false;
    bool ink = false;
    if (SDL_LockSurface(surface) == 0) {
        for (int y = 0; y < surface->h && !ink; ++y) {
            const auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
            for (int x = 0; x < surface->w && !ink; ++x) {
                Uint8 r = 0, g = 0, b = 0, a = 0;
                Uint32 pixel = 0;
                std::memcpy(&pixel, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
                SDL_GetRGBA(pixel, surface->format, &r, &g, &b, &a);
                ink = a > 0;
            }
        }
        SDL_UnlockSurface(surface);
    }
    SDL_FreeSurface(surface);
    return ink;
}

}  // namespace

SdlFonts::SdlFonts(const std::string& resourcesDir, const std::string& systemFontDir) {
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            Log(std::string("SDL_ttf could not start: ") + TTF_GetError());
            return;
        }
        _ownsTtf = true;
    }
    _resourcesDir = resourcesDir.empty() ? "." : resourcesDir;
    const std::string bundledDir = Joined(resourcesDir, "Fonts");
    LoadFace(_regular, Joined(bundledDir, "DejaVuSans.ttf"), Joined(systemFontDir, "DejaVuSans.ttf"));
    LoadFace(_bold, Joined(bundledDir, "DejaVuSans-Bold.ttf"), Joined(systemFontDir, "DejaVuSans-Bold.ttf"));
    // One font serves both weights when only one could be had (bold is then synthesised).
    if (!_regular.font) std::swap(_regular, _bold);
    _synthesiseBold = _bold.font == nullptr;
}

bool SdlFonts::OpenFace(Face& face, const std::string& path, std::string& problem) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        problem = "cannot be read";
        return false;
    }
    if (st.st_size == 0) {
        problem = "is empty";
        return false;
    }
    // FreeType reads the file as it needs it (its tables on opening, a glyph's outline when first
    // drawn) rather than the whole file being read first: start-up reads a fraction of it.
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    if (!stream) {
        problem = "cannot be read";
        return false;
    }
    face.font = TTF_OpenFontRW(stream, 1, GLYPH_PROBE_SIZE);  // closes the stream, now or with the font
    if (!face.font) problem = std::string("is not a font that can be opened (") + TTF_GetError() + ")";
    else if (!DrawsALetter(face.font)) problem = "is damaged: it draws no letters";
    else {
        face.size = GLYPH_PROBE_SIZE;
        return true;
    }
    if (face.font) TTF_CloseFont(face.font);
    face = Face{};
    return false;
}

void SdlFonts::LoadFace(Face& face, const std::string& bundled, const std::string& system) {
    std::string problem, systemProblem;
    bool present = FileExists(bundled);
    if (present && !Resources::LiesInside(bundled, _resourcesDir)) {
        Log("Refused font " + bundled + ": it leads outside the resources folder");
        present = false;
    }
    if (present && OpenFace(face, bundled, problem)) return;
    if (!FileExists(system)) systemProblem = "is not there either";
    else if (OpenFace(face, system, systemProblem)) {
        // A build without bundled fonts uses the system's quietly; a damaged bundled file is news.
        if (present) Log("Font " + bundled + " " + problem + "; using the system font " + system);
        return;
    }
    Log("Font " + bundled + " " + (present ? problem : "is missing") + ", and the system font " + system + " " +
        systemProblem + ": texts in this weight cannot be shown");
}

SdlFonts::~SdlFonts() {
    for (Face* face : {&_regular, &_bold})
        if (face->font) TTF_CloseFont(face->font);
    if (_ownsTtf) TTF_Quit();
}

TTF_Font* SdlFonts::Font(int pixelSize, bool bold) {
    const int size = std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
    Face& face = bold && !_synthesiseBold ? _bold : _regular;
    if (!face.font) return nullptr;
    if (face.size != size) {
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
