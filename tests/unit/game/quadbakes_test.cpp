// Quads baked for the software renderer: which quads can be, that a bake is made once per colour, size
// and shape and reused, that a quad changing every frame makes none, and that a baked quad looks as the
// quad drawn as it is.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/sdl/QuadBakes.h"
#include "platform/sdl/SdlGraphics.h"

namespace {

using platform::BlendMode;
using platform::Color;
using platform::Vec2;
using platform::engine::Vertex;
using platform::sdl::BakeableShape;
using platform::sdl::SdlGraphics;

// Both triangles share the edge from corner 0 to corner 2. That split is part of what makes a quad
// bakeable: the same four corners split along the other edge are refused below.
const int QUAD[6] = {0, 1, 2, 0, 2, 3};

// The engine's quad: top-left, top-right, bottom-right, bottom-left, with the texture's corners in that
// order unless told otherwise.
std::array<Vertex, 4> Quad(float x, float y, float w, float h, Color c,
                           std::array<Vec2, 4> uv = {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
    return {Vertex{{x, y}, c, uv[0]}, Vertex{{x + w, y}, c, uv[1]}, Vertex{{x + w, y + h}, c, uv[2]},
            Vertex{{x, y + h}, c, uv[3]}};
}

const Color WHITE{1, 1, 1, 1};
const Color TINT{0.8f, 0.3f, 0.5f, 0.9f};

TEST(QuadBakesTest, only_whole_textures_on_upright_rectangles_are_bakeable) {
    // The four numbers are the pixel rectangle expected of the bake. They are compared only for
    // bakeable cases, so refused ones just carry zeros.
    struct Case {
        const char* what;
        std::array<Vertex, 4> quad;
        bool bakeable, copied;
        int x, y, width, height;
    };
    auto turned = Quad(10, 10, 20, 20, WHITE);
    for (Vertex& v : turned) {  // a quarter of a radian about the middle
        // The factors approximate the cosine and sine of the angle, and (20, 20) is the centre of
        // the 20 by 20 square at (10, 10). Its first corner has d = (-10, -10) and lands at (12.8,
        // 7.8), so no side stays level.
        const Vec2 d{v.position.x - 20, v.position.y - 20};
        v.position = {20 + d.x * 0.97f - d.y * 0.25f, 20 + d.x * 0.25f + d.y * 0.97f};
    }
    auto twoColours = Quad(10, 10, 20, 20, WHITE);
    twoColours[2].color = TINT;
    // Measured against a 32 by 16 texture. For the first case 10.7 and 30.5 are cut down to 10 and
    // 30, while 33 by 15 is close enough to snap to 32 by 16, with its left edge rounded from 10.6
    // to 11. The flipped quad is no plain copy and takes every pixel it touches: 10.5 to 40.5
    // becomes 10 to 41, a width of 31.
    const Case cases[] = {
        {"upright", Quad(10.7f, 20.2f, 30.5f, 12.9f, TINT), true, true, 10, 20, 30, 12},
        {"near the texture's size: one to one", Quad(10.6f, 20.2f, 33, 15, TINT), true, true, 11, 20, 32, 16},
        {"flipped upside down", Quad(10.5f, 20.5f, 30, 12, TINT, {Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}}),
         true, false, 10, 20, 31, 13},
        {"a quarter turn", Quad(0, 0, 16, 32, WHITE, {Vec2{0, 1}, Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}}), true, false,
         0, 0, 16, 32},
        {"part of the texture", Quad(0, 0, 16, 16, WHITE, {Vec2{0, 0}, Vec2{0.5f, 0}, Vec2{0.5f, 1}, Vec2{0, 1}}),
         false, false, 0, 0, 0, 0},
        {"texture corners crossed", Quad(0, 0, 16, 16, WHITE, {Vec2{0, 0}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 1}}), false,
         false, 0, 0, 0, 0},
        {"turned", turned, false, false, 0, 0, 0, 0},
        {"two colours", twoColours, false, false, 0, 0, 0, 0},
        {"thinner than a pixel", Quad(0, 0, 40, 0.5f, WHITE), false, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto shape = BakeableShape(c.quad.data(), 4, QUAD, 6, 32, 16);
        ASSERT_EQ(shape.has_value(), c.bakeable);
        if (!shape) continue;
        EXPECT_EQ(shape->copied, c.copied);
        EXPECT_EQ((std::array{shape->x, shape->y, shape->width, shape->height}),
                  (std::array{c.x, c.y, c.width, c.height}));
    }
    const auto quad = Quad(0, 0, 10, 10, WHITE);
    EXPECT_FALSE(BakeableShape(quad.data(), 3, QUAD, 3, 32, 16)) << "a triangle";
    const int otherWay[6] = {0, 1, 3, 1, 2, 3};
    EXPECT_FALSE(BakeableShape(quad.data(), 4, otherWay, 6, 32, 16)) << "split along the other diagonal";
}

// A headless software device of 96x96 pixels with one white rounded square to draw tinted.
class SoftwareBakesTest : public ::testing::Test {
protected:
    SdlGraphics g{nullptr, 96, 96, nullptr};
    // Members are built in the order of their declaration, so g must stay above shape, whose
    // initialiser uses it.
    platform::engine::TextureId shape = g.RoundedRectTexture(32, 32, 8);

    // Stands for one frame of the game. Clearing first keeps frames independent, which matters for
    // the additive blend, where a second draw over the first would brighten it.
    void Frame(const std::array<Vertex, 4>& quad, BlendMode blend = BlendMode::Alpha) {
        g.Clear({0.2f, 0.4f, 0.6f, 1});
        g.DrawTriangles(shape, quad.data(), 4, QUAD, 6, blend);
    }

