#pragma once
// A graphics device that keeps the drawing calls of a frame instead of filling pixels, so that a frame
// can be compared with the one before and drawn only when it differs. Textures, text and pictures are
// asked of the real device at once (their ids go into the calls kept).
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/GraphicsDevice.h"

namespace platform::engine {

class FrameRecorder : public GraphicsDevice {
public:
    // Starts a new frame to be drawn later onto `target`; forgets the calls of the last one.
    void Begin(GraphicsDevice& target);
    // The calls kept are exactly those of `other` (same device, same size, same order and values).
    bool SameAs(const FrameRecorder& other) const;
    // Makes the calls kept on `device`.
    void ReplayOnto(GraphicsDevice& device) const;
    // Makes the calls kept on `device` within `area` only, leaving its pixels outside as they are: a
    // frame drawn over the one before, in the areas its calls changed, looks as if drawn whole.
    void ReplayOnto(GraphicsDevice& device, const PixelRect& area) const;
    // Where the frame kept differs on screen from the frame `before` kept: a few rectangles, none when
    // the two draw the same, or `whole` when all of it must be drawn (another device or size, or most
    // of the screen changed).
    struct Damage {
        bool whole = false;
        std::vector<PixelRect> areas;
    };
    Damage DamageSince(const FrameRecorder& before) const;
    std::size_t CallCount() const { return _calls.size(); }

    int Width() const override { return _width; }
    int Height() const override { return _height; }
    void Clear(Color c) override;
    void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                       BlendMode blend) override;
    void SetClip(std::optional<PixelRect> clip) override;
    TextureId PictureTexture(const PictureData& picture, int width, int height) override;
    TextTexture RenderTextRun(const std::string& utf8, int pixelSize, bool bold) override;
    TextTexture RenderTextGlow(const std::string& utf8, int pixelSize, bool bold, int radius) override;
    TextureId GlowTexture() override;
    TextureId GlowTexture(int diameter) override;
    TextureId RoundedRectTexture(int width, int height, int radius) override;
    TextureId DiscTexture() override;
    TextureId CaptureFrame() override;
    TextureId MaskTexture(const std::string& key, int width, int height,
                          const std::function<float(float, float)>& coverage) override;
    void Present() override;
    bool SaveScreenshot(const std::string& path) override;
    // A layer is painted on the device at once (it is off screen); copying it is a call of the frame.
    TextureId PaintLayer(int slot, const std::function<void()>& draw) override;
    void CopyOpaque(TextureId texture) override;

private:
    enum class CallKind : std::uint32_t { Clear, Triangles, Clip, NoClip, CopyOpaque };
    // Four-byte fields only, with no room between them, so that two frames compare byte for byte.
    struct Call {
        CallKind kind = CallKind::Clear;
        BlendMode blend = BlendMode::Alpha;
        TextureId texture = 0;
        int first = 0, count = 0;            // vertices, for triangles
        int firstIndex = 0, indexCount = 0;  // indices, for triangles
        PixelRect clip;
        Color color;
        std::uint32_t serial = 0;  // for a layer drawn: which painting of it
    };
    // A call that draws, as the damage compares it: where it can touch the screen, and a hash of what
    // it draws there (under the clip in force).
    struct Drawn {
        std::size_t call;
        std::optional<PixelRect> clip;
        PixelRect bounds;
        std::uint64_t hash;
    };
    std::vector<Drawn> DrawnCalls() const;
    bool SameDrawing(const Drawn& mine, const FrameRecorder& other, const Drawn& theirs) const;
    PixelRect Bounds(const Call& call, const std::optional<PixelRect>& clip) const;
    GraphicsDevice& Target() const { return *_target; }

    GraphicsDevice* _target = nullptr;
    bool _paintingLayer = false;  // calls go straight to the device while a layer is painted
    int _width = 0, _height = 0;
    std::vector<Call> _calls;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace platform::engine
