// The camera's glide: a move of no time, the spring's approach over a one-second move, and the spring
// step on its own.
#include <gtest/gtest.h>

#include <cmath>

#include "core/MovementController.h"
#include "platform/FrameLoop.h"
#include "platform/SceneGraph.h"
#include "platform/engine/World.h"

using models::MovementController;
using platform::Vec3;
using platform::engine::World;

namespace {

void Frames(int n) {
    for (int i = 0; i < n; ++i) World::Get().RunFrame(platform::Time::FIXED_STEP, false);
}

class MovementTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Get().Clear(false);
        Frames(1);
        auto& camera = platform::GameObject::Create("Main Camera");
        camera.transform().LocalPosition({2.8f, 5, -10});
        mover = &camera.AddComponent<MovementController>();
    }
    void TearDown() override { World::Get().Clear(false); }
    Vec3 Position() const { return mover->transform().Position(); }

    MovementController* mover = nullptr;
};

TEST_F(MovementTest, a_move_of_no_time_ends_at_once_where_it_stands) {
    for (float duration : {0.f, -1.f}) {
        int completed = 0;
        mover->Destination({2.8f, 15, -10}).Duration(duration).OnMoveComplete([&] { ++completed; });
        mover->Move();
        EXPECT_EQ(completed, 1) << duration;
        EXPECT_EQ(Position(), Vec3(2.8f, 5, -10)) << duration;
        Frames(5);
        EXPECT_EQ(completed, 1) << duration;
        EXPECT_FALSE(mover->Moving());
    }
    // A new controller has no time set: moving it ends at once too.
    int completed = 0;
    auto& fresh = platform::GameObject::Create("other").AddComponent<MovementController>();
    fresh.OnMoveComplete([&] { ++completed; }).Move();
    EXPECT_EQ(completed, 1);
}

TEST_F(MovementTest, a_one_second_glide_climbs_steadily_and_ends_a_hair_short) {
    const Vec3 target{2.8f, 15, -10};
    int completed = 0;
    mover->Destination(target).Duration(1).OnMoveComplete([&] { ++completed; });
    mover->Move();
    float last = Position().y;
    int frames = 0;
    while (completed == 0 && frames < 120) {
        Frames(1);
        ++frames;
        const float y = Position().y;
        EXPECT_GE(y, last) << "frame " << frames;
        EXPECT_LE(y, target.y) << "frame " << frames;
        last = y;
    }
    EXPECT_EQ(completed, 1);
    // Sixty steps of 1/60 s use the second up; the next step reports the end.
    EXPECT_GE(frames, 59);
    EXPECT_LE(frames, 61);
    EXPECT_LT((Position() - target).Length(), 0.01f);
    EXPECT_EQ(Position().x, target.x);
    EXPECT_EQ(Position().z, target.z);
    // The end is reported once.
    Frames(30);
    EXPECT_EQ(completed, 1);
}

TEST_F(MovementTest, halfway_through_the_glide_the_camera_is_most_of_the_way_there) {
    mover->Destination({2.8f, 15, -10}).Duration(1).Move();
    Frames(30);
    EXPECT_GT(Position().y, 5 + 10 * 0.4f);
    EXPECT_LT(Position().y, 15 - 2.f);
}

TEST_F(MovementTest, the_spring_step_stops_at_the_target_rather_than_pass_it) {
    // A fast approach that would overshoot is put on the target with no velocity left.
    Vec3 v{0, 400, 0};
    const Vec3 p = MovementController::SmoothDamp({0, 9.9f, 0}, {0, 10, 0}, v, 0.5f, 1.f / 60);
    EXPECT_EQ(p, Vec3(0, 10, 0));
    EXPECT_EQ(v, Vec3(0, 0, 0));

    // From rest the first step moves towards the target and builds up velocity in that direction.
    Vec3 rest{0, 0, 0};
    const Vec3 q = MovementController::SmoothDamp({0, 0, 0}, {0, 10, 0}, rest, 0.5f, 1.f / 60);
    EXPECT_GT(q.y, 0);
    EXPECT_LT(q.y, 1);
    EXPECT_GT(rest.y, 0);

    // A smoothing time of zero is clamped, not divided by: the step lands next to the target.
    Vec3 w{0, 0, 0};
    const Vec3 r = MovementController::SmoothDamp({0, 0, 0}, {0, 10, 0}, w, 0, 1.f / 60);
    EXPECT_TRUE(std::isfinite(r.y));
    EXPECT_NEAR(r.y, 10, 0.01f);
    EXPECT_LE(r.y, 10);
}

}  // namespace
