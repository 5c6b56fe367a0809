#include "platform/sdl/QuadBakes.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {

namespace {

// Past this many quads seen once, the ones never baked are forgotten (a long fade sees a new one each frame).
constexpr std::size_t MAX_SEEN = 4096;
// Two corners closer than this are the same corner.
constexpr float SAME_CORNER = 0.01f;
// Larger bakes would cost more memory than their copies save.
constexpr int MAX_BAKE_SIDE = 4096;

std::uint32_t Byte(float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

bool Near(float a, float b) { return std::fabs(a - b) < SAME_CORNER; }

// Two corners of a rectangle (or of the unit square) that differ in exactly one of x and y.
bool Adjacent(Vec2 a, Vec2 b) { return Near(a.x, b.x) != Near(a.y, b.y); }

bool Opposite(Vec2 a, Vec2 b) { return !Near(a.x, b.x) && !Near(a.y, b.y); }

bool TextureCorner(Vec2 uv) { return (uv.x == 0 || uv.x == 1) && (uv.y == 0 || uv.y == 1); }

// Where in its first pixel an edge lies, in 256ths.
std::uint32_t Fraction(float v) {
    return std::min(255u, static_cast<std::uint32_t>((v - std::floor(v)) * 256.f));
}

}  // namespace

std::optional<BakeableQuad> BakeableShape(const engine::Vertex* v, int vertexCount, const int* indices,
                                          int indexCount, int textureWidth, int textureHeight) {
    static const int QUAD[6] = {0, 1, 2, 0, 2, 3};
    if (vertexCount != 4 || indexCount != 6 || !std::equal(indices, indices + 6, QUAD)) return std::nullopt;
    for (int i = 1; i < 4; ++i)
        if (!(v[i].color == v[0].color)) return std::nullopt;
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, v[i].position.x); x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y); y1 = std::max(y1, v[i].position.y);
    }
    if (x1 - x0 < 1 || y1 - y0 < 1) return std::nullopt;
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = v[i].position;
        if (!(Near(p.x, x0) || Near(p.x, x1)) || !(Near(p.y, y0) || Near(p.y, y1))) return std::nullopt;
        if (!TextureCorner(v[i].uv)) return std::nullopt;
        // Going round the quad goes round both the rectangle and the texture, so one maps onto the other.
        if (!Adjacent(p, v[(i + 1) % 4].position) || !Adjacent(v[i].uv, v[(i + 1) % 4].uv)) return std::nullopt;
    }
    if (!Opposite(v[0].position, v[2].position) || !Opposite(v[0].uv, v[2].uv)) return std::nullopt;

    BakeableQuad q;
    q.copied = Near(v[0].position.x, x0) && Near(v[0].position.y, y0) && Near(v[2].position.x, x1) &&
               Near(v[2].position.y, y1) && Near(v[1].position.y, y0) && v[0].uv.x == 0 && v[0].uv.y == 0 &&
               v[1].uv.x == 1 && v[2].uv.x == 1 && v[2].uv.y == 1;
    if (q.copied) {
        q.fx = x0; q.fy = y0; q.fw = x1 - x0; q.fh = y1 - y0;
        // Within a pixel and a half of the texture's own size: copied one to one instead of scaled.
        const float tw = static_cast<float>(textureWidth), th = static_cast<float>(textureHeight);
        if (std::fabs(q.fw - tw) < 1.5f && std::fabs(q.fh - th) < 1.5f)
            q = {true, std::round(q.fx + (q.fw - tw) / 2), std::round(q.fy + (q.fh - th) / 2), tw, th, 0, 0, 0, 0};
        // The renderer truncates a copy's destination to whole pixels.
        q.x = static_cast<int>(q.fx); q.y = static_cast<int>(q.fy);
        q.width = static_cast<int>(q.fw); q.height = static_cast<int>(q.fh);
    } else {
        q.fx = x0; q.fy = y0; q.fw = x1 - x0; q.fh = y1 - y0;
        q.x = static_cast<int>(std::floor(x0)); q.y = static_cast<int>(std::floor(y0));
        q.width = static_cast<int>(std::ceil(x1)) - q.x; q.height = static_cast<int>(std::ceil(y1)) - q.y;
    }
    if (q.width <= 0 || q.height <= 0 || q.width > MAX_BAKE_SIDE || q.height > MAX_BAKE_SIDE) return std::nullopt;
    return q;
}

std::size_t QuadBakeKeyHash::operator()(const QuadBakeKey& k) const {
    std::size_t h = k.texture;
    for (std::uint32_t part : {k.rgba, k.shape, static_cast<std::uint32_t>(k.width), static_cast<std::uint32_t>(k.height),
                               k.fraction})
        h = h * 1000003u ^ part;
    return h;
}

QuadBakeKey KeyOf(engine::TextureId texture, const engine::Vertex* v, const BakeableQuad& q, BlendMode blend) {
    const Color c = v[0].color;
    QuadBakeKey key;
    key.texture = texture;
    key.rgba = Byte(c.r) << 24 | Byte(c.g) << 16 | Byte(c.b) << 8 | Byte(c.a);
    key.shape = (blend == BlendMode::Additive ? 1u : 0u) | (q.copied ? 2u : 0u);
    for (int i = 0; i < 4; ++i)
        key.shape |= (static_cast<std::uint32_t>(v[i].uv.x) | static_cast<std::uint32_t>(v[i].uv.y) << 1) << (2 + 2 * i);
    key.width = q.width;
    key.height = q.height;
    // A copy lands on whole pixels; triangles fill what their edges cover, so where those lie counts.
    if (!q.copied)
        key.fraction = Fraction(q.fx) << 24 | Fraction(q.fy) << 16 | Fraction(q.fx + q.fw) << 8 | Fraction(q.fy + q.fh);
    return key;
}

engine::TextureId QuadBakes::Find(const QuadBakeKey& key) const {
    auto it = _seen.find(key);
    return it == _seen.end() ? 0 : it->second.bake;
}

bool QuadBakes::ShouldBake(const QuadBakeKey& key) {
    if (_seen.size() >= MAX_SEEN && !_seen.count(key))
        for (auto it = _seen.begin(); it != _seen.end();) it = it->second.bake ? std::next(it) : _seen.erase(it);
    Seen& seen = _seen[key];
    ++seen.times;
    return seen.times >= 2 && !seen.bake;
}

void QuadBakes::Keep(const QuadBakeKey& key, engine::TextureId bake) { _seen[key].bake = bake; }

void QuadBakes::Forget(const QuadBakeKey& key) { _seen[key].bake = 0; }

}  // namespace platform::sdl
