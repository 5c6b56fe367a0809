#pragma once
// What the engine's drawing needs of a graphics back end: textured, tinted triangles in window pixels
// (y down), a clip rectangle, picture and text textures, and reading the frame back.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/Math.h"
#include "platform/Rendering.h"

namespace platform::engine {

using TextureId = std::uint32_t;  // 0: no texture (solid colour)

struct Vertex {
    Vec2 position;  // window pixels, y down
    Color color;
    Vec2 uv;
};

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;  // window pixels, y down
};

struct TextTexture {
    TextureId id = 0;
    int width = 0, height = 0;  // pixels
};

class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void Clear(Color c) = 0;
    virtual void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount, BlendMode blend) = 0;
    virtual void SetClip(std::optional<PixelRect> clip) = 0;
    // The picture rasterised at (about) width x height pixels; cached by path and size. 0 when missing.
    virtual TextureId PictureTexture(const PictureData& picture, int width, int height) = 0;
    // A run of text in white, for tinting; cached by content, size and weight.
    virtual TextTexture RenderTextRun(const std::string& utf8, int pixelSize, bool bold) = 0;
    // The same run softened into a glow about `radius` pixels wide, with `radius` pixels of room on
    // every side; cached likewise. Empty when the device makes none (text then glows by copies).
    virtual TextTexture RenderTextGlow(const std::string& utf8, int pixelSize, bool bold, int radius) {
        (void)utf8; (void)pixelSize; (void)bold; (void)radius;
        return {};
    }
    // A soft round glow (white centre fading to transparent), for lights.
    virtual TextureId GlowTexture() = 0;
    // The same glow rasterised at a given diameter in pixels (the plain one when the device has no sizes).
    virtual TextureId GlowTexture(int diameter) { (void)diameter; return GlowTexture(); }
    // White shapes with smooth edges, for tinting: a rounded rectangle of the given pixel size and corner
    // radius, and a disc. 0 when the device has none (the drawers then fall back to triangles).
    virtual TextureId RoundedRectTexture(int width, int height, int radius) { (void)width; (void)height; (void)radius; return 0; }
    virtual TextureId DiscTexture() { return 0; }
    // Keeps a copy of the frame as last drawn as a texture (replacing the copy kept before) and returns
    // it; 0 when the device cannot read its frame back.
    virtual TextureId CaptureFrame() { return 0; }
    // A white texture whose alpha at each pixel is coverage(u, v) at the pixel's middle (u across, v
    // down, both from 0 to 1); cached by key, which must name both the function and the size. 0 when
    // the device makes none.
    virtual TextureId MaskTexture(const std::string& key, int width, int height,
                                  const std::function<float(float, float)>& coverage) {
        (void)key; (void)width; (void)height; (void)coverage;
        return 0;
    }
    // Paints `draw`'s drawing into a texture of the frame's size instead of into the frame (the one
    // texture kept under that slot, replacing what it held) and returns it; 0, with nothing drawn,
    // when the device cannot draw into textures.
    virtual TextureId PaintLayer(int slot, const std::function<void()>& draw) { (void)slot; (void)draw; return 0; }
    // Copies a texture over the whole frame as it stands, without blending (an opaque layer).
    virtual void CopyOpaque(TextureId texture) { (void)texture; }
    // Whether the frame drawn stays on the device, pixel for pixel, until it is drawn over, so that the
    // next frame may draw only where it differs.
    virtual bool KeepsFrame() const { return false; }
    // Counts the times the frame kept was lost, remade or read back (a new size, a capture, a
    // screenshot): a frame drawn at another count than the one before it is drawn whole.
    virtual std::uint64_t FrameDisturbances() const { return 0; }
    virtual void Present() = 0;
    // The frame as last drawn, written as a PNG file.
    virtual bool SaveScreenshot(const std::string& path) = 0;
};

}  // namespace platform::engine
