// The Level scene's background on screens of every shape: it covers the view at the picture's own
// shape, and keeps its floor at the grid's lower edge where covering allows.
#include <gtest/gtest.h>

#include <string>

#include "core/LevelBackground.h"

using platform::Vec2;

namespace {

constexpr float PORTRAIT = 1080.f / 1920.f;  // the shape of our backgrounds

struct CoverCase {
    const char* name;
    Vec2 view;       // world units
    float floorY;    // from the view's centre, up
    bool floorKept;  // the floor lands exactly there
};

class BackgroundCoverTest : public ::testing::TestWithParam<CoverCase> {};

TEST_P(BackgroundCoverTest, the_picture_covers_the_view_undistorted_with_its_floor_under_the_grid) {
    const CoverCase c = GetParam();
    const LevelBackground::Placement p = LevelBackground::Cover(PORTRAIT, c.view, c.floorY);
    EXPECT_NEAR(p.size.x / p.size.y, PORTRAIT, 1e-4) << "never stretched";
    const float left = p.offset.x - p.size.x / 2, right = p.offset.x + p.size.x / 2;
    const float bottom = p.offset.y - p.size.y / 2, top = p.offset.y + p.size.y / 2;
    EXPECT_LE(left, -c.view.x / 2 + 1e-4f);
    EXPECT_GE(right, c.view.x / 2 - 1e-4f);
    EXPECT_LE(bottom, -c.view.y / 2 + 1e-4f);
    EXPECT_GE(top, c.view.y / 2 - 1e-4f);
    const float floor = bottom + LevelBackground::FLOOR_LINE * p.size.y;
    if (c.floorKept) EXPECT_NEAR(floor, c.floorY, 1e-4);
    else EXPECT_LT(floor, c.floorY) << "at worst the floor is lower, never across the grid";
}

INSTANTIATE_TEST_SUITE_P(Screens, BackgroundCoverTest, ::testing::Values(
    CoverCase{"phone", {5.625f, 10}, -3.62f, true},
    CoverCase{"tall phone", {4.615f, 10}, -3.87f, true},
    CoverCase{"landscape", {17.78f, 10}, -3.62f, true},
    CoverCase{"floor at the very bottom", {5.625f, 10}, -5, true},
    CoverCase{"landscape, floor at the top", {17.78f, 10}, 4.9f, false}),
    [](const auto& test) {
        std::string n = test.param.name;
        for (char& ch : n) if (ch == ' ' || ch == ',') ch = '_';
        return n;
    });

TEST(BackgroundCover, without_a_floor_the_picture_is_centred_and_only_as_large_as_covering_needs) {
    const LevelBackground::Placement tall = LevelBackground::Cover(PORTRAIT, {4.615f, 10});
    EXPECT_NEAR(tall.size.y, 10, 1e-4);  // the height decides on a screen narrower than the picture
    EXPECT_NEAR(tall.size.x, 10 * PORTRAIT, 1e-4);
    const LevelBackground::Placement wide = LevelBackground::Cover(PORTRAIT, {17.78f, 10});
    EXPECT_NEAR(wide.size.x, 17.78f, 1e-4);  // the width decides on a landscape one
    EXPECT_EQ(wide.offset, (Vec2{0, 0}));
}

}  // namespace
