/*
 * Draws the engine's triangles, pictures, text and glows through an SDL renderer, either on a
 * window or into an in-memory surface. Shapes, text and pictures are made as CPU surfaces,
 * uploaded as textures and handed out as ids; a least-recently-used list, keyed by strings that
 * describe the content, keeps them under a byte budget. When a frame texture exists, drawing goes
 * there, Present copies it to the window, and captures and screenshots read it back. Layers and
 * the snapshot share the id table but stay outside that list and its budget. A frame has to begin
 * with Clear or CopyOpaque, because these are what point the renderer at the frame texture again
 * after a Present.
 */
#include "platform/sdl/SdlGraphics.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/AppServices.h"
#include "platform/Storage.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/SdlText.h"

namespace platform::sdl {

namespace {
// Textures kept before the least recently used are dropped (bytes of pixels).
constexpr std::size_t TEXTURE_BUDGET = 96u << 20;
// Rasterised pictures kept between runs, inside the data folder.
constexpr const char* PICTURE_CACHE_FOLDER = "picture-cache";
#if defined(__EMSCRIPTEN__)
// The browser writes the whole data folder back to its store after each save: rasters stay out of it.
constexpr bool KEEP_RASTERS = false;
#else
constexpr bool KEEP_RASTERS = true;
#endif
// At four bytes a pixel a glow this wide takes 2048 * 2048 * 4 bytes = 16 MiB, a sixth of the
// texture budget.
constexpr int MAX_GLOW_DIAMETER = 2048;

Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

}  // namespace

// The size given here holds for a headless surface; with a window, CreateRenderer replaces it with
// the renderer's output size. The window and the fonts are borrowed: the destructor leaves them
// alone, and the fonts must live as long as text is rendered.
SdlGraphics::SdlGraphics(SDL_Window* window, int width, int height, SdlFonts* fonts)
    : _window(window), _fonts(fonts), _width(width), _height(height) {
    CreateRenderer();
}

SdlGraphics::~SdlGraphics() {
    // The order matters: destroying a renderer frees its textures too, so they go first, while
    // their pointers are still valid. The surface goes last because the software renderer draws
    // into it.
    DestroyTextures();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_target) SDL_FreeSurface(_target);
}

// On failure _renderer stays null, which the public drawing methods test before doing anything, so
// the game runs on without a picture.
void SdlGraphics::CreateRenderer() {
    if (_window) {
        _renderer = CreateWindowRenderer(_window);
        // The output size is in pixels and can differ from the window's own size on a high-density
        // display; the frame texture and the layers are made to this size.
        if (_renderer) SDL_GetRendererOutputSize(_renderer, &_width, &_height);
    } else {
        _target = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_ARGB8888);
        _renderer = _target ? SDL_CreateSoftwareRenderer(_target) : nullptr;
    }
    if (!_renderer) {
        Log(std::string("Could not create a renderer: ") + SDL_GetError());
        return;
    }
    // Blending is the resting state of the draw mode: code that switches it for one fill puts it
    // back afterwards.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // This flag steers three choices later: no separate frame texture, quads baked for speed, and
    // frames captured by reading pixels back.
    _software = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    MakeFrameTexture();
}

void SdlGraphics::DestroyTextures() {
    // The snapshot has an entry in the table but is destroyed through its own pointer further
    // down; left in the table it would be destroyed twice.
    if (_snapshotId) _entries.erase(_snapshotId);
    for (auto& [id, e] : _entries) SDL_DestroyTexture(e.texture);
    _entries.clear();
    _byKey.clear();
    _lru.clear();
    _bytes = 0;
    // The id counter is not reset here, so an id handed out earlier finds nothing afterwards
    // instead of naming some newer texture.
    _glow = _disc = 0;
    _bakes.Clear();
    if (_scratch) SDL_DestroyTexture(_scratch);
    _scratch = nullptr;
    _scratchWidth = _scratchHeight = 0;
    _layers.clear();  // their textures went with the entries
    if (_frame) SDL_DestroyTexture(_frame);
    if (_snapshot) SDL_DestroyTexture(_snapshot);
    _frame = _snapshot = nullptr;
    _snapshotId = 0;
    _drawn = false;
    ++_disturbances;
}

void SdlGraphics::MakeFrameTexture() {
    // A software renderer draws into the window's surface, which keeps the frame once presented and
    // reads back: it draws there directly, each frame over the one before.
    if (!_window || !_renderer || _software || !SDL_RenderTargetSupported(_renderer)) return;
    // A window's back buffer can't be relied on after a present, while this texture keeps its
    // pixels. That is what lets a fade or a screenshot use the last frame.
    _frame = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, _width, _height);
    // Without it the window is drawn directly, and a fade starts from black.
    if (!_frame) Log(std::string("Drawing without a frame texture: ") + SDL_GetError());
}

// With a window the renderer and the cached textures survive, and PaintLayer remakes a layer when
// it next finds the size changed. Headless, everything is rebuilt, so texture ids obtained before
// the call no longer resolve and must be asked for again.
void SdlGraphics::Resized(int width, int height) {
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    ++_disturbances;
    if (_window) {
        if (_frame) SDL_DestroyTexture(_frame);
        _frame = nullptr;
        // The new frame texture holds no picture yet; CaptureFrame must return 0 until something
        // has been drawn into it.
        _drawn = false;
        MakeFrameTexture();
        return;
    }
    // A software renderer draws into its surface for good: a new size takes a new surface and renderer.
    DestroyTextures();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_target) SDL_FreeSurface(_target);
    _renderer = nullptr;
    _target = nullptr;
    CreateRenderer();
}

