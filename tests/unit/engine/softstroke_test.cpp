// Soft strokes: the profiles' shapes, the fade down the screen, and what reaches the device: one
// textured quad per segment and per end where the device makes mask textures, a mesh that carries
// the profile in its vertex colours where it does not.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/GraphicsDevice.h"
#include "platform/engine/SoftStroke.h"

namespace {

using platform::BlendMode;
using platform::Color;
using platform::Vec2;
using namespace platform::engine;

// Keeps every vertex drawn, and the masks it was asked for when it makes them.
class StrokeDevice : public GraphicsDevice {
public:
    struct Draw {
        TextureId texture;
        std::vector<Vertex> vertices;
        int indices;
        BlendMode blend;
    };
    bool makesMasks = false;
    std::vector<Draw> draws;
    std::map<std::string, std::function<float(float, float)>> masks;

    int Width() const override { return 400; }
    int Height() const override { return 800; }
    void Clear(Color) override {}
    void DrawTriangles(TextureId texture, const Vertex* v, int count, const int*, int indexCount, BlendMode blend) override {
        draws.push_back({texture, std::vector<Vertex>(v, v + count), indexCount, blend});
    }
    void SetClip(std::optional<PixelRect>) override {}
    TextureId PictureTexture(const platform::PictureData&, int, int) override { return 0; }
    TextTexture RenderTextRun(const std::string&, int, bool) override { return {}; }
    using GraphicsDevice::GlowTexture;
    TextureId GlowTexture() override { return 0; }
    TextureId MaskTexture(const std::string& key, int, int, const std::function<float(float, float)>& coverage) override {
        if (!makesMasks) return 0;
        masks[key] = coverage;
        return static_cast<TextureId>(masks.size());
    }
    void Present() override {}
    bool SaveScreenshot(const std::string&) override { return false; }
};

const std::vector<Vec2> VERTICAL{{200, 700}, {200, 300}};

TEST(StrokeProfileTest, a_bell_comes_down_to_nothing_at_the_edge_without_a_kink) {
    const StrokeProfile bell = StrokeProfile::Bell("bell", 0.5f, 1.6f);
    EXPECT_FLOAT_EQ(bell.alpha(0), 0.5f);
    EXPECT_NEAR(bell.alpha(1), 0, 1e-6);
    EXPECT_LT(bell.alpha(0.99f), 1e-3f);
    float previous = bell.alpha(0), previousDrop = 0;
    for (int i = 1; i <= 100; ++i) {
        const float a = bell.alpha(static_cast<float>(i) / 100);
        EXPECT_LE(a, previous);
        // No hard step anywhere: one hundredth of the width never takes more than 2 % of the peak.
        EXPECT_LT(previous - a, 0.01f) << i;
        EXPECT_LT(std::fabs((previous - a) - previousDrop), 0.002f) << i;
        previousDrop = previous - a;
        previous = a;
    }
}

TEST(StrokeProfileTest, a_shoulder_is_flat_inside_and_ends_where_it_reaches_nothing) {
    const StrokeProfile core = StrokeProfile::Shoulder("core", 1, 0.1f, 0.4f);
    EXPECT_FLOAT_EQ(core.reach, 0.4f);
    EXPECT_FLOAT_EQ(core.alpha(0.05f), 1);
    EXPECT_FLOAT_EQ(core.alpha(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(core.alpha(0.4f), 0);
}

TEST(VerticalFadeTest, full_above_nothing_below_smooth_between) {
    const VerticalFade fade{true, 600, 800};
    EXPECT_EQ(fade.At(100), 1);
    EXPECT_EQ(fade.At(600), 1);
    EXPECT_FLOAT_EQ(fade.At(700), 0.5f);
    EXPECT_EQ(fade.At(800), 0);
    EXPECT_EQ(fade.At(900), 0);
    EXPECT_EQ(VerticalFade{}.At(900), 1);
}

TEST(SoftStrokeTest, with_masks_a_segment_is_one_textured_body_and_two_ends) {
    StrokeDevice device;
    device.makesMasks = true;
    const StrokeProfile halo = StrokeProfile::Bell("halo", 0.45f, 1.6f);
    DrawSoftPolyline(device, VERTICAL, 20, halo, {1, 1, 1, 1}, BlendMode::Additive, {});
    ASSERT_EQ(device.draws.size(), 2u);
    for (const auto& d : device.draws) {
        EXPECT_NE(d.texture, 0u);
        EXPECT_EQ(d.blend, BlendMode::Additive);
    }
    EXPECT_NE(device.draws[0].texture, device.draws[1].texture) << "the ends are round, the body is not";
    // The body's texture carries the profile across it: the middle strongest, nothing at the edges.
    const auto& across = device.masks.begin()->second;
    EXPECT_FLOAT_EQ(across(0.3f, 0.5f), halo.alpha(0));
    EXPECT_NEAR(across(0.3f, 0), 0, 1e-6);
    EXPECT_NEAR(across(0.7f, 1), 0, 1e-6);
    // Body and ends reach no further than the stroke's half width.
    for (const auto& d : device.draws)
        for (const Vertex& v : d.vertices) {
            EXPECT_LE(std::fabs(v.position.x - 200), 20.01f);
            EXPECT_GE(v.position.y, 300 - 20.01f);
            EXPECT_LE(v.position.y, 700 + 20.01f);
        }
}

TEST(SoftStrokeTest, the_fade_dims_what_lies_low_on_the_screen_in_steps_too_small_to_see) {
    for (bool masks : {true, false}) {
        SCOPED_TRACE(masks ? "textured" : "mesh");
        StrokeDevice device;
        device.makesMasks = masks;
        const StrokeProfile core = StrokeProfile::Shoulder("core", 1, 0.1f, 0.4f);
        DrawSoftPolyline(device, VERTICAL, 20, core, {1, 1, 1, 1}, BlendMode::Alpha, {true, 400, 650});
        ASSERT_FALSE(device.draws.empty());
        // Along the line's middle, by height: nothing low down, then rows through the fade, each a
        // small step up from the one below.
        std::map<float, float> middle;
        for (const auto& d : device.draws)
            for (const Vertex& v : d.vertices) {
                if (v.position.y >= 650) {
                    EXPECT_EQ(v.color.a, 0) << v.position.y;
                }
                if (std::fabs(v.position.x - 200) < 0.01f && v.position.y >= 300 && v.position.y <= 700)
                    middle[v.position.y] = std::max(middle[v.position.y], v.color.a);
            }
        float previous = -1;
        for (auto it = middle.rbegin(); it != middle.rend(); ++it) {
            if (previous >= 0) {
                EXPECT_GE(it->second, previous) << it->first;
                EXPECT_LE(it->second - previous, 0.2f) << it->first;
            }
            previous = it->second;
        }
        EXPECT_GE(middle.size(), 8u);
        EXPECT_FLOAT_EQ(middle.begin()->second, 1) << "full strength high up";
    }
}

TEST(SoftStrokeTest, without_masks_the_mesh_carries_the_profile_in_its_colours) {
    StrokeDevice device;
    const StrokeProfile halo = StrokeProfile::Bell("halo", 0.45f, 1.6f);
    DrawSoftPolyline(device, VERTICAL, 20, halo, {1, 0.5f, 0.5f, 1}, BlendMode::Additive, {});
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].texture, 0u);
    float middle = 0, edge = 1;
    for (const Vertex& v : device.draws[0].vertices) {
        const float off = std::fabs(v.position.x - 200);
        if (v.position.y >= 300 && v.position.y <= 700) {
            if (off < 0.01f) middle = std::max(middle, v.color.a);
            if (off > 19.99f) edge = std::min(edge, v.color.a);
        }
        EXPECT_FLOAT_EQ(v.color.g, 0.5f);
    }
    EXPECT_FLOAT_EQ(middle, 0.45f);
    EXPECT_NEAR(edge, 0, 1e-6);
}

}  // namespace
