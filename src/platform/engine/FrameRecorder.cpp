#include "platform/engine/FrameRecorder.h"

#include <cstring>
#include <type_traits>

namespace platform::engine {

namespace {

// Counts the layers painted, so that a copy of a repainted layer never reads as the frame before.
int layerPaints = 0;

template <typename T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

static_assert(sizeof(Vertex) == 8 * sizeof(float), "vertices are compared byte for byte");

void FrameRecorder::Begin(GraphicsDevice& target) {
    _target = &target;
    _width = target.Width();
    _height = target.Height();
    _calls.clear();
    _vertices.clear();
    _indices.clear();
}

bool FrameRecorder::SameAs(const FrameRecorder& other) const {
    static_assert(sizeof(Call) == 15 * 4, "calls are compared byte for byte");
    return _target == other._target && _width == other._width && _height == other._height &&
           SameBytes(_calls, other._calls) && SameBytes(_vertices, other._vertices) &&
           SameBytes(_indices, other._indices);
}

void FrameRecorder::ReplayOnto(GraphicsDevice& device) const {
    for (const Call& c : _calls) {
        switch (c.kind) {
            case CallKind::Clear: device.Clear(c.color); break;
            case CallKind::Clip: device.SetClip(c.clip); break;
            case CallKind::NoClip: device.SetClip(std::nullopt); break;
            case CallKind::Triangles:
                device.DrawTriangles(c.texture, _vertices.data() + c.first, c.count, _indices.data() + c.firstIndex,
                                     c.indexCount, c.blend);
                break;
            case CallKind::CopyOpaque: device.CopyOpaque(c.texture); break;
        }
    }
}

void FrameRecorder::Clear(Color c) {
    if (_paintingLayer) return Target().Clear(c);
    Call call;
    call.kind = CallKind::Clear;
    call.color = c;
    _calls.push_back(call);
}

void FrameRecorder::DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                                  int indexCount, BlendMode blend) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    if (_paintingLayer) return Target().DrawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
    Call call;
    call.kind = CallKind::Triangles;
    call.blend = blend;
    call.texture = texture;
    call.first = static_cast<int>(_vertices.size());
    call.count = vertexCount;
    call.firstIndex = static_cast<int>(_indices.size());
    call.indexCount = indexCount;
    _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
    _indices.insert(_indices.end(), indices, indices + indexCount);
    _calls.push_back(call);
}

void FrameRecorder::SetClip(std::optional<PixelRect> clip) {
    if (_paintingLayer) return Target().SetClip(clip);
    Call call;
    call.kind = clip ? CallKind::Clip : CallKind::NoClip;
    if (clip) call.clip = *clip;
    _calls.push_back(call);
}

TextureId FrameRecorder::PictureTexture(const PictureData& picture, int width, int height) {
    return Target().PictureTexture(picture, width, height);
}
TextTexture FrameRecorder::RenderTextRun(const std::string& utf8, int pixelSize, bool bold) {
    return Target().RenderTextRun(utf8, pixelSize, bold);
}
TextTexture FrameRecorder::RenderTextGlow(const std::string& utf8, int pixelSize, bool bold, int radius) {
    return Target().RenderTextGlow(utf8, pixelSize, bold, radius);
}
TextureId FrameRecorder::GlowTexture() { return Target().GlowTexture(); }
TextureId FrameRecorder::GlowTexture(int diameter) { return Target().GlowTexture(diameter); }
TextureId FrameRecorder::RoundedRectTexture(int width, int height, int radius) {
    return Target().RoundedRectTexture(width, height, radius);
}
TextureId FrameRecorder::DiscTexture() { return Target().DiscTexture(); }
// The frame being kept is not drawn yet: what can be read back is the one before.
TextureId FrameRecorder::CaptureFrame() { return Target().CaptureFrame(); }
TextureId FrameRecorder::MaskTexture(const std::string& key, int width, int height,
                                     const std::function<float(float, float)>& coverage) {
    return Target().MaskTexture(key, width, height, coverage);
}
void FrameRecorder::Present() {}
bool FrameRecorder::SaveScreenshot(const std::string& path) { return Target().SaveScreenshot(path); }


TextureId FrameRecorder::PaintLayer(int slot, const std::function<void()>& draw) {
    if (_paintingLayer) return 0;
    _paintingLayer = true;
    const TextureId layer = Target().PaintLayer(slot, draw);
    _paintingLayer = false;
    ++layerPaints;
    return layer;
}

void FrameRecorder::CopyOpaque(TextureId texture) {
    Call call;
    call.kind = CallKind::CopyOpaque;
    call.texture = texture;
    call.first = layerPaints;
    _calls.push_back(call);
}

}  // namespace platform::engine