void SdlGraphics::DrawIntoFrame() {
    // While a layer is being painted the target has to stay that layer, so a Clear inside the
    // callback clears the layer and not the frame, and does not count as a drawn frame.
    if (_painting) return;
    if (_frame) SDL_SetRenderTarget(_renderer, _frame);
    _drawn = true;
}

void SdlGraphics::Clear(Color c) {
    if (!_renderer) return;
    DrawIntoFrame();
    // The colour's own alpha is ignored and the target becomes opaque. SDL_RenderClear also
    // ignores the clip rectangle, so the whole target is covered.
    SDL_SetRenderDrawColor(_renderer, ToByte(c.r), ToByte(c.g), ToByte(c.b), 255);
    SDL_RenderClear(_renderer);
}

namespace {
// An upright textured rectangle of one colour (the engine's quads: top-left, top-right, bottom-right,
// bottom-left with the whole texture): the software renderer copies those far faster than triangles.
bool UprightQuad(const engine::Vertex* v, int vertexCount, int indexCount, SDL_FRect& out) {
    if (vertexCount != 4 || indexCount != 6) return false;
    // A hundredth of a pixel absorbs float rounding: 10.004 matches 10, while 10.02 does not and
    // sends the quad down the triangle path.
    const auto same = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
    if (!same(v[0].position.y, v[1].position.y) || !same(v[2].position.y, v[3].position.y) ||
        !same(v[0].position.x, v[3].position.x) || !same(v[1].position.x, v[2].position.x))
        return false;
    // Texture coordinates are compared exactly, so a quad showing part of a texture is refused.
    if (v[0].uv.x != 0 || v[0].uv.y != 0 || v[2].uv.x != 1 || v[2].uv.y != 1) return false;
    for (int i = 1; i < 4; ++i)
        if (!(v[i].color == v[0].color)) return false;
    const float w = v[1].position.x - v[0].position.x, h = v[3].position.y - v[0].position.y;
    // Mirrored or empty quads are refused: a left edge at 50 and a right edge at 20 give a width
    // of -30, which a fill rectangle cannot express.
    if (w <= 0 || h <= 0) return false;
    out = {v[0].position.x, v[0].position.y, w, h};
    return true;
}
}  // namespace

