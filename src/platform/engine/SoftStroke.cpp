#include "platform/engine/SoftStroke.h"

#include <algorithm>
#include <cmath>

namespace platform::engine {

namespace {

constexpr float PI = 3.14159265358979f;
// Rows of vertices the fade is laid on where a segment crosses it: enough for the eye to see a
// smooth ramp on a tall screen.
constexpr int FADE_STEPS = 10;
// A cap is a half disc; its rim takes one step per this many pixels of radius, within bounds.
constexpr float CAP_PIXELS_PER_STEP = 4;
constexpr int CAP_MIN_STEPS = 6;
constexpr int CAP_MAX_STEPS = 20;

float SmoothStep(float from, float to, float x) {
    if (to <= from) return x < from ? 0.f : 1.f;
    const float u = std::clamp((x - from) / (to - from), 0.f, 1.f);
    return u * u * (3 - 2 * u);
}

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    int Add(Vec2 at, Color c) {
        vertices.push_back({at, c, {0, 0}});
        return static_cast<int>(vertices.size()) - 1;
    }
    void Quad(int a, int b, int c, int d) { indices.insert(indices.end(), {a, b, c, a, c, d}); }
    void Triangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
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

// The body of one segment: rows of vertices along it, each row running across from one edge to the
// other through the profile's knots.
void AddSegment(Mesh& mesh, Vec2 a, Vec2 b, float halfWidth, const StrokeProfile& profile, Color c,
                const VerticalFade& fade) {
    const Vec2 d = b - a;
    const float len = d.Length();
    const Vec2 n{-d.y / len, d.x / len};
    const auto& knots = profile.knots;
    const int across = static_cast<int>(knots.size()) * 2 - 1;
    int previousRow = -1;
    for (float t : AlongKnots(a, b, fade)) {
        const Vec2 middle = a + d * t;
        const int row = static_cast<int>(mesh.vertices.size());
        for (int k = -(static_cast<int>(knots.size()) - 1); k < static_cast<int>(knots.size()); ++k) {
            const Vec2& knot = knots[static_cast<std::size_t>(std::abs(k))];
            const Vec2 at = middle + n * (halfWidth * knot.x * (k < 0 ? -1.f : 1.f));
            mesh.Add(at, Faded(c, knot.y * (fade.on ? fade.At(at.y) : 1.f)));
        }
        if (previousRow >= 0)
            for (int k = 0; k + 1 < across; ++k) mesh.Quad(previousRow + k, row + k, row + k + 1, previousRow + k + 1);
        previousRow = row;
    }
}

// A half disc on the end at `centre`, facing `outwards` (a unit vector), in rings through the knots.
void AddCap(Mesh& mesh, Vec2 centre, Vec2 outwards, float halfWidth, const StrokeProfile& profile, Color c,
            const VerticalFade& fade) {
    const auto& knots = profile.knots;
    const int steps = std::clamp(static_cast<int>(halfWidth / CAP_PIXELS_PER_STEP), CAP_MIN_STEPS, CAP_MAX_STEPS);
    const Vec2 side{-outwards.y, outwards.x};
    const auto alphaAt = [&](Vec2 at, float a) { return Faded(c, a * (fade.on ? fade.At(at.y) : 1.f)); };
    const int middle = mesh.Add(centre, alphaAt(centre, knots[0].y));
    int previousRing = -1;
    for (std::size_t i = 1; i < knots.size(); ++i) {
        const int ring = static_cast<int>(mesh.vertices.size());
        for (int m = 0; m <= steps; ++m) {
            const float angle = -PI / 2 + PI * static_cast<float>(m) / static_cast<float>(steps);
            const Vec2 at = centre + (outwards * std::cos(angle) + side * std::sin(angle)) * (halfWidth * knots[i].x);
            mesh.Add(at, alphaAt(at, knots[i].y));
        }
        for (int m = 0; m < steps; ++m) {
            if (previousRing < 0) mesh.Triangle(middle, ring + m, ring + m + 1);
            else mesh.Quad(previousRing + m, ring + m, ring + m + 1, previousRing + m + 1);
        }
        previousRing = ring;
    }
}

}  // namespace

StrokeProfile StrokeProfile::Shoulder(float alpha, float from, float to, int steps) {
    StrokeProfile p;
    p.knots.push_back({0, alpha});
    for (int i = 0; i <= steps; ++i) {
        const float x = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        p.knots.push_back({x, alpha * (1 - SmoothStep(from, to, x))});
    }
    if (p.knots.back().x < 1) p.knots.push_back({1, 0});
    return p;
}

StrokeProfile StrokeProfile::Bell(float alpha, float spread, int steps) {
    StrokeProfile p;
    for (int i = 0; i <= steps; ++i) {
        const float x = static_cast<float>(i) / static_cast<float>(steps);
        const float edge = 1 - x * x;
        p.knots.push_back({x, alpha * edge * edge * std::exp(-spread * x * x)});
    }
    return p;
}

float VerticalFade::At(float y) const {
    if (!on) return 1;
    return 1 - SmoothStep(full, none, y);
}

void DrawSoftPolyline(GraphicsDevice& g, const std::vector<Vec2>& points, float halfWidth,
                      const StrokeProfile& profile, Color color, BlendMode blend, const VerticalFade& fade) {
    if (points.size() < 2 || halfWidth <= 0 || profile.knots.size() < 2 || color.a <= 0) return;
    Mesh mesh;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec2 a = points[i], b = points[i + 1];
        const Vec2 d = b - a;
        const float len = d.Length();
        if (len < 1e-3f) continue;
        const Vec2 along = d * (1 / len);
        AddSegment(mesh, a, b, halfWidth, profile, color, fade);
        AddCap(mesh, a, along * -1.f, halfWidth, profile, color, fade);
        AddCap(mesh, b, along, halfWidth, profile, color, fade);
    }
    if (mesh.indices.empty()) return;
    g.DrawTriangles(0, mesh.vertices.data(), static_cast<int>(mesh.vertices.size()), mesh.indices.data(),
                    static_cast<int>(mesh.indices.size()), blend);
}

}  // namespace platform::engine
