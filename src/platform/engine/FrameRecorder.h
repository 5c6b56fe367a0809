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
    // Makes the calls kept on the device given to Begin.
    void ReplayOnto(GraphicsDevice& device) const;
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
    };
    GraphicsDevice& Target() const { return *_target; }

    GraphicsDevice* _target = nullptr;
    bool _paintingLayer = false;  // calls go straight to the device while a layer is painted
    int _width = 0, _height = 0;
    std::vector<Call> _calls;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace platform::engine
