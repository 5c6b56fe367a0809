#include "platform/engine/SoftStroke.h"

#include <algorithm>
#include <cmath>

namespace platform::engine {

namespace {

constexpr float PI = 3.14159265358979f;
// Rows of vertices the fade is laid on where a segment crosses it: enough for the eye to see a
// smooth ramp on a tall screen.
constexpr int FADE_STEPS = 10;
// A mesh cap is a half disc; its rim takes one step per this many pixels of radius, within bounds.
constexpr float CAP_PIXELS_PER_STEP = 4;
constexpr int CAP_MIN_STEPS = 6;
constexpr int CAP_MAX_STEPS = 20;
// Profile textures have a few texels to each pixel of the stroke's width, so that a renderer that
// takes the nearest texel (the software one) still draws a smooth ramp; a grid has one line width,
// so there are only a few of them.
constexpr float TEXELS_PER_PIXEL = 4;
constexpr int TEXTURE_MAX_SIZE = 2048;

float SmoothStep(float from, float to, float x) {
    if (to <= from) return x < from ? 0.f : 1.f;
    const float u = std::clamp((x - from) / (to - from), 0.f, 1.f);
    return u * u * (3 - 2 * u);
}

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    int Add(Vec2 at, Color c, Vec2 uv = {0, 0}) {
        vertices.push_back({at, c, uv});
        return static_cast<int>(vertices.size()) - 1;
    }
    void Quad(int a, int b, int c, int d) { indices.insert(indices.end(), {a, b, c, a, c, d}); }
    // A textured quad as four triangles round its middle: SDL's software renderer takes two
    // triangles that make an upright rectangle for a plain copy, which loses a turned texture.
    void TexturedQuad(int a, int b, int c, int d) {
        const Vertex &p = vertices[static_cast<std::size_t>(a)], &q = vertices[static_cast<std::size_t>(b)];
        const Vertex &r = vertices[static_cast<std::size_t>(c)], &s = vertices[static_cast<std::size_t>(d)];
        const Color mid{(p.color.r + q.color.r + r.color.r + s.color.r) / 4, (p.color.g + q.color.g + r.color.g + s.color.g) / 4,
                        (p.color.b + q.color.b + r.color.b + s.color.b) / 4, (p.color.a + q.color.a + r.color.a + s.color.a) / 4};
        const int m = Add((p.position + q.position + r.position + s.position) * 0.25f, mid, (p.uv + q.uv + r.uv + s.uv) * 0.25f);
        indices.insert(indices.end(), {m, a, b, m, b, c, m, c, d, m, d, a});
    }
    void Triangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
    void DrawOn(GraphicsDevice& g, TextureId texture, BlendMode blend) const {
        if (indices.empty()) return;
        g.DrawTriangles(texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                        static_cast<int>(indices.size()), blend);
    }
};

Color Faded(Color c, float alpha) { return c.WithAlpha(std::clamp(c.a * alpha, 0.f, 1.f)); }

// Where along a → b (0 … 1) the fade changes: the segment's ends, and where it crosses each step of
// the fade band.
std::vector<float> AlongKnots(Vec2 a, Vec2 b, const VerticalFade& fade) {
    std::vector<float> ts{0, 1};
    if (fade.on && std::fabs(b.y - a.y) > 1e-3f)
        for (int i = 0; i <= FADE_STEPS; ++i) {
            const float y = fade.full + (fade.none - fade.full) * static_cast<float>(i) / FADE_STEPS;
            const float t = (y - a.y) / (b.y - a.y);
            if (t > 0 && t < 1) ts.push_back(t);
        }
    std::sort(ts.begin(), ts.end());
    ts.erase(std::unique(ts.begin(), ts.end(), [](float p, float q) { return q - p < 1e-4f; }), ts.end());
    return ts;
}

// ---- drawn with the profile's textures ----

int TextureSize(float pixels) {
    return std::clamp(static_cast<int>(std::lround(pixels * TEXELS_PER_PIXEL)), 2, TEXTURE_MAX_SIZE);
}

// Across the texture (v from one edge to the other) the profile runs from its reach in to the middle
// and out again; along it (u) nothing changes.
TextureId AcrossTexture(GraphicsDevice& g, const StrokeProfile& profile, int size) {
    return g.MaskTexture("stroke:" + profile.name + ":" + std::to_string(size), 2, size,
                         [&profile](float, float v) { return profile.alpha(std::fabs(2 * v - 1) * profile.reach); });
}

// The profile turned round its middle.
TextureId RoundTexture(GraphicsDevice& g, const StrokeProfile& profile, int size) {
    return g.MaskTexture("strokecap:" + profile.name + ":" + std::to_string(size), size, size,
                         [&profile](float u, float v) {
                             const float x = std::hypot(2 * u - 1, 2 * v - 1);
                             return x >= 1 ? 0.f : profile.alpha(x * profile.reach);
                         });
}

Color FadedAt(Color c, const VerticalFade& fade, Vec2 at) { return fade.on ? Faded(c, fade.At(at.y)) : c; }

// One quad across the whole segment, in rows where it crosses the fade.
void AddTexturedSegment(Mesh& mesh, Vec2 a, Vec2 b, Vec2 side, Color c, const VerticalFade& fade) {
    int previous = -1;
    for (float t : AlongKnots(a, b, fade)) {
        const Vec2 middle = a + (b - a) * t;
        const int row = mesh.Add(middle + side, FadedAt(c, fade, middle + side), {t, 0});
        mesh.Add(middle - side, FadedAt(c, fade, middle - side), {t, 1});
        if (previous >= 0) mesh.TexturedQuad(previous, row, row + 1, previous + 1);
        previous = row;
    }
}

// The half of the round texture facing outwards, on the end at `centre`.
void AddTexturedCap(Mesh& mesh, Vec2 centre, Vec2 outwards, Vec2 side, Color c, const VerticalFade& fade) {
    const Vec2 corners[4] = {centre + side, centre + side + outwards, centre - side + outwards, centre - side};
    const Vec2 uvs[4] = {{0.5f, 0}, {1, 0}, {1, 1}, {0.5f, 1}};
    int first = -1;
    for (int i = 0; i < 4; ++i) {
        const int at = mesh.Add(corners[i], FadedAt(c, fade, corners[i]), uvs[i]);
        if (i == 0) first = at;
    }
    mesh.TexturedQuad(first, first + 1, first + 2, first + 3);
}

bool DrawTextured(GraphicsDevice& g, const std::vector<Vec2>& points, float halfWidth, const StrokeProfile& profile,
                  Color c, BlendMode blend, const VerticalFade& fade) {
    const float reach = halfWidth * profile.reach;
    const int size = TextureSize(2 * reach);
    const TextureId across = AcrossTexture(g, profile, size);
    const TextureId round = across ? RoundTexture(g, profile, size) : 0;
    if (!across || !round) return false;
    Mesh bodies, caps;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec2 a = points[i], b = points[i + 1];
        const Vec2 d = b - a;
        const float len = d.Length();
        if (len < 1e-3f) continue;
        const Vec2 along = d * (1 / len);
        const Vec2 side = Vec2{-along.y, along.x} * reach;
        AddTexturedSegment(bodies, a, b, side, c, fade);
        AddTexturedCap(caps, a, along * -reach, side, c, fade);
        AddTexturedCap(caps, b, along * reach, side, c, fade);
    }
    bodies.DrawOn(g, across, blend);
    caps.DrawOn(g, round, blend);
    return true;
}

