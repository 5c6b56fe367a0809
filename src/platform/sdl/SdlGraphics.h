#pragma once
// The graphics device on SDL2's renderer: a window's accelerated or software renderer, or (headless)
// the software renderer drawing into a surface.
#include <SDL.h>

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/engine/GraphicsDevice.h"
#include "platform/engine/PictureCache.h"
#include "platform/sdl/QuadBakes.h"

namespace platform::sdl {

class SdlFonts;

class SdlGraphics : public engine::GraphicsDevice {
public:
    // With a window: draws into it. Without: into an off-screen surface of the given size.
    SdlGraphics(SDL_Window* window, int width, int height, SdlFonts* fonts);
    ~SdlGraphics() override;

    int Width() const override { return _width; }
    int Height() const override { return _height; }
    void Clear(Color c) override;
    void DrawTriangles(engine::TextureId texture, const engine::Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, BlendMode blend) override;
    void SetClip(std::optional<engine::PixelRect> clip) override;
    engine::TextureId PictureTexture(const PictureData& picture, int width, int height) override;
    engine::TextTexture RenderTextRun(const std::string& utf8, int pixelSize, bool bold) override;
    engine::TextTexture RenderTextGlow(const std::string& utf8, int pixelSize, bool bold, int radius) override;
    engine::TextureId GlowTexture() override;
    engine::TextureId GlowTexture(int diameter) override;
    engine::TextureId RoundedRectTexture(int width, int height, int radius) override;
    engine::TextureId DiscTexture() override;
    engine::TextureId CaptureFrame() override;
    engine::TextureId MaskTexture(const std::string& key, int width, int height,
                                  const std::function<float(float, float)>& coverage) override;
    engine::TextureId PaintLayer(int slot, const std::function<void()>& draw) override;
    void CopyOpaque(engine::TextureId texture) override;
    // A software renderer's frame (the off-screen surface, or the window's) holds its pixels.
    bool KeepsFrame() const override { return _software && _renderer && _drawn; }
    std::uint64_t FrameDisturbances() const override { return _disturbances; }
    void Present() override;
    bool SaveScreenshot(const std::string& path) override;

    // The window changed size (output pixels). Without a window the off-screen frame is made anew at
    // that size, and every texture with it.
    void Resized(int width, int height);
    SDL_Renderer* Native() const { return _renderer; }
    // How many quads have been baked into textures of their own (see QuadBakes), for tests and logs.
    int BakesMade() const { return _bakesMade; }
    // Whether quads are baked (by default wherever the renderer is a software one); off, they are drawn
    // as they are, which tests compare with.
    SdlGraphics& BakeQuads(bool bake) { _bakeQuads = bake; return *this; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::list<std::string>::iterator lru;
    };
    engine::TextureId Register(SDL_Texture* t, int w, int h, const std::string& key);
    SDL_Texture* Find(engine::TextureId id) const;
    void Touch(Entry& e, const std::string& key);
    void Evict();
    struct Layer {
        SDL_Texture* texture = nullptr;
        engine::TextureId id = 0;
        int width = 0, height = 0;
    };
    // Draws a quad from its bake, baking it when it is worth it; false when it is drawn as it is.
    bool DrawBaked(engine::TextureId id, SDL_Texture* tex, const engine::Vertex* vertices, const BakeableQuad& quad,
                   BlendMode blend);
    // Paints the quad, its colour multiplied in, into the top-left corner of `into`, written instead of
    // blended; false when the renderer cannot draw into it.
    bool PaintQuadInto(SDL_Texture* into, SDL_Texture* tex, const engine::Vertex* vertices, const BakeableQuad& quad);
    // A texture to paint a quad into for one copy, at least that large.
    SDL_Texture* Scratch(int width, int height);
    // Drawing goes into the frame, or into the layer being painted.
    void DrawIntoFrame();
    SDL_Surface* Rasterise(const PictureData& picture, int width, int height);
    void CreateRenderer();
    void DestroyTextures();
    // A window's frame is drawn into a texture first, so it can still be read once presented (but for
    // a software renderer, whose window surface holds it).
    void MakeFrameTexture();
    // The software renderer's window surface as it stands, as a texture.
    SDL_Texture* CopyOfWindowSurface();

    SDL_Window* _window;
    SDL_Surface* _target = nullptr;  // headless frame
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _frame = nullptr;     // an accelerated window's frame before it is presented
    SDL_Texture* _snapshot = nullptr;  // the copy CaptureFrame keeps
    engine::TextureId _snapshotId = 0;
    bool _drawn = false;  // a frame has been drawn since the frame was (re)made
    std::uint64_t _disturbances = 0;
    SdlFonts* _fonts;
    std::unique_ptr<engine::PictureCache> _pictureCache;  // made on the first picture, once the data folder is known
    int _width, _height;
    std::unordered_map<std::string, engine::TextureId> _byKey;
    std::unordered_map<engine::TextureId, Entry> _entries;
    std::list<std::string> _lru;  // most recent first
    std::size_t _bytes = 0;
    engine::TextureId _next = 1;
    engine::TextureId _glow = 0;
    engine::TextureId _disc = 0;
    std::unordered_map<int, Layer> _layers;  // by slot; known by id, outside the cache
    SDL_Texture* _painting = nullptr;        // the layer being painted
    bool _software = false;                  // only a software renderer gains from bakes
    bool _bakeQuads = true;
    QuadBakes _bakes;
    int _bakesMade = 0;
    SDL_Texture* _scratch = nullptr;  // outside the cache
    int _scratchWidth = 0, _scratchHeight = 0;
};

}  // namespace platform::sdl