    // Rows are packed without gaps, so the pitch is 96 pixels of 4 bytes each.
    std::vector<std::uint32_t> Pixels() {
        std::vector<std::uint32_t> px(96 * 96);
        SDL_RenderReadPixels(g.Native(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), 96 * 4);
        return px;
    }
};

TEST_F(SoftwareBakesTest, a_quad_drawn_alike_is_baked_once_per_colour_and_size_and_then_reused) {
    ASSERT_NE(shape, 0u);
    const auto tinted = Quad(10, 10, 32, 32, TINT);
    Frame(tinted);
    EXPECT_EQ(g.BakesMade(), 0) << "drawn once, it may never come back";
    for (int i = 0; i < 10; ++i) Frame(tinted);
    EXPECT_EQ(g.BakesMade(), 1);
    const auto moved = Quad(40, 30, 32, 32, TINT);
    for (int i = 0; i < 5; ++i) Frame(moved);
    EXPECT_EQ(g.BakesMade(), 1) << "the same colour and size elsewhere reuses the bake";
    // Half-transparent white still differs from the texture as it is, so it needs a bake even at
    // 32 by 32. With the 48 by 40 quad that makes 1 + 1 + 1 = 3.
    for (int i = 0; i < 5; ++i) Frame(Quad(10, 10, 32, 32, WHITE.WithAlpha(0.5f)));
    for (int i = 0; i < 5; ++i) Frame(Quad(10, 10, 48, 40, TINT));
    EXPECT_EQ(g.BakesMade(), 3) << "another colour, another size";
    for (int i = 0; i < 5; ++i) Frame(Quad(10, 10, 32, 32, WHITE));
    EXPECT_EQ(g.BakesMade(), 3) << "untinted at its own size, a texture is copied as it is";
}

TEST_F(SoftwareBakesTest, a_quad_that_changes_every_frame_makes_no_texture) {
    ASSERT_NE(shape, 0u);
    // The alpha rises by 1/60 a frame, more than four levels of 255, so no two frames share a
    // colour even after rounding to bytes.
    for (int i = 0; i < 60; ++i) Frame(Quad(10, 10, 32, 32, TINT.WithAlpha(static_cast<float>(i) / 60)));
    for (int i = 0; i < 40; ++i) {
        const float side = 40 + static_cast<float>(i);  // clear of the texture's own size, which is copied
        Frame(Quad(10, 10, side, side, TINT), BlendMode::Additive);
    }
    EXPECT_EQ(g.BakesMade(), 0);
}

TEST_F(SoftwareBakesTest, a_baked_quad_looks_as_the_quad_drawn_as_it_is_the_first_time_and_every_time) {
    ASSERT_NE(shape, 0u);
    // A second device with baking switched off gives the reference picture. It makes its own
    // rounded square, since an SDL texture belongs to the renderer that created it.
    SdlGraphics plain{nullptr, 96, 96, nullptr};
    plain.BakeQuads(false);
    const platform::engine::TextureId plainShape = plain.RoundedRectTexture(32, 32, 8);
    struct Case {
        const char* what;
        std::array<Vertex, 4> quad;
        BlendMode blend;
    };
    const Case cases[] = {
        {"tinted", Quad(10.4f, 12.8f, 32, 32, TINT), BlendMode::Alpha},
        {"tinted and scaled", Quad(5, 7, 61.5f, 47.2f, TINT), BlendMode::Alpha},
        {"additive", Quad(20, 20, 40, 40, TINT), BlendMode::Additive},
        {"flipped", Quad(8.5f, 9.25f, 50, 30, TINT, {Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}}), BlendMode::Alpha},
    };
    // Carried on from case to case because g keeps its count: each case must add exactly one bake
    // by its third frame.
    int bakes = g.BakesMade();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frame(c.quad, c.blend);
        // Taken after a single draw, which makes no bake yet, so the comparison below sets unbaked
        // pixels against baked ones.
        const std::vector<std::uint32_t> first = Pixels();
        Frame(c.quad, c.blend);
        Frame(c.quad, c.blend);
        EXPECT_EQ(g.BakesMade(), ++bakes);
        EXPECT_EQ(Pixels(), first) << "baked or not yet, a quad draws the same pixels";

        plain.Clear({0.2f, 0.4f, 0.6f, 1});
        plain.DrawTriangles(plainShape, c.quad.data(), 4, QUAD, 6, c.blend);
        std::vector<std::uint32_t> asItIs(96 * 96);
        SDL_RenderReadPixels(plain.Native(), nullptr, SDL_PIXELFORMAT_ARGB8888, asItIs.data(), 96 * 4);
        int worst = 0, covered = 0;
        for (std::size_t i = 0; i < asItIs.size(); ++i) {
            // Shifts 0, 8 and 16 pick blue, green and red; the alpha byte at 24 is left out.
            for (int shift = 0; shift < 24; shift += 8) {
                const int a = static_cast<int>(asItIs[i] >> shift & 0xFF), b = static_cast<int>(first[i] >> shift & 0xFF);
                worst = std::max(worst, std::abs(a - b));
            }
            // The clear colour in bytes: 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153, or 0x33,
            // 0x66 and 0x99. Any other value counts as touched by the quad.
            covered += asItIs[i] != 0xFF336699u;
        }
        // Two blank pictures would agree with each other, so this check keeps the comparison
        // meaningful. The smallest quad spans 32 by 32, or 1024 pixels.
        EXPECT_GT(covered, 400) << "the quad was drawn";
        // The renderer's tinted blend and its plain one round differently, by a level or two of 255.
        EXPECT_LE(worst, 2);
    }
    EXPECT_EQ(plain.BakesMade(), 0);
}

}  // namespace
