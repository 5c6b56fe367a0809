// A frame drawn only where its calls differ from the frame before, over that frame's pixels, must look
// exactly as the same frame drawn whole. A small screen (a backdrop layer, a translucent panel, texts,
// a pulsing node with its glow, a scrolled list under a clip, a turned quad) is played through a run of
// changes on two software devices: one draws each frame over the last in its damaged areas only, the
// other draws every frame whole; their pixels are compared after every frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/FrameRecorder.h"
#include "platform/engine/RenderPass.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/sdl/SdlText.h"

namespace {

using platform::BlendMode;
using platform::Color;
using platform::Vec2;
using platform::engine::FrameRecorder;
using platform::engine::GraphicsDevice;
using platform::engine::PixelRect;
using platform::engine::TextureId;
using platform::engine::Vertex;
using platform::sdl::SdlFonts;
using platform::sdl::SdlGraphics;

constexpr int W = 270, H = 480;
const int QUAD[6] = {0, 1, 2, 0, 2, 3};

// What the screen shows; each step of a case changes some of it.
struct Screen {
    Color backdrop{0.1f, 0.15f, 0.3f, 1};
    Vec2 node{135, 300};
    float nodeRadius = 18;
    std::string timer = "0:42";
    bool badge = true;         // a small tag over the panel
    bool underPanel = false;   // a block drawn before the panel, so it shows through it
    float scroll = 0;          // the list's rows move up under its clip
    float turn = 0.3f;         // the turned quad's angle
    bool swapped = false;      // the two overlapping squares drawn the other way round
};

void Rect(GraphicsDevice& g, TextureId tex, float x, float y, float w, float h, Color c,
          BlendMode blend = BlendMode::Alpha) {
    const Vec2 q[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    platform::engine::DrawQuad(g, tex, q, c, blend);
}

void Text(GraphicsDevice& g, const std::string& s, float x, float y, int px, Color c) {
    const auto t = g.RenderTextRun(s, px, false);
    if (t.id) Rect(g, t.id, x, y, static_cast<float>(t.width), static_cast<float>(t.height), c);
}

// One device and what it keeps between frames: its last two frames' calls and its backdrop layer.
struct Side {
    Side(SdlFonts* fonts, bool backdropLayer) : g(nullptr, W, H, fonts), withLayer(backdropLayer) {}
    SdlGraphics g;
    bool withLayer;  // else the frame starts with a clear and draws the glow itself
    FrameRecorder frames[2];
    int last = -1;  // none drawn yet
    TextureId layer = 0;
    Color layerColour{-1, -1, -1, -1};

    FrameRecorder& Record(const Screen& s) {
        FrameRecorder& r = frames[last < 0 ? 0 : 1 - last];
        r.Begin(g);
        if (!withLayer) {
            r.Clear(s.backdrop);
            Rect(r, r.GlowTexture(), -40, -40, 350, 350, {0.6f, 0.3f, 0.9f, 0.5f}, BlendMode::Additive);
        } else if (!layer || !(layerColour == s.backdrop)) {
            // The layer holds the clear colour and a wide glow, repainted when the colour changes.
            layer = r.PaintLayer(0, [&] {
                r.Clear(s.backdrop);
                Rect(r, r.GlowTexture(), -40, -40, 350, 350, {0.6f, 0.3f, 0.9f, 0.5f}, BlendMode::Additive);
            });
            layerColour = s.backdrop;
        }
        if (withLayer) r.CopyOpaque(layer);
        if (s.underPanel) Rect(r, r.RoundedRectTexture(60, 40, 8), 40, 60, 60, 40, {0.9f, 0.8f, 0.1f, 1});
        // The HUD: a faint panel, a title, the clock and a tag.
        platform::engine::DrawRoundedRect(r, {10, 20, 250, 90}, 14, {1, 1, 1, 0.12f});
        Text(r, "Level 12", 24, 30, 22, {1, 1, 1, 1});
        Text(r, s.timer, 190, 30, 22, {1, 0.9f, 0.6f, 1});
        if (s.badge) Rect(r, r.RoundedRectTexture(50, 20, 10), 200, 80, 50, 20, {0.2f, 0.9f, 0.5f, 0.8f});
        // The node and its glow.
        const float glow = s.nodeRadius * 2.5f;
        Rect(r, r.GlowTexture(static_cast<int>(glow * 2)), s.node.x - glow, s.node.y - glow, glow * 2, glow * 2,
             {0.3f, 0.8f, 1, 0.7f}, BlendMode::Additive);
        platform::engine::DrawDisc(r, s.node, s.nodeRadius, 24, {0.3f, 0.8f, 1, 1});
        // Two overlapping squares, whose order shows where they overlap.
        const Color red{0.9f, 0.2f, 0.2f, 0.8f}, blue{0.2f, 0.3f, 0.9f, 0.8f};
        Rect(r, 0, 30, 150, 50, 50, s.swapped ? blue : red);
        Rect(r, 0, 55, 175, 50, 50, s.swapped ? red : blue);
        // A list of rows scrolled under its clip.
        r.SetClip(PixelRect{140, 130, 110, 100});
        for (int row = 0; row < 6; ++row)
            Text(r, "Row " + std::to_string(row), 150, 130 + static_cast<float>(row) * 30 - s.scroll, 18,
                 {0.8f, 0.9f, 1, 1});
        r.SetClip(std::nullopt);
        // A quad turned about its middle.
        const float c = std::cos(s.turn), sn = std::sin(s.turn);
        const Vec2 mid{200, 400};
        Vec2 q[4] = {{-30, -12}, {30, -12}, {30, 12}, {-30, 12}};
        for (Vec2& p : q) p = {mid.x + p.x * c - p.y * sn, mid.y + p.x * sn + p.y * c};
        platform::engine::DrawQuad(r, r.RoundedRectTexture(60, 24, 6), q, {1, 0.5f, 0.2f, 0.9f});
        return r;
    }

    std::vector<std::uint32_t> Pixels() {
        std::vector<std::uint32_t> px(static_cast<std::size_t>(W) * H);
        SDL_RenderReadPixels(g.Native(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), W * 4);
        return px;
    }
};

struct Step {
    const char* what;
    std::function<void(Screen&)> change;
    bool small;  // drawn in part, not whole
};

// Where two frames' pixels differ first, for the failure message.
std::string FirstDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return "first at (" + std::to_string(i % W) + ", " + std::to_string(i / W) + ")";
    return "none";
}

TEST(DamageTest, a_frame_drawn_in_its_damaged_areas_looks_as_the_frame_drawn_whole) {
    SdlFonts fonts(HUESHAPE_TEST_RESOURCES);
    ASSERT_TRUE(fonts.Loaded());
    const Step steps[] = {
        {"first frame", [](Screen&) {}, false},
        {"nothing changed", [](Screen&) {}, true},
        {"the node moves", [](Screen& s) { s.node = {150, 310}; }, true},
        {"the node pulses", [](Screen& s) { s.nodeRadius = 20.5f; }, true},
        {"the node moves by a fraction of a pixel", [](Screen& s) { s.node.x += 0.37f; }, true},
        {"the clock changes", [](Screen& s) { s.timer = "0:41"; }, true},
        {"the clock and the node change", [](Screen& s) { s.timer = "0:40"; s.nodeRadius = 19; }, true},
        {"the tag is removed", [](Screen& s) { s.badge = false; }, true},
        {"a block appears under the panel", [](Screen& s) { s.underPanel = true; }, true},
        {"the tag comes back", [](Screen& s) { s.badge = true; }, true},
        {"the list scrolls under its clip", [](Screen& s) { s.scroll = 13; }, true},
        {"the squares swap", [](Screen& s) { s.swapped = true; }, true},
        {"the turned quad turns", [](Screen& s) { s.turn = 0.9f; }, true},
        {"the node goes partly off screen", [](Screen& s) { s.node = {262, 470}; }, true},
        {"the backdrop changes colour", [](Screen& s) { s.backdrop = {0.3f, 0.1f, 0.15f, 1}; }, false},
        {"the block goes", [](Screen& s) { s.underPanel = false; }, true},
    };
    for (const bool withLayer : {true, false}) {
        SCOPED_TRACE(withLayer ? "over a backdrop layer" : "over a clear");
        Side damaged(&fonts, withLayer), whole(&fonts, withLayer);
        Screen screen;
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            step.change(screen);

            FrameRecorder& now = damaged.Record(screen);
            FrameRecorder::Damage damage{true, {}};
            if (damaged.last >= 0) damage = now.DamageSince(damaged.frames[damaged.last]);
            if (damage.whole) now.ReplayOnto(damaged.g);
            else
                for (const PixelRect& area : damage.areas) now.ReplayOnto(damaged.g, area);
            damaged.last = damaged.last < 0 ? 0 : 1 - damaged.last;

            whole.Record(screen).ReplayOnto(whole.g);
            whole.last = whole.last < 0 ? 0 : 1 - whole.last;

            EXPECT_EQ(!damage.whole, step.small);
            if (!damage.whole) {
                long long area = 0;
                for (const PixelRect& r : damage.areas) area += static_cast<long long>(r.w) * r.h;
                EXPECT_LT(area, W * H / 3) << "a small change damages a small part of the screen";
            }
            const auto a = damaged.Pixels(), b = whole.Pixels();
            EXPECT_TRUE(a == b) << FirstDifference(a, b);
        }
    }
}