// Tries the cheap ways first: a plain fill for an untextured upright quad, then a baked copy on a
// software renderer, then a direct scaled copy, and triangles for whatever is left. Texture id 0
// means untextured. Draws land on the current render target, so the frame must have been started
// before.
void SdlGraphics::DrawTriangles(engine::TextureId texture, const engine::Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount, BlendMode blend) {
    if (!_renderer || vertexCount <= 0) return;
    SDL_Texture* tex = texture ? Find(texture) : nullptr;
    // The id may belong to a texture since evicted or lost in a resize. Drawing the vertices
    // without it would show a solid block, so nothing is drawn.
    if (texture && !tex) return;
    SDL_FRect rect;
    if (!tex && UprightQuad(vertices, vertexCount, indexCount, rect)) {
        const Color c = vertices[0].color;
        // An opaque colour replaces what is under it: blending it would only cost time.
        const bool opaque = blend == BlendMode::Alpha && c.a >= 1;
        SDL_SetRenderDrawBlendMode(_renderer, opaque                       ? SDL_BLENDMODE_NONE
                                              : blend == BlendMode::Additive ? SDL_BLENDMODE_ADD
                                                                             : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(_renderer, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
        SDL_RenderFillRectF(_renderer, &rect);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        return;
    }
    int tw = 0, th = 0;
    if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    const std::optional<BakeableQuad> quad = tex ? BakeableShape(vertices, vertexCount, indices, indexCount, tw, th)
                                                 : std::nullopt;
    // A layer is painted once: baking what goes into it would gain nothing.
    if (quad && _software && _bakeQuads && !_painting && DrawBaked(texture, tex, vertices, *quad, blend)) return;
    if (quad && quad->copied) {
        const Color c = vertices[0].color;
        // Colour and alpha modulation stay on a texture after the draw, so the paths that draw a
        // shared texture set both again and do not rely on what the last one left.
        SDL_SetTextureColorMod(tex, ToByte(c.r), ToByte(c.g), ToByte(c.b));
        SDL_SetTextureAlphaMod(tex, ToByte(c.a));
        SDL_SetTextureBlendMode(tex, blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        const SDL_FRect to{quad->fx, quad->fy, quad->fw, quad->fh};
        SDL_RenderCopyF(_renderer, tex, nullptr, &to);
        return;
    }
    // Positions and texture coordinates pass through unchanged; colours are rounded to bytes. This
    // path takes any triangle list, including one whose vertices differ in colour.
    std::vector<SDL_Vertex> v(static_cast<std::size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const auto& s = vertices[i];
        v[static_cast<std::size_t>(i)] = {{s.position.x, s.position.y},
                                          {ToByte(s.color.r), ToByte(s.color.g), ToByte(s.color.b), ToByte(s.color.a)},
                                          {s.uv.x, s.uv.y}};
    }
    const SDL_BlendMode mode = blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (tex) {
        // Triangles carry their colours: the texture's own modulation (left by a copy) stays out of it.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        SDL_SetTextureBlendMode(tex, mode);
    }
    else SDL_SetRenderDrawBlendMode(_renderer, mode);
    SDL_RenderGeometry(_renderer, tex, v.data(), vertexCount, indices, indexCount);
    // Only the untextured case changed the renderer's draw mode; a textured draw sets the mode on
    // the texture itself.
    if (!tex) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

// Draws the quad from a ready-made texture of its exact pixel size, so the slow scaling and
// tinting is done once. Returns false when nothing was drawn, and DrawTriangles then carries on
// with its other paths.
bool SdlGraphics::DrawBaked(engine::TextureId id, SDL_Texture* tex, const engine::Vertex* vertices,
                            const BakeableQuad& quad, BlendMode blend) {
    // Layers and the snapshot are repainted under the same id: only textures that never change are baked.
    if (auto it = _entries.find(id); it == _entries.end() || it->second.lru == _lru.end()) return false;
    const QuadBakeKey key = KeyOf(id, vertices, quad, blend);
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    // Copied untinted at its own size, a texture is already at its fastest.
    if (quad.copied && key.rgba == 0xFFFFFFFFu && quad.width == tw && quad.height == th) return false;
    engine::TextureId bakeId = _bakes.Find(key);
    // Bakes are ordinary cache entries, so Evict may have destroyed this one while _bakes still
    // remembers its id. The stale record is dropped, and the quad is treated as not baked.
    if (bakeId && !Find(bakeId)) {
        _bakes.Forget(key);
        bakeId = 0;
    }
    if (bakeId) {
        Entry& e = _entries[bakeId];
        // The key passed is the string inside the entry's own list node. Reading it is valid
        // because bakes are made through Register, which gives them a place in the list.
        Touch(e, *e.lru);
    } else if (_bakes.ShouldBake(key)) {
        SDL_Texture* made = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, quad.width,
                                              quad.height);
        if (made && PaintQuadInto(made, tex, vertices, quad)) {
            // Register hands out the current value of _next, so the key is unique and matches the
            // id: with _next at 57 the key is "bake:57" and the id 57.
            bakeId = Register(made, quad.width, quad.height, "bake:" + std::to_string(_next));
            _bakes.Keep(key, bakeId);
            ++_bakesMade;
        } else if (made) {
            // A texture that could not be painted was not registered, so nothing else would free
            // it. The scratch path below still gets its try.
            SDL_DestroyTexture(made);
        }
    }
    SDL_Texture* baked = bakeId ? Find(bakeId) : nullptr;
    // A quad not baked (yet) is painted the same way into a scratch texture, so that it looks exactly as
    // it will once baked: whether it was drawn before never shows.
    if (!baked) {
        baked = Scratch(quad.width, quad.height);
        if (!baked || !PaintQuadInto(baked, tex, vertices, quad)) return false;
    }
    // The blend mode is applied here, on the final copy, because painting wrote the pixels
    // unblended.
    SDL_SetTextureBlendMode(baked, blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    // The source rectangle is needed because the scratch texture may be larger than the quad: for
    // a 100x50 quad in a 300x200 scratch, just the top-left 100x50 is copied, pixel for pixel.
    const SDL_Rect from{0, 0, quad.width, quad.height}, to{quad.x, quad.y, quad.width, quad.height};
    SDL_RenderCopy(_renderer, baked, &from, &to);
    return true;
}

// Hands back one shared texture that grows in each direction as needed: a request for 300x100
// followed by one for 100x200 leaves it at 300x200. It still holds the previous quad, so
// PaintQuadInto clears the part it uses, and the result must be drawn before the next request.
SDL_Texture* SdlGraphics::Scratch(int width, int height) {
    if (_scratch && _scratchWidth >= width && _scratchHeight >= height) return _scratch;
    if (_scratch) SDL_DestroyTexture(_scratch);
    _scratchWidth = std::max(width, _scratchWidth);
    _scratchHeight = std::max(height, _scratchHeight);
    _scratch = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, _scratchWidth,
                                 _scratchHeight);
    // Zero sizes go with the null texture, so the next growth starts from the size then asked for
    // and not from one that could not be made.
    if (!_scratch) _scratchWidth = _scratchHeight = 0;
    return _scratch;
}

// Renders the quad alone into the top-left corner of another texture, then puts back the render
// target and the clip, so the caller's drawing continues where it was. Returns false, with nothing
// painted, if the target cannot be switched.
bool SdlGraphics::PaintQuadInto(SDL_Texture* into, SDL_Texture* tex, const engine::Vertex* v, const BakeableQuad& quad) {
    SDL_Texture* drawingInto = SDL_GetRenderTarget(_renderer);
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(_renderer);
    SDL_RenderGetClipRect(_renderer, &clip);
    if (SDL_SetRenderTarget(_renderer, into) != 0) return false;
    const SDL_Rect whole{0, 0, quad.width, quad.height};
    SDL_RenderSetClipRect(_renderer, &whole);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    // A fill and not SDL_RenderClear, which would wipe all of a larger scratch texture. The pixels
    // must become transparent so that parts the quad doesn't cover add nothing when the result is
    // blended.
    SDL_RenderFillRect(_renderer, &whole);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    // The quad drawn as it would be, its colour and alpha multiplied in, but written instead of blended:
    // blending this later blends what the quad would have.
    const Color c = v[0].color;
    // Blending onto the cleared pixels would multiply the colours by their alpha here and a second
    // time when the result is drawn, which would darken soft edges.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    if (quad.copied) {
        SDL_SetTextureColorMod(tex, ToByte(c.r), ToByte(c.g), ToByte(c.b));
        SDL_SetTextureAlphaMod(tex, ToByte(c.a));
        SDL_RenderCopy(_renderer, tex, nullptr, &whole);
    } else {
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        SDL_Vertex corners[4];
        const SDL_Color colour{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
        // Corners are moved so that the quad's whole-pixel origin becomes 0,0 and fractions
        // survive: with quad.x at 100, a corner at 100.4 lands at 0.4, so edges are sampled as
        // they would be on the screen. The first vertex's colour stands for all four.
        for (int i = 0; i < 4; ++i)
            corners[i] = {{v[i].position.x - static_cast<float>(quad.x), v[i].position.y - static_cast<float>(quad.y)},
                          colour,
                          {v[i].uv.x, v[i].uv.y}};
        static const int QUAD[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(_renderer, tex, corners, 4, QUAD, 6);
    }
    // The target comes back before the clip, because switching targets can replace the clip
    // rectangle.
    SDL_SetRenderTarget(_renderer, drawingInto);
    SDL_RenderSetClipRect(_renderer, clipped ? &clip : nullptr);
    return true;
}

void SdlGraphics::SetClip(std::optional<engine::PixelRect> clip) {
    if (!_renderer) return;
    if (!clip) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    // Negative sizes become 0, so a clip of width -5 is passed on as an empty rectangle and not as
    // an inverted one.
    const SDL_Rect r{clip->x, clip->y, std::max(0, clip->w), std::max(0, clip->h)};
    SDL_RenderSetClipRect(_renderer, &r);
}

// Returns a surface the caller must free, or null. Pictures that are not vectors ignore the
// requested size and come back at their own.
SDL_Surface* SdlGraphics::Rasterise(const PictureData& picture, int width, int height) {
    if (!picture.vector) return IMG_Load(picture.file.c_str());
    // SVGs are rendered at the size they are drawn, so they stay sharp at any scale; each size is
    // rasterised once and kept in the data folder for the next start (outside the browser).
    const std::string text = Storage::ReadFile(picture.file).value_or(std::string());
    // Made when the first vector picture is drawn. Where rasters are not kept it stays null, and
    // both the lookup and the store below are skipped.
    if (KEEP_RASTERS && !_pictureCache)
        _pictureCache = std::make_unique<engine::PictureCache>(Storage::DataDirectory() + "/" + PICTURE_CACHE_FOLDER);
    if (auto cached = _pictureCache ? _pictureCache->Find(text, width, height) : std::nullopt) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, cached->width, cached->height, 32, cached->format);
        // The row copy below assumes four bytes a pixel. A cached raster in another format is
        // dropped and the picture is drawn afresh.
        if (surface && surface->format->BytesPerPixel == 4) {
            const auto row = static_cast<std::size_t>(cached->width) * 4;
            // Copied row by row because a surface's pitch may exceed width * 4, while the cached
            // rows are packed without padding: 101 pixels take 404 bytes.
            for (int y = 0; y < cached->height; ++y)
                std::memcpy(static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                            cached->pixels.data() + static_cast<std::size_t>(y) * row, row);
            return surface;
        }
        if (surface) SDL_FreeSurface(surface);
    }
    // The stream reads straight from the string without copying it, so the text has to outlive the
    // close below. A file that could not be read gives empty text, for which SDL makes no stream,
    // and the result is null.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (!rw) return nullptr;
    // This loader leaves the stream open: closing it here is ours to do (each drawn size opens one).
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    if (_pictureCache && surface && surface->format->BytesPerPixel == 4 && SDL_LockSurface(surface) == 0) {
        // The raster records the surface's real size, while Store files it under the requested
        // one. The two can differ when the loader keeps the picture's proportions, and the next
        // lookup asks by the requested size.
        engine::CachedRaster raster{surface->w, surface->h, surface->format->format, {}};
        const auto row = static_cast<std::size_t>(surface->w) * 4;
        raster.pixels.reserve(row * static_cast<std::size_t>(surface->h));
        for (int y = 0; y < surface->h; ++y)
            raster.pixels.append(static_cast<const char*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch, row);
        SDL_UnlockSurface(surface);
        _pictureCache->Store(text, width, height, raster);
    }
    return surface;
}

// Returns 0 when there is nothing to draw. Vector pictures are cached once per size, with each
// side limited to 4096, so a request for 5000x100 is drawn and keyed as 4096x100.
engine::TextureId SdlGraphics::PictureTexture(const PictureData& picture, int width, int height) {
    if (!_renderer || picture.file.empty() || width <= 0 || height <= 0) return 0;
    width = std::min(width, 4096);
    height = std::min(height, 4096);
    // PNGs are loaded once at their own size and scaled when drawn.
    const std::string key = picture.vector ? picture.file + "@" + std::to_string(width) + "x" + std::to_string(height)
                                           : picture.file;
    if (auto it = _byKey.find(key); it != _byKey.end()) {
        Touch(_entries[it->second], key);
        return it->second;
    }
    SDL_Surface* surface = Rasterise(picture, width, height);
    if (!surface) {
        Log("Could not draw picture " + picture.path + ": " + IMG_GetError());
        // The failure is remembered as id 0, so later draws do not read and parse the file again.
        // On such a hit Touch meets an entry without a texture and returns at once;
        // DestroyTextures forgets the failure.
        _byKey[key] = 0;
        return 0;
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(_renderer, surface);
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!tex) return 0;
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return Register(tex, w, h, key);
}

engine::TextTexture SdlGraphics::RenderTextRun(const std::string& utf8, int pixelSize, bool bold) {
    if (!_renderer || !_fonts || utf8.empty()) return {};
    // Weight and size come before the text and end at a colon, so digits in the text cannot be
    // mistaken for the size: a regular "7" at 24 pixels is "text:r24:7".
    const std::string key = std::string("text:") + (bold ? "b" : "r") + std::to_string(pixelSize) + ":" + utf8;
    if (auto it = _byKey.find(key); it != _byKey.end()) {
        Entry& e = _entries[it->second];
        Touch(e, key);
        return {it->second, e.width, e.height};
    }
    SDL_Surface* s = _fonts->RenderRun(utf8, pixelSize, bold);
    if (!s) return {};
    SDL_Texture* tex = SDL_CreateTextureFromSurface(_renderer, s);
    const int w = s->w, h = s->h;
    SDL_FreeSurface(s);
    if (!tex) return {};
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return {Register(tex, w, h, key), w, h};
}

namespace {
// Glows are three box blurs deep, which is close to a gaussian; a blurred stroke is fainter than the
// stroke itself, so the result is strengthened by this much before it is clamped.
constexpr int BLUR_PASSES = 3;
constexpr float GLOW_GAIN = 1.6f;

// One box blur of radius r along rows (step 1) or columns (step = width), in place.
void BoxBlur(std::vector<float>& a, int width, int height, int r, bool rows) {
    // One loop serves both directions through the strides. For a 5x3 image, rows are 3 lines of 5
    // with step 1 and line step 5; columns are 5 lines of 3 with step 5 and line step 1.
    const int lines = rows ? height : width, length = rows ? width : height;
    const int step = rows ? 1 : width, lineStep = rows ? width : 1;
    std::vector<float> line(static_cast<std::size_t>(length));
    const float norm = 1.f / static_cast<float>(2 * r + 1);
    for (int l = 0; l < lines; ++l) {
        float* base = a.data() + static_cast<std::ptrdiff_t>(l) * lineStep;
        // The line is copied out first because the results overwrite it, and the sliding sum still
        // needs the old values.
        for (int i = 0; i < length; ++i) line[static_cast<std::size_t>(i)] = base[static_cast<std::ptrdiff_t>(i) * step];
        float sum = 0;
        // Samples outside the line count as 0 while the divisor stays 2r + 1, so coverage fades
        // towards the borders.
        for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < length) ? line[static_cast<std::size_t>(i)] : 0;
        for (int i = 0; i < length; ++i) {
            base[static_cast<std::ptrdiff_t>(i) * step] = sum * norm;
            const int out = i - r, in = i + r + 1;
            if (out >= 0) sum -= line[static_cast<std::size_t>(out)];
            if (in < length) sum += line[static_cast<std::size_t>(in)];
        }
    }
}

// The text's coverage on a canvas `radius` larger on every side, blurred, as white with that alpha.
SDL_Surface* GlowOf(SDL_Surface* text, int radius) {
    const int w = text->w + 2 * radius, h = text->h + 2 * radius;
    std::vector<float> alpha(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0.f);
    SDL_LockSurface(text);
    for (int y = 0; y < text->h; ++y) {
        // Coverage is taken from the top byte of a 32-bit pixel, so the text surface has to keep
        // its alpha there, as ARGB8888 does.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(text->pixels) + y * text->pitch);
        for (int x = 0; x < text->w; ++x)
            alpha[static_cast<std::size_t>((y + radius) * w + x + radius)] = static_cast<float>(row[x] >> 24) / 255.f;
    }
    SDL_UnlockSurface(text);
    // Radius 12 gives a box radius of 6, a window of 13 pixels. Radius 1 would give 0, which blurs
    // nothing, so it is raised to 1.
    const int box = std::max(1, radius / 2);
    for (int pass = 0; pass < BLUR_PASSES; ++pass) {
        BoxBlur(alpha, w, h, box, true);
        BoxBlur(alpha, w, h, box, false);
    }
    SDL_Surface* glow = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!glow) return nullptr;
    // An alpha of 0.25 is strengthened to 0.4 and stored as 102, while 0.7 would reach 1.12 and is
    // clamped to 255. Transparent pixels are white as well, so linear filtering brings no dark
    // fringe into the edges.
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(glow->pixels) + y * glow->pitch);
        for (int x = 0; x < w; ++x)
            row[x] = (static_cast<Uint32>(ToByte(alpha[static_cast<std::size_t>(y * w + x)] * GLOW_GAIN)) << 24) | 0x00FFFFFFu;
    }
    return glow;
}
}  // namespace