// ---- drawn as a mesh, where the device makes no textures ----

std::vector<Vec2> Knots(const StrokeProfile& profile) {
    std::vector<Vec2> knots;
    const int steps = std::max(1, profile.meshSteps);
    for (int i = 0; i <= steps; ++i) {
        const float x = profile.reach * static_cast<float>(i) / static_cast<float>(steps);
        knots.push_back({x / profile.reach, profile.alpha(x)});
    }
    return knots;
}

// Rows of vertices along the segment, each running across from one edge to the other through the
// knots.
void AddMeshSegment(Mesh& mesh, Vec2 a, Vec2 b, float reach, const std::vector<Vec2>& knots, Color c,
                    const VerticalFade& fade) {
    const Vec2 d = b - a;
    const float len = d.Length();
    const Vec2 n{-d.y / len, d.x / len};
    const int last = static_cast<int>(knots.size()) - 1;
    const int across = 2 * last + 1;
    int previousRow = -1;
    for (float t : AlongKnots(a, b, fade)) {
        const Vec2 middle = a + d * t;
        const int row = static_cast<int>(mesh.vertices.size());
        for (int k = -last; k <= last; ++k) {
            const Vec2& knot = knots[static_cast<std::size_t>(std::abs(k))];
            const Vec2 at = middle + n * (reach * knot.x * (k < 0 ? -1.f : 1.f));
            mesh.Add(at, FadedAt(Faded(c, knot.y), fade, at));
        }
        if (previousRow >= 0)
            for (int k = 0; k + 1 < across; ++k) mesh.Quad(previousRow + k, row + k, row + k + 1, previousRow + k + 1);
        previousRow = row;
    }
}

