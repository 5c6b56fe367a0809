#include "platform/engine/TextDrawing.h"

#include <cmath>

#include "platform/engine/TextLayout.h"

namespace platform::engine {

namespace {

constexpr float TWO_PI = 6.28318530717959f;
// The glow is the text softened and drawn additively under itself, reaching this fraction of the font
// size at full power. A device that cannot soften text gets this many copies on a ring instead.
constexpr float GLOW_REACH = 0.12f;
constexpr float GLOW_ALPHA = 0.6f;
constexpr int GLOW_COPIES = 8;
constexpr float COPIES_RADIUS = 0.07f;
constexpr float COPIES_ALPHA = 0.45f;

struct Frame {
    GraphicsDevice& device;
    const Affine& world;
    Vec2 topLeft;      // the rectangle's top-left corner, local units, y up
    float pixelScale;  // texture pixels per local unit
};

Vec2 ToDevice(const Frame& f, Vec2 local) {
    const Vec2 p = f.world.Apply(local);
    return {p.x, static_cast<float>(f.device.Height()) - p.y};
}

// One run's texture as a quad whose top-left sits at the run's place, moved by offset (local units).
void DrawRunQuad(const Frame& f, const PlacedRun& run, const TextTexture& tex, Vec2 offset, Color color,
                 BlendMode blend) {
    const float w = static_cast<float>(tex.width) / f.pixelScale;
    const float h = static_cast<float>(tex.height) / f.pixelScale;
    const Vec2 tl{f.topLeft.x + run.position.x + offset.x, f.topLeft.y - run.position.y + offset.y};
    const Vertex v[4] = {{ToDevice(f, tl), color, {0, 0}},
                         {ToDevice(f, {tl.x + w, tl.y}), color, {1, 0}},
                         {ToDevice(f, {tl.x + w, tl.y - h}), color, {1, 1}},
                         {ToDevice(f, {tl.x, tl.y - h}), color, {0, 1}}};
    static const int INDICES[6] = {0, 1, 2, 0, 2, 3};
    f.device.DrawTriangles(tex.id, v, 4, INDICES, 6, blend);
}

bool Blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// Whether the run's box, as laid out (a glow's reach around it included), falls wholly outside the
// device: its texture is then never made, so a line far wider than the window costs only what shows.
bool OutOfSight(const Frame& f, const PlacedRun& run) {
    const float reach = run.fontSize * std::fmax(GLOW_REACH, COPIES_RADIUS);
    const Vec2 tl{f.topLeft.x + run.position.x - reach, f.topLeft.y - run.position.y + reach};
    const Vec2 corners[4] = {ToDevice(f, tl), ToDevice(f, {tl.x + run.size.x + 2 * reach, tl.y}),
                             ToDevice(f, {tl.x + run.size.x + 2 * reach, tl.y - run.size.y - 2 * reach}),
                             ToDevice(f, {tl.x, tl.y - run.size.y - 2 * reach})};
    const auto w = static_cast<float>(f.device.Width()), h = static_cast<float>(f.device.Height());
    bool left = true, right = true, above = true, below = true;
    for (const Vec2& c : corners) {
        left = left && c.x < 0;
        right = right && c.x > w;
        above = above && c.y < 0;
        below = below && c.y > h;
    }
    return left || right || above || below;
}

// A tag's colour replaces the text's hue but not its fading: the text's alpha still applies.
Color RunColor(const PlacedRun& run, Color textColor) {
    if (!run.color) return textColor;
    return {run.color->r, run.color->g, run.color->b, run.color->a * textColor.a};
}

void DrawGlow(const Frame& f, const Text& text, const PlacedRun& run, const TextTexture& tex, float alpha) {
    const float power = std::fmin(text.GlowPower(), 1.f);
    const Color glow = text.GlowColor();
    const int reach = static_cast<int>(std::lround(static_cast<float>(run.pixelSize) * GLOW_REACH * power));
    if (reach > 0) {
        const TextTexture soft = f.device.RenderTextGlow(run.text, run.pixelSize, run.bold, reach);
        if (soft.id) {
            const float margin = static_cast<float>(reach) / f.pixelScale;
            const Color c{glow.r, glow.g, glow.b, std::fmin(1.f, glow.a * power * GLOW_ALPHA * alpha)};
            DrawRunQuad(f, run, soft, {-margin, margin}, c, BlendMode::Additive);
            return;
        }
    }
    const float radius = run.fontSize * COPIES_RADIUS * power;
    const Color c{glow.r, glow.g, glow.b, glow.a * power * COPIES_ALPHA * alpha};
    for (int i = 0; i < GLOW_COPIES; ++i) {
        const float angle = TWO_PI * static_cast<float>(i) / GLOW_COPIES;
        DrawRunQuad(f, run, tex, {std::cos(angle) * radius, std::sin(angle) * radius}, c, BlendMode::Additive);
    }
}

}  // namespace

void DrawText(GraphicsDevice& device, const Text& text, const Affine& world, Vec2 rectSize, Vec2 pivot, Color tint) {
    float scale = Canvas::ScaleFactor();
    if (!(scale > 0)) scale = world.ScaleY();
    DrawText(device, text, world, rectSize, pivot, tint, scale);
}

void DrawText(GraphicsDevice& device, const Text& text, const Affine& world, Vec2 rectSize, Vec2 pivot, Color tint,
              float pixelScale) {
    if (!(pixelScale > 0) || text.Content().empty()) return;
    const auto layout = LayoutText(text, rectSize, pixelScale);
    const Frame frame{device, world, {-rectSize.x * pivot.x, rectSize.y * (1 - pivot.y)}, pixelScale};
    const Color textColor = text.Tint() * tint;
    if (text.GlowPower() > 0) {
        // Every glow first, so no run's glow washes over a neighbouring run's letters.
        for (const PlacedRun& run : layout->runs) {
            if (Blank(run.text) || OutOfSight(frame, run)) continue;
            const TextTexture tex = device.RenderTextRun(run.text, run.pixelSize, run.bold);
            if (tex.id) DrawGlow(frame, text, run, tex, RunColor(run, textColor).a);
        }
    }
    for (const PlacedRun& run : layout->runs) {
        if (Blank(run.text) || OutOfSight(frame, run)) continue;
        const TextTexture tex = device.RenderTextRun(run.text, run.pixelSize, run.bold);
        if (tex.id) DrawRunQuad(frame, run, tex, {}, RunColor(run, textColor), BlendMode::Alpha);
    }
}

}  // namespace platform::engine