// The size returned includes the margin: a 100x30 text with radius 8 gives 116x46. To line the
// glow up with its text, it has to be placed 8 pixels further left and up.
engine::TextTexture SdlGraphics::RenderTextGlow(const std::string& utf8, int pixelSize, bool bold, int radius) {
    if (!_renderer || !_fonts || utf8.empty() || radius <= 0) return {};
    const std::string key = std::string("glowtext:") + (bold ? "b" : "r") + std::to_string(pixelSize) + ":" +
                            std::to_string(radius) + ":" + utf8;
    if (auto it = _byKey.find(key); it != _byKey.end()) {
        Entry& e = _entries[it->second];
        Touch(e, key);
        return {it->second, e.width, e.height};
    }
    SDL_Surface* text = _fonts->RenderRun(utf8, pixelSize, bold);
    if (!text) return {};
    SDL_Surface* glow = GlowOf(text, radius);
    SDL_FreeSurface(text);
    if (!glow) return {};
    SDL_Texture* tex = SDL_CreateTextureFromSurface(_renderer, glow);
    const int w = glow->w, h = glow->h;
    SDL_FreeSurface(glow);
    if (!tex) return {};
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return {Register(tex, w, h, key), w, h};
}

namespace {
// A soft radial falloff: bright core, smooth gaussian-like edge reaching zero at the rim.
SDL_Surface* GlowSurface(int size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    auto* px = static_cast<Uint32*>(s->pixels);
    const float n = static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Pixel centres are mapped to the range -1 to 1, which keeps the glow symmetric: at
            // size 128 the first centre is about -0.992 and the last about 0.992.
            const float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
            // Corners lie farther than 1 from the centre; the limit makes the factor (1 - d) zero
            // there instead of negative. Halfway out, d = 0.5 gives exp(-1) * 0.5, about 0.18,
            // stored as 47.
            const float d = std::min(1.f, std::sqrt(dx * dx + dy * dy));
            const float a = std::exp(-d * d * 4.f) * (1 - d);
            px[y * (s->pitch / 4) + x] = (static_cast<Uint32>(ToByte(a)) << 24) | 0x00FFFFFFu;
        }
    return s;
}
}  // namespace

