/*
 * Keeps a frame's drawing calls in flat arrays of calls, vertices and indices, and either plays
 * them onto a device or compares them with another frame's. Begin must come first, since it sets
 * the device that texture and text requests are forwarded to. DamageSince flattens both frames
 * with DrawnCalls, lines the two lists up and gathers the bounds of the calls that differ; the
 * area form of ReplayOnto can then redraw one such rectangle. Layers are painted on the device at
 * once, and a process-wide count of paintings makes a repainted layer show up as a difference.
 */
#include "platform/engine/FrameRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <map>
#include <utility>

namespace platform::engine {

namespace {

// Counts the layers painted, so that a repainted layer never reads as the one drawn the frame before.
std::uint32_t layerPaints = 0;
// Which painting each layer's texture holds, by device and texture.
using LayerKey = std::pair<const GraphicsDevice*, TextureId>;
std::map<LayerKey, std::uint32_t>& LayerPaintings() {
    static std::map<LayerKey, std::uint32_t> paintings;
    return paintings;
}
// Gives 0 for a texture that has not been painted as a layer through a recorder. Real paintings
// are numbered from 1, so 0 is free for this, and DamageSince relies on the distinction.
std::uint32_t PaintingOf(const GraphicsDevice* device, TextureId texture) {
    const auto& paintings = LayerPaintings();
    if (!texture || paintings.empty()) return 0;
    const auto it = paintings.find({device, texture});
    return it == paintings.end() ? 0 : it->second;
}

// A drawn rectangle is widened by this much on every side: a copy is placed on whole pixels and may be
// moved to its texture's size, and smoothed edges reach into the pixel beyond.
constexpr int MARGIN = 2;
// Damage is kept in at most this many rectangles; rectangles closer than NEAR pixels are merged.
constexpr std::size_t MAX_AREAS = 4;
constexpr int NEAR = 16;
// Beyond this share of the screen a frame is drawn whole: clipping would save little.
constexpr double MOST_OF_THE_SCREEN = 0.6;
// How far the comparison looks ahead for a call added or removed before it gives a call up as changed.
constexpr std::size_t LOOK_AHEAD = 16;

bool Empty(const PixelRect& r) { return r.w <= 0 || r.h <= 0; }

// Rectangles that do not meet give a zero width or height, never a negative one: {0, 0, 10, 10}
// and {20, 0, 5, 5} give {20, 0, 0, 5}, which Empty recognises.
PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

long long AreaOf(const PixelRect& r) { return Empty(r) ? 0 : static_cast<long long>(r.w) * r.h; }

// Widening one of the two is enough. With a spanning 0 to 10 across, the widened one spans -16 to
// 26, so a b starting at 25 is near and one starting at 26 is not.
bool Near(const PixelRect& a, const PixelRect& b) {
    return !Empty(Intersection({a.x - NEAR, a.y - NEAR, a.w + 2 * NEAR, a.h + 2 * NEAR}, b));
}

// Adds a rectangle to the damage, merging it with those near it, and keeping at most MAX_AREAS.
void AddDamage(std::vector<PixelRect>& areas, PixelRect r) {
    if (Empty(r)) return;
    // The search starts again after each merge, because the grown rectangle may now be near one it
    // was compared with before. Each merge takes one rectangle out of the list, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < areas.size(); ++i)
            if (Near(areas[i], r)) {
                r = Union(areas[i], r);
                areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
    }
    areas.push_back(r);
    while (areas.size() > MAX_AREAS) {
        // The two whose union adds the least that neither covered.
        std::size_t bestI = 0, bestJ = 1;
        long long bestGrowth = -1;
        for (std::size_t i = 0; i < areas.size(); ++i)
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                const long long growth = AreaOf(Union(areas[i], areas[j])) - AreaOf(areas[i]) - AreaOf(areas[j]);
                if (bestGrowth < 0 || growth < bestGrowth) {
                    bestGrowth = growth;
                    bestI = i;
                    bestJ = j;
                }
            }
        // The union is not compared with the remaining areas, so it may overlap one of them.
        // DamageSince then counts the shared pixels twice, which can only tip a frame towards
        // being drawn whole. Since bestJ is greater than bestI, erasing it leaves bestI in place.
        areas[bestI] = Union(areas[bestI], areas[bestJ]);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
}

// FNV-1a over raw bytes.
void Mix(std::uint64_t& h, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
}

template <typename T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    // Compares bits, not values: 0.0 and -0.0 count as different, which costs a redraw but never
    // hides a change. Empty vectors are settled before memcmp because their data pointer may be
    // null.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

static_assert(sizeof(Vertex) == 8 * sizeof(float), "vertices are compared byte for byte");

void FrameRecorder::Begin(GraphicsDevice& target) {
    // The device is borrowed, so it must outlive the use of this recorder. Its size is read once
    // here, and both replay and comparison go by that size even if the device changes later.
    _target = &target;
    _width = target.Width();
    _height = target.Height();
    _calls.clear();
    _vertices.clear();
    _indices.clear();
}

bool FrameRecorder::SameAs(const FrameRecorder& other) const {
    // Sixteen fields: seven from kind to indexCount, four each in the clip and the colour, and the
    // serial. A new field must leave no padding, whose bytes could differ between equal calls.
    static_assert(sizeof(Call) == 16 * 4, "calls are compared byte for byte");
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

void FrameRecorder::ReplayOnto(GraphicsDevice& device, const PixelRect& area) const {
    const PixelRect screen{0, 0, _width, _height};
    const PixelRect within = Intersection(area, screen);
    if (Empty(within)) return;
    device.SetClip(within);
    std::optional<PixelRect> clip;  // as the frame set it
    PixelRect drawable = within;    // where the calls may draw: the frame's clip within the area
    for (const Call& c : _calls) {
        switch (c.kind) {
            case CallKind::Clear: {
                // A clear fills the whole frame whatever the clip: here, the whole area, opaque.
                Color opaque = c.color;
                // The fill goes through alpha blending, so only full opacity replaces the pixels
                // left from the frame before.
                opaque.a = 1;
                const float x0 = static_cast<float>(within.x), y0 = static_cast<float>(within.y);
                const float x1 = x0 + static_cast<float>(within.w), y1 = y0 + static_cast<float>(within.h);
                const Vertex fill[4] = {{{x0, y0}, opaque, {0, 0}}, {{x1, y0}, opaque, {1, 0}},
                                        {{x1, y1}, opaque, {1, 1}}, {{x0, y1}, opaque, {0, 1}}};
                static const int QUAD[6] = {0, 1, 2, 0, 2, 3};
                // The frame's own clip would cut the fill short, so it is widened to the area
                // first and put back afterwards.
                device.SetClip(within);
                device.DrawTriangles(0, fill, 4, QUAD, 6, BlendMode::Alpha);
                if (clip && !Empty(drawable)) device.SetClip(drawable);
                break;
            }
            case CallKind::Clip:
                clip = c.clip;
                // With a frame clip of {0, 0, 100, 50} and an area of {40, 20, 100, 100}, drawing
                // is held to {40, 20, 60, 30}. When nothing is left, the device keeps its former
                // clip, and the emptiness tests below skip the draws until the clip changes again.
                drawable = Intersection(c.clip, within);
                if (!Empty(drawable)) device.SetClip(drawable);
                break;
            case CallKind::NoClip:
                clip.reset();
                drawable = within;
                device.SetClip(within);
                break;
            case CallKind::Triangles:
                if (Empty(Intersection(Bounds(c, clip), drawable))) break;
                device.DrawTriangles(c.texture, _vertices.data() + c.first, c.count, _indices.data() + c.firstIndex,
                                     c.indexCount, c.blend);
                break;
            case CallKind::CopyOpaque:
                if (!Empty(drawable)) device.CopyOpaque(c.texture);
                break;
        }
    }
    device.SetClip(std::nullopt);
}

PixelRect FrameRecorder::Bounds(const Call& call, const std::optional<PixelRect>& clip) const {
    const PixelRect screen{0, 0, _width, _height};
    if (call.kind == CallKind::Clear) return screen;
    PixelRect r = screen;
    if (call.kind == CallKind::Triangles) {
        const Vertex* v = _vertices.data() + call.first;
        float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
        for (int i = 1; i < call.count; ++i) {
            x0 = std::min(x0, v[i].position.x);
            x1 = std::max(x1, v[i].position.x);
            y0 = std::min(y0, v[i].position.y);
            y1 = std::max(y1, v[i].position.y);
        }
        // Far off screen (or not a number): the whole screen, which clipping bounds anyway.
        const float reach = 4.f * static_cast<float>(std::max(_width, _height)) + 64.f;
        if (!(x0 > -reach && y0 > -reach && x1 < reach && y1 < reach)) return clip ? Intersection(*clip, screen) : screen;
        // Rounding goes outwards before the margin is added: x from 10.3 to 20.2 gives left 8 and
        // right 23, a width of 15.
        const int left = static_cast<int>(std::floor(x0)) - MARGIN, top = static_cast<int>(std::floor(y0)) - MARGIN;
        const int right = static_cast<int>(std::ceil(x1)) + MARGIN, bottom = static_cast<int>(std::ceil(y1)) + MARGIN;
        r = Intersection({left, top, right - left, bottom - top}, screen);
    }
    return clip ? Intersection(r, *clip) : r;
}

// Clip changes get no entry of their own; each drawing call carries the clip in force instead. Two
// frames that set clips differently but draw under the same ones therefore compare as equal.
std::vector<FrameRecorder::Drawn> FrameRecorder::DrawnCalls() const {
    std::vector<Drawn> drawn;
    drawn.reserve(_calls.size());
    std::optional<PixelRect> clip;
    for (std::size_t i = 0; i < _calls.size(); ++i) {
        const Call& c = _calls[i];
        if (c.kind == CallKind::Clip) {
            clip = c.clip;
            continue;
        }
        if (c.kind == CallKind::NoClip) {
            clip.reset();
            continue;
        }
        std::uint64_t h = 14695981039346656037ull;
        Mix(h, &c.kind, sizeof c.kind);
        Mix(h, &c.blend, sizeof c.blend);
        Mix(h, &c.texture, sizeof c.texture);
        Mix(h, &c.serial, sizeof c.serial);
        Mix(h, &c.color, sizeof c.color);
        if (c.kind != CallKind::Clear && clip) Mix(h, &*clip, sizeof *clip);
        if (c.kind == CallKind::Triangles) {
            // The contents are hashed but not the offsets first and firstIndex, because one extra
            // call earlier in the frame shifts the offsets of all later triangles without changing
            // what they draw.
            Mix(h, _vertices.data() + c.first, static_cast<std::size_t>(c.count) * sizeof(Vertex));
            Mix(h, _indices.data() + c.firstIndex, static_cast<std::size_t>(c.indexCount) * sizeof(int));
        }
        drawn.push_back({i, c.kind == CallKind::Clear ? std::nullopt : clip, Bounds(c, clip), h});
    }
    return drawn;
}

bool FrameRecorder::SameDrawing(const Drawn& mine, const FrameRecorder& other, const Drawn& theirs) const {
    // The hash turns away most differing calls cheaply. Equal hashes still go through the full
    // comparison, so a collision cannot pass a changed call off as unchanged.
    if (mine.hash != theirs.hash) return false;
    const Call& a = _calls[mine.call];
    const Call& b = other._calls[theirs.call];
    if (a.kind != b.kind || a.blend != b.blend || a.texture != b.texture || a.serial != b.serial ||
        std::memcmp(&a.color, &b.color, sizeof a.color) != 0 || mine.clip.has_value() != theirs.clip.has_value())
        return false;
    if (mine.clip && std::memcmp(&*mine.clip, &*theirs.clip, sizeof(PixelRect)) != 0) return false;
    if (a.kind != CallKind::Triangles) return true;
    return a.count == b.count && a.indexCount == b.indexCount &&
           std::memcmp(_vertices.data() + a.first, other._vertices.data() + b.first,
                       static_cast<std::size_t>(a.count) * sizeof(Vertex)) == 0 &&
           std::memcmp(_indices.data() + a.firstIndex, other._indices.data() + b.firstIndex,
                       static_cast<std::size_t>(a.indexCount) * sizeof(int)) == 0;
}

FrameRecorder::Damage FrameRecorder::DamageSince(const FrameRecorder& before) const {
    Damage damage;
    // Set before the checks, so that each early return below asks for a full redraw.
    damage.whole = true;
    if (_target != before._target || _width != before._width || _height != before._height) return damage;
    const std::vector<Drawn> was = before.DrawnCalls(), now = DrawnCalls();
    // A frame that does not start by covering the whole screen shows what was under it: drawn whole.
    const PixelRect screen{0, 0, _width, _height};
    // An opaque copy counts only with a non-zero serial, that is, when its texture is known to
    // have been painted as a layer. A clear always counts, since it ignores the clip.
    const auto coversTheScreen = [&](const FrameRecorder& r, const std::vector<Drawn>& d) {
        if (d.empty()) return false;
        const Call& first = r._calls[d.front().call];
        return first.kind == CallKind::Clear ||
               (first.kind == CallKind::CopyOpaque && !d.front().clip && first.serial != 0 &&
                AreaOf(d.front().bounds) == AreaOf(screen));
    };
    if (!coversTheScreen(before, was) || !coversTheScreen(*this, now)) return damage;

    const auto same = [&](std::size_t i, std::size_t j) { return SameDrawing(now[j], before, was[i]); };
    const auto changed = [&](const Drawn& d) { AddDamage(damage.areas, d.bounds); };
    // Any calls both frames make in the same order draw the same pixels wherever no other call of
    // either frame reaches: the damage is every call outside that common run, where it was and is.
    std::size_t lead = 0;
    while (lead < was.size() && lead < now.size() && same(lead, lead)) ++lead;
    std::size_t tail = 0;
    // Subtracting lead keeps the two runs from sharing a call. Going from A A to A A A, lead is 2
    // and nothing of the old frame is left for the tail, so the third A is rightly taken as added.
    while (tail < was.size() - lead && tail < now.size() - lead && same(was.size() - 1 - tail, now.size() - 1 - tail))
        ++tail;
    std::size_t i = lead, j = lead;
    const std::size_t wasEnd = was.size() - tail, nowEnd = now.size() - tail;
    while (i < wasEnd && j < nowEnd) {
        if (same(i, j)) {
            ++i;
            ++j;
            continue;
        }
        bool realigned = false;
        // The nearest match wins. If B C D became X B C E, B is found one step ahead, so X alone
        // is damage; B and C then pair up, and D and E, matching nothing, are both damage. Without
        // this, one inserted call would put every later pair out of step.
        for (std::size_t k = 1; k <= LOOK_AHEAD && !realigned; ++k) {
            if (j + k < nowEnd && same(i, j + k)) {  // calls added
                for (; k > 0; --k) changed(now[j++]);
                realigned = true;
            } else if (i + k < wasEnd && same(i + k, j)) {  // calls removed
                for (; k > 0; --k) changed(was[i++]);
                realigned = true;
            }
        }
        if (realigned) continue;
        // Both places count: the old one has to be repainted with what lies beneath, the new one
        // with the call itself. Advancing both lists also makes sure the loop ends.
        changed(was[i++]);
        changed(now[j++]);
    }
    while (i < wasEnd) changed(was[i++]);
    while (j < nowEnd) changed(now[j++]);

    long long area = 0;
    for (const PixelRect& r : damage.areas) area += AreaOf(r);
    // On a 1920 x 1080 screen the limit is 1,244,160 pixels, so areas of 1000 x 1000 and 500 x
    // 500, together 1,250,000, mean a whole redraw. No areas with whole false means that nothing
    // changed.
    damage.whole = static_cast<double>(area) > MOST_OF_THE_SCREEN * static_cast<double>(AreaOf(screen));
    if (damage.whole) damage.areas.clear();
    return damage;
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
    // Dropping empty draws here lets Bounds read the first vertex of any triangles call without
    // checking.
    if (vertexCount <= 0 || indexCount <= 0) return;
    if (_paintingLayer) return Target().DrawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
    Call call;
    call.kind = CallKind::Triangles;
    call.blend = blend;
    call.texture = texture;
    // Offsets are kept rather than pointers, because the vectors may move their storage as later
    // calls are added.
    call.first = static_cast<int>(_vertices.size());
    call.count = vertexCount;
    call.firstIndex = static_cast<int>(_indices.size());
    call.indexCount = indexCount;
    call.serial = PaintingOf(_target, texture);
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
    // Set before draw runs, so that drawing made through this recorder reaches the layer on the
    // device and stays out of the frame's calls. A layer asked for inside another gets 0 and its
    // draw is not run.
    _paintingLayer = true;
    const TextureId layer = Target().PaintLayer(slot, draw);
    _paintingLayer = false;
    if (layer) LayerPaintings()[{_target, layer}] = ++layerPaints;
    return layer;
}

void FrameRecorder::CopyOpaque(TextureId texture) {
    Call call;
    call.kind = CallKind::CopyOpaque;
    call.texture = texture;
    // The texture id can stay the same when a layer is repainted, so the painting's number is kept
    // with it. A copy recorded at painting 7 differs from one at painting 8, and unclipped it
    // damages the whole screen.
    call.serial = PaintingOf(_target, texture);
    _calls.push_back(call);
}

}  // namespace platform::engine