TEST(DamageTest, damage_covers_where_a_call_was_and_where_it_is) {
    SdlGraphics g(nullptr, W, H, nullptr);
    FrameRecorder before, after;
    const auto frame = [&](FrameRecorder& r, float x, bool extra) {
        r.Begin(g);
        r.Clear({0, 0, 0, 1});
        Rect(r, 0, 10, 10, 30, 30, {1, 1, 1, 0.5f});
        Rect(r, 0, x, 200, 20, 20, {1, 0, 0, 1});
        if (extra) Rect(r, 0, 200, 440, 20, 20, {0, 1, 0, 1});
    };
    frame(before, 100, false);
    frame(after, 100, false);
    EXPECT_FALSE(after.DamageSince(before).whole);
    EXPECT_TRUE(after.DamageSince(before).areas.empty()) << "the same calls damage nothing";

    frame(after, 110, true);
    const FrameRecorder::Damage d = after.DamageSince(before);
    ASSERT_FALSE(d.whole);
    const auto covered = [&](int x, int y) {
        for (const PixelRect& r : d.areas)
            if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
        return false;
    };
    EXPECT_TRUE(covered(100, 200) && covered(119, 219)) << "where the square was";
    EXPECT_TRUE(covered(110, 200) && covered(129, 219)) << "where it is";
    EXPECT_TRUE(covered(200, 440) && covered(219, 459)) << "the square added";
    EXPECT_FALSE(covered(20, 20)) << "the unchanged square";
    EXPECT_FALSE(covered(135, 330)) << "between the changes";

    // Another size, or most of the screen changed: drawn whole.
    SdlGraphics other(nullptr, W, H + 1, nullptr);
    after.Begin(other);
    after.Clear({0, 0, 0, 1});
    EXPECT_TRUE(after.DamageSince(before).whole);
    after.Begin(g);
    after.Clear({0, 0, 0, 1});
    Rect(after, 0, 0, 0, W, H * 0.8f, {0.5f, 0.5f, 0.5f, 0.5f});
    EXPECT_TRUE(after.DamageSince(before).whole);
}

}  // namespace