engine::TextureId SdlGraphics::GlowTexture() {
    // The id is remembered outside the key map, so a repeat call costs no string or lookup. Evict
    // sets it back to 0 when the texture goes, and the next call then makes a new one.
    if (_glow || !_renderer) return _glow;
    SDL_Surface* s = GlowSurface(128);
    if (!s) return 0;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(_renderer, s);
    SDL_FreeSurface(s);
    if (!tex) return 0;
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    _glow = Register(tex, 128, 128, "glow");
    return _glow;
}

engine::TextureId SdlGraphics::GlowTexture(int diameter) {
    if (!_renderer || diameter <= 0) return 0;
    // Wider glows are the largest one scaled up: smooth enough at any size, and no texture of hundreds
    // of megabytes.
    diameter = std::min(diameter, MAX_GLOW_DIAMETER);
    const std::string key = "glow:" + std::to_string(diameter);
    if (auto it = _byKey.find(key); it != _byKey.end()) {
        Touch(_entries[it->second], key);
        return it->second;
    }
    SDL_Surface* s = GlowSurface(diameter);
    if (!s) return 0;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(_renderer, s);
    SDL_FreeSurface(s);
    if (!tex) return 0;
    // The largest glow is the one that gets stretched: a request for 3000 shares the 2048 texture
    // and needs smooth scaling. Smaller glows are made at the diameter asked for.
    if (diameter == MAX_GLOW_DIAMETER) SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return Register(tex, diameter, diameter, key);
}

