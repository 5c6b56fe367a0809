// The orthographic camera's screen and world conversions, and the canvas fitted to windows of other
// shapes than the portrait reference.
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/FrameLoop.h"
#include "platform/UI.h"
#include "platform/engine/LayoutSystem.h"
#include "platform/engine/World.h"

namespace {

using namespace platform;
using engine::World;

// Tolerance for float results, in world units or pixels depending on the check.
constexpr float EPS = 1e-3f;

class CameraTest : public ::testing::Test {
protected:
    // The window size is global and several tests change it, so it is set to 540 x 960 before each
    // test and put back afterwards.
    void SetUp() override { engine::SetWindowSizeForLayout(540, 960); }
    void TearDown() override {
        World::Get().Clear(false);
        engine::SetWindowSizeForLayout(540, 960);
    }
    static Camera& MakeCamera(const char* name = "Main Camera") {
        return GameObject::Create(name).AddComponent<Camera>();
    }
};

TEST_F(CameraTest, screen_to_world_at_the_portrait_window) {
    Camera& cam = MakeCamera();
    // The orthographic size is half the view height, so 10 units span 960 pixels: 96 pixels to a
    // unit.
    cam.OrthographicSize(5);
    EXPECT_NEAR(cam.Aspect(), 540.f / 960.f, 1e-6f);
    EXPECT_NEAR(cam.UnitsPerPixel(), 10.f / 960.f, 1e-7f);
    struct Case {
        Vec2 screen;
        Vec2 world;
    };
    // The view is 5.625 x 10 units around the camera; y is down on the screen, up in the world.
    const Case cases[] = {{{270, 480}, {0, 0}},     {{0, 0}, {-2.8125f, 5}},   {{540, 960}, {2.8125f, -5}},
                          {{0, 960}, {-2.8125f, -5}}, {{366, 384}, {1, 1}}};
    // For the point (366, 384): 366 - 270 = 96 pixels right of the centre and 480 - 384 = 96
    // pixels above it, which is (1, 1). Each case is also converted back, so both directions are
    // held to the table.
    for (const Case& c : cases) {
        const Vec3 w = cam.ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, EPS) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(w.y, c.world.y, EPS) << c.screen.x << "," << c.screen.y;
        const Vec2 back = cam.WorldToScreenPoint({c.world.x, c.world.y, 0});
        EXPECT_NEAR(back.x, c.screen.x, EPS);
        EXPECT_NEAR(back.y, c.screen.y, EPS);
    }
}

TEST_F(CameraTest, round_trip_with_a_moved_zoomed_camera_and_other_windows) {
    const Vec2 windows[] = {{540, 960}, {1080, 1920}, {1920, 1080}, {777, 1333}};
    for (Vec2 window : windows) {
        engine::SetWindowSizeForLayout(static_cast<int>(window.x), static_cast<int>(window.y));
        Camera& cam = MakeCamera();
        cam.OrthographicSize(7.5f);
        cam.transform().LocalPosition({3, -2, -10});
        // The centre of the window is the camera's position; the top edge is half the view height up.
        const Vec3 centre = cam.ScreenToWorldPoint(window / 2);
        EXPECT_NEAR(centre.x, 3, EPS);
        EXPECT_NEAR(centre.y, -2, EPS);
        // The top edge lies at -2 + 7.5 = 5.5.
        EXPECT_NEAR(cam.ScreenToWorldPoint({window.x / 2, 0}).y, -2 + 7.5f, EPS);
        EXPECT_NEAR(cam.Aspect(), window.x / window.y, 1e-5f);
        // The last point lies outside each of these windows, so the conversions must carry on past
        // the edges without clamping.
        for (Vec2 p : {Vec2{0, 0}, Vec2{13, 700}, Vec2{window.x, window.y}, Vec2{-50, 2000}}) {
            const Vec2 back = cam.WorldToScreenPoint(cam.ScreenToWorldPoint(p));
            EXPECT_NEAR(back.x, p.x, 0.01f) << window.x << "x" << window.y;
            EXPECT_NEAR(back.y, p.y, 0.01f) << window.x << "x" << window.y;
        }
        // The camera is removed and a frame is run before the next window size, so the cameras do
        // not pile up in the world from one pass to the next.
        cam.gameObject().Destroy();
        World::Get().RunFrame(Time::FIXED_STEP, false);
    }
}