void AddMeshCap(Mesh& mesh, Vec2 centre, Vec2 outwards, float reach, const std::vector<Vec2>& knots, Color c,
                const VerticalFade& fade) {
    const int steps = std::clamp(static_cast<int>(reach / CAP_PIXELS_PER_STEP), CAP_MIN_STEPS, CAP_MAX_STEPS);
    const Vec2 side{-outwards.y, outwards.x};
    const int middle = mesh.Add(centre, FadedAt(Faded(c, knots[0].y), fade, centre));
    int previousRing = -1;
    for (std::size_t i = 1; i < knots.size(); ++i) {
        const int ring = static_cast<int>(mesh.vertices.size());
        for (int m = 0; m <= steps; ++m) {
            const float angle = -PI / 2 + PI * static_cast<float>(m) / static_cast<float>(steps);
            const Vec2 at = centre + (outwards * std::cos(angle) + side * std::sin(angle)) * (reach * knots[i].x);
            mesh.Add(at, FadedAt(Faded(c, knots[i].y), fade, at));
        }
        for (int m = 0; m < steps; ++m) {
            if (previousRing < 0) mesh.Triangle(middle, ring + m, ring + m + 1);
            else mesh.Quad(previousRing + m, ring + m, ring + m + 1, previousRing + m + 1);
        }
        previousRing = ring;
    }
}

void DrawMesh(GraphicsDevice& g, const std::vector<Vec2>& points, float halfWidth, const StrokeProfile& profile,
              Color c, BlendMode blend, const VerticalFade& fade) {
    const std::vector<Vec2> knots = Knots(profile);
    const float reach = halfWidth * profile.reach;
    Mesh mesh;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec2 a = points[i], b = points[i + 1];
        const Vec2 d = b - a;
        const float len = d.Length();
        if (len < 1e-3f) continue;
        const Vec2 along = d * (1 / len);
        AddMeshSegment(mesh, a, b, reach, knots, c, fade);
        AddMeshCap(mesh, a, along * -1.f, reach, knots, c, fade);
        AddMeshCap(mesh, b, along, reach, knots, c, fade);
    }
    mesh.DrawOn(g, 0, blend);
}

}  // namespace

StrokeProfile StrokeProfile::Shoulder(std::string name, float alpha, float from, float to) {
    StrokeProfile p;
    p.name = std::move(name);
    p.reach = to;
    p.alpha = [alpha, from, to](float x) { return alpha * (1 - SmoothStep(from, to, x)); };
    return p;
}

StrokeProfile StrokeProfile::Bell(std::string name, float alpha, float spread) {
    StrokeProfile p;
    p.name = std::move(name);
    p.alpha = [alpha, spread](float x) {
        const float edge = std::max(0.f, 1 - x * x);
        return alpha * edge * edge * std::exp(-spread * x * x);
    };
    p.meshSteps = 10;
    return p;
}

float VerticalFade::At(float y) const {
    if (!on) return 1;
    return 1 - SmoothStep(full, none, y);
}

void DrawSoftPolyline(GraphicsDevice& g, const std::vector<Vec2>& points, float halfWidth,
                      const StrokeProfile& profile, Color color, BlendMode blend, const VerticalFade& fade) {
    if (points.size() < 2 || halfWidth <= 0 || !profile.alpha || profile.reach <= 0 || color.a <= 0) return;
    if (DrawTextured(g, points, halfWidth, profile, color, blend, fade)) return;
    DrawMesh(g, points, halfWidth, profile, color, blend, fade);
}

}  // namespace platform::engine