namespace {
// Coverage of a pixel by a rounded rectangle, from its distance to the shape's edge (one pixel of
// smoothing, so the edge stays crisp at any size).
float RoundedCoverage(float px, float py, float w, float h, float r) {
    // The nearest point of the rectangle shrunk by r on every side is found, and the distance to
    // it minus r tells how far outside the edge the pixel lies. With r = 10, the corner pixel at
    // 0.5, 0.5 is 13.4 from 10, 10, so 3.4 outside, and gets 0. The radius must not exceed half of
    // either side, or the clamp's limits would cross.
    const float cx = std::clamp(px, r, w - r), cy = std::clamp(py, r, h - r);
    const float d = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy)) - r;
    return std::clamp(0.5f - d, 0.f, 1.f);
}

SDL_Surface* WhiteShape(int w, int h, float r) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float a = RoundedCoverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f,
                                            static_cast<float>(w), static_cast<float>(h), r);
            px[y * (s->pitch / 4) + x] = (static_cast<Uint32>(ToByte(a)) << 24) | 0x00FFFFFFu;
        }
    return s;
}
}  // namespace

engine::TextureId SdlGraphics::RoundedRectTexture(int width, int height, int radius) {
    if (!_renderer || width <= 0 || height <= 0 || width > 4096 || height > 4096) return 0;
    // Limiting the radius to half the shorter side keeps RoundedCoverage's ranges valid and lets
    // oversized requests share one texture: 100x40 with radius 30 becomes radius 20.
    radius = std::clamp(radius, 0, std::min(width, height) / 2);
    const std::string key = "rounded:" + std::to_string(width) + "x" + std::to_string(height) + "r" + std::to_string(radius);
    if (auto it = _byKey.find(key); it != _byKey.end()) {
        Touch(_entries[it->second], key);
        return it->second;
    }
    SDL_Surface* s = WhiteShape(width, height, static_cast<float>(radius));
    if (!s) return 0;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(_renderer, s);
    SDL_FreeSurface(s);
    return tex ? Register(tex, width, height, key) : 0;
}