TEST_F(CameraTest, main_is_the_first_live_camera) {
    Camera& first = MakeCamera("first");
    Camera& second = MakeCamera("second");
    EXPECT_EQ(Camera::Main(), &first);
    first.gameObject().Destroy();
    // A frame runs between the destruction and the next question, so the test says nothing about
    // what Main() returns in between.
    World::Get().RunFrame(Time::FIXED_STEP, false);
    EXPECT_EQ(Camera::Main(), &second);
}

TEST_F(CameraTest, canvas_scale_factor_fits_the_reference_inside_the_window) {
    struct Case {
        int w, h;
        float scale;
        Vec2 canvas;  // the canvas size in reference units
    };
    // The scale is the smaller of width / 1080 and height / 1920, and the canvas is the window
    // divided by it. For 1920 x 1080 these are 1.778 and 0.5625; the smaller wins and gives 1920 /
    // 0.5625 = 3413.333 by 1920. For 2160 x 1920 they are 2 and 1, so height decides again.
    const Case cases[] = {
        {540, 960, 0.5f, {1080, 1920}},       // the reference shape, half size
        {1080, 1920, 1.f, {1080, 1920}},      // the reference itself
        {1920, 1080, 0.5625f, {3413.333f, 1920}},  // a wide window: height decides, the canvas widens
        {540, 1200, 0.5f, {1080, 2400}},      // a tall phone: width decides, the canvas heightens
        {2160, 1920, 1.f, {2160, 1920}},
    };
    for (const Case& c : cases) {
        engine::SetWindowSizeForLayout(c.w, c.h);
        EXPECT_NEAR(Canvas::ScaleFactor(), c.scale, 1e-5f) << c.w << "x" << c.h;
        EXPECT_NEAR(Canvas::CanvasSize().x, c.canvas.x, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(Canvas::CanvasSize().y, c.canvas.y, 0.01f) << c.w << "x" << c.h;
    }
}

TEST_F(CameraTest, canvas_covers_the_window_and_places_children_in_reference_units) {
    const Vec2 windows[] = {{540, 960}, {1920, 1080}};
    for (Vec2 window : windows) {
        engine::SetWindowSizeForLayout(static_cast<int>(window.x), static_cast<int>(window.y));
        auto& root = GameObject::Create("Canvas");
        root.AddComponent<Canvas>();
        auto& corner = GameObject::Create("corner", &root);
        // 100 reference units in from the top-right corner, 200 wide.
        corner.transform().Anchors({1, 1}, {1, 1}).Pivot({1, 1}).AnchoredPosition({-100, -100}).SizeDelta({200, 200});
        // A frame is run after the objects are built and before their corners are read, so the
        // canvas has been laid out for the current window size.
        World::Get().RunFrame(Time::FIXED_STEP, false);

        Vec2 c[4];
        root.transform().WorldCorners(c);
        // Corner 0 is the one at the origin and corner 2 the one opposite it; the root must span
        // the whole window in pixels.
        EXPECT_NEAR(c[0].x, 0, EPS);
        EXPECT_NEAR(c[0].y, 0, EPS);
        EXPECT_NEAR(c[2].x, window.x, EPS);
        EXPECT_NEAR(c[2].y, window.y, EPS);

        const float f = Canvas::ScaleFactor();
        corner.transform().WorldCorners(c);
        // At 540 x 960 the scale is 0.5, so the 100 units of inset become 50 pixels: the right
        // edge is at 490, the top at 910, and the width is 100. At 1920 x 1080 the scale is
        // 0.5625, with the right edge at 1863.75 and a width of 112.5.
        EXPECT_NEAR(c[2].x, window.x - 100 * f, EPS) << window.x;
        EXPECT_NEAR(c[2].y, window.y - 100 * f, EPS) << window.x;
        EXPECT_NEAR(c[2].x - c[0].x, 200 * f, EPS) << window.x;
        // Only the root is destroyed by hand before the next pass builds its own canvas.
        root.Destroy();
        World::Get().RunFrame(Time::FIXED_STEP, false);
    }
}

}  // namespace