engine::TextureId SdlGraphics::DiscTexture() {
    // A square whose corner radius is half its side is a circle. As with the plain glow, Evict
    // resets the remembered id, so a dropped disc is made again on the next call.
    if (_disc || !_renderer) return _disc;
    constexpr int SIZE = 128;
    SDL_Surface* s = WhiteShape(SIZE, SIZE, SIZE / 2.f);
    if (!s) return 0;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(_renderer, s);
    SDL_FreeSurface(s);
    if (!tex) return 0;
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    _disc = Register(tex, SIZE, SIZE, "disc");
    return _disc;
}

// The size is not part of the cache key, and on a hit the coverage function is not called at all.
// The caller's key must therefore name the shape and its size both, or an older mask is returned.
engine::TextureId SdlGraphics::MaskTexture(const std::string& key, int width, int height,
                                           const std::function<float(float, float)>& coverage) {
    if (!_renderer || width <= 0 || height <= 0 || width > 4096 || height > 4096) return 0;
    const std::string cacheKey = "mask:" + key;
    if (auto it = _byKey.find(cacheKey); it != _byKey.end()) {
        Touch(_entries[it->second], cacheKey);
        return it->second;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return 0;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
        for (int x = 0; x < width; ++x) {
            // The function is sampled at pixel centres as fractions of the size: a width of 4
            // gives 0.125, 0.375, 0.625 and 0.875. Results outside 0 to 1 are clamped by ToByte.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            row[x] = (static_cast<Uint32>(ToByte(coverage(u, v))) << 24) | 0x00FFFFFFu;
        }
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(_renderer, s);
    SDL_FreeSurface(s);
    if (!tex) return 0;
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return Register(tex, width, height, cacheKey);
}

// Takes over the texture and files it as the most recently used. The callers look their key up
// first or make a unique one: registering a key twice would leave two list nodes pointing to one
// map entry.
engine::TextureId SdlGraphics::Register(SDL_Texture* t, int w, int h, const std::string& key) {
    const engine::TextureId id = _next++;
    _lru.push_front(key);
    // The list node has to exist already, because the entry stores an iterator to it; this is how
    // Touch finds the node without searching.
    _entries[id] = {t, w, h, _lru.begin()};
    _byKey[key] = id;
    _bytes += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    // Evicting comes last, with the new bytes counted and the new entry at the front, where the
    // limit on the list's length protects it.
    Evict();
    return id;
}

// Looking an id up does not count as use; the methods that hand out cached textures call Touch for
// that.
SDL_Texture* SdlGraphics::Find(engine::TextureId id) const {
    auto it = _entries.find(id);
    return it == _entries.end() ? nullptr : it->second.texture;
}

void SdlGraphics::Touch(Entry& e, const std::string& key) {
    // An entry without a texture stands for a remembered failure and must not enter the list.
    if (!e.texture) return;
    // Moved to the front in place: the key may be the very string the entry's node holds.
    if (e.lru != _lru.end()) {
        // Splicing moves the node itself: no string is copied, and the stored iterator and any
        // reference to the key stay valid.
        _lru.splice(_lru.begin(), _lru, e.lru);
        return;
    }
    _lru.push_front(key);
    e.lru = _lru.begin();
}

void SdlGraphics::Evict() {
    // Textures made this frame may be evicted only after it: the newest entries are at the front.
    while (_bytes > TEXTURE_BUDGET && _lru.size() > 64) {
        // A copy, because removing the node on the next line destroys the string that is still
        // needed for the map.
        const std::string key = _lru.back();
        _lru.pop_back();
        auto id = _byKey[key];
        _byKey.erase(key);
        auto it = _entries.find(id);
        if (it == _entries.end()) continue;
        // Must mirror the sum in Register, or the running total drifts away from what is really
        // held.
        _bytes -= static_cast<std::size_t>(it->second.width) * static_cast<std::size_t>(it->second.height) * 4;
        SDL_DestroyTexture(it->second.texture);
        // A remembered id left in place would keep being returned for a texture that no longer
        // exists.
        if (id == _glow) _glow = 0;
        if (id == _disc) _disc = 0;
        _entries.erase(it);
    }
}

SDL_Texture* SdlGraphics::CopyOfWindowSurface() {
    // The pixels pass through a temporary surface, read from the window itself with no target set;
    // the previous target is put back whether or not the read worked.
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!pixels) return nullptr;
    SDL_Texture* drawingInto = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_Texture* copy = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels,
                                             pixels->pitch) == 0
                            ? SDL_CreateTextureFromSurface(_renderer, pixels)
                            : nullptr;
    SDL_SetRenderTarget(_renderer, drawingInto);
    SDL_FreeSurface(pixels);
    return copy;
}

// Copies the last frame into a texture of its own and returns its id, or 0 when there is no frame
// or no way to read one, as with a hardware renderer that got no frame texture. Another capture
// replaces the snapshot, so the earlier id stops resolving.
engine::TextureId SdlGraphics::CaptureFrame() {
    // Before the first frame there is nothing to keep: a first screen fades in from black.
    if (!_renderer || !_drawn) return 0;
    ++_disturbances;
    SDL_Texture* copy = nullptr;
    if (_target) {
        // SDL may still hold queued drawing commands. The surface is read directly here, so
        // without the flush the copy could miss the latest draws.
        SDL_RenderFlush(_renderer);
        copy = SDL_CreateTextureFromSurface(_renderer, _target);
    } else if (_frame) {
        copy = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, _width, _height);
        SDL_Texture* drawingInto = SDL_GetRenderTarget(_renderer);
        if (copy && SDL_SetRenderTarget(_renderer, copy) == 0) {
            // The new texture's contents are undefined, so the frame must overwrite them and not
            // blend with them.
            SDL_SetTextureBlendMode(_frame, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(_renderer, _frame, nullptr, nullptr);
        }
        SDL_SetRenderTarget(_renderer, drawingInto);
    } else if (_software) {
        copy = CopyOfWindowSurface();
    }
    if (!copy) return 0;
    if (_snapshot) SDL_DestroyTexture(_snapshot);
    if (_snapshotId) _entries.erase(_snapshotId);
    _snapshot = copy;
    SDL_SetTextureScaleMode(_snapshot, SDL_ScaleModeLinear);
    // Known by id like every texture, but outside the cache: it stays until the next capture.
    _snapshotId = _next++;
    // The list's end marks an entry as outside the cache: Evict cannot reach it, and DrawBaked
    // refuses to bake from it.
    _entries[_snapshotId] = {_snapshot, _width, _height, _lru.end()};
    return _snapshotId;
}

// Runs the callback at once with drawing redirected into the slot's texture. The id stays the same
// across repaints until the size changes. Nothing is cleared beforehand, so the callback has to
// clear or cover what an earlier painting left.
engine::TextureId SdlGraphics::PaintLayer(int slot, const std::function<void()>& draw) {
    if (!_renderer || _painting || !SDL_RenderTargetSupported(_renderer)) return 0;
    Layer& layer = _layers[slot];
    if (!layer.texture || layer.width != _width || layer.height != _height) {
        if (layer.texture) {
            // The old id leaves the table before its texture is destroyed, so that Find cannot
            // return a dead pointer.
            _entries.erase(layer.id);
            SDL_DestroyTexture(layer.texture);
        }
        layer = {SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, _width, _height), 0,
                 _width, _height};
        if (!layer.texture) {
            _layers.erase(slot);
            return 0;
        }
        layer.id = _next++;
        _entries[layer.id] = {layer.texture, _width, _height, _lru.end()};
    }
    SDL_Texture* drawingInto = SDL_GetRenderTarget(_renderer);
    if (SDL_SetRenderTarget(_renderer, layer.texture) != 0) return 0;
    // While this is set a nested PaintLayer returns 0, Clear and CopyOpaque keep to the layer, and
    // quads are not baked. It must be reset before the frame's own drawing resumes.
    _painting = layer.texture;
    draw();
    _painting = nullptr;
    SDL_SetRenderTarget(_renderer, drawingInto);
    return layer.id;
}

// Stretches a texture over the whole target, replacing what was there. Like Clear it can begin a
// frame, which suits a full-screen layer: nothing beneath it needs to be cleared or blended.
void SdlGraphics::CopyOpaque(engine::TextureId texture) {
    SDL_Texture* tex = _renderer ? Find(texture) : nullptr;
    if (!tex) return;
    DrawIntoFrame();
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_RenderCopy(_renderer, tex, nullptr, nullptr);
}

void SdlGraphics::Present() {
    if (!_renderer || !_window) return;
    if (_frame) {
        // The target is left on the window afterwards, so the next frame has to pass through
        // DrawIntoFrame before anything else is drawn. A headless renderer has nothing to present
        // and returned above.
        SDL_SetRenderTarget(_renderer, nullptr);
        SDL_SetTextureBlendMode(_frame, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(_renderer, _frame, nullptr, nullptr);
    }
    SDL_RenderPresent(_renderer);
}

bool SdlGraphics::SaveScreenshot(const std::string& path) {
    if (!_renderer) return false;
    ++_disturbances;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    // A window's frame is read from its texture, which holds it after it was presented.
    SDL_Texture* drawingInto = SDL_GetRenderTarget(_renderer);
    if (_frame) SDL_SetRenderTarget(_renderer, _frame);
    // With no frame texture this reads the current target, which for a headless renderer is its
    // surface. A failed read skips the PNG, and the surface is freed whatever the outcome.
    const bool read = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    SDL_SetRenderTarget(_renderer, drawingInto);
    const bool ok = read && IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) Log("Could not write screenshot " + path + ": " + SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace platform::sdl
