// The path's line: segments grown in a fixed time or drawn at once, the order of arrival actions when a
// new vertex cuts a growing segment short, which segments report LineDrawn, and erasing back to a
// vertex.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/templates/PuzzleTemplates.h"
#include "core/Line.h"
#include "core/LineDrawer.h"
#include "platform/FrameLoop.h"
#include "platform/Rendering.h"
#include "platform/SceneGraph.h"
#include "platform/engine/World.h"

#include "GameTest.h"

using platform::Vec2;
using platform::engine::World;

namespace {

using testsupport::Frames;

// Grows a path with AddVertex, moves the clock on by whole frames and checks where the segments
// end and in which order their callbacks ran. A vertex added with an action is grown over several
// frames, while one added without is drawn at once. Arrival actions and the LineDrawn listener
// write to one shared log, which makes their relative order visible. SetUp registers the templates
// before it instantiates the drawer, and sets the origin from which the first segment starts.
class LineDrawerTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        // A fatal failure inside the base SetUp only returns from that function; this wrapper
        // makes it stop here too, before the drawer is created.
        ASSERT_NO_FATAL_FAILURE(GameTest::SetUp());
        app::RegisterPuzzleTemplates();
        // A frame has passed, as it has whenever a press arrives: the clock's step is 1/60 s.
        Frames(1);
        drawer = platform::Templates::Instantiate("LineRenderer").GetComponent<models::LineDrawer>();
        drawer->Origin({0, 0});
        drawer->LineDrawn().Add([this] { log.push_back("LineDrawn"); });
    }

    // The segment count is read when the action runs, not when it is made, so the entry tells
    // whether the next segment already existed at that moment.
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what + " (segments: " + std::to_string(drawer->Count()) + ")"); };
    }

    models::LineDrawer* drawer = nullptr;
    std::vector<std::string> log;
};

TEST_F(LineDrawerTest, a_new_vertex_finishes_the_growing_segment_and_runs_its_action_first) {
    drawer->AddVertex({0, 1}, Note("first arrived"));
    // Three frames are well short of the twelve a segment takes, so the first one is still growing
    // when the next vertex arrives.
    Frames(3);
    ASSERT_TRUE(log.empty());
    drawer->AddVertex({1, 2}, Note("second arrived"));
    // The first segment's action ran before the second segment existed, and it jumped to its end.
    ASSERT_EQ(log, (std::vector<std::string>{"first arrived (segments: 1)"}));
    EXPECT_EQ(drawer->Lines()[0]->End(), Vec2(0, 1));
    EXPECT_EQ(drawer->Lines()[1]->Origin(), Vec2(0, 1));

    Frames(20);
    // LineDrawn appears once, for the second segment. The first was cut short, so it ran its
    // action without reporting.
    EXPECT_EQ(log, (std::vector<std::string>{"first arrived (segments: 1)", "second arrived (segments: 2)", "LineDrawn"}));
    EXPECT_EQ(drawer->Lines()[1]->End(), Vec2(1, 2));
}

TEST_F(LineDrawerTest, every_segment_takes_twelve_frames_whatever_its_length) {
    Vec2 from{0, 0};
    for (float length : {0.05f, 1.f, 7.5f, 40.f}) {
        // (0.6, 0.8) has length 1, so the new segment is exactly as long as the loop value says.
        const Vec2 to = from + Vec2{length * 0.6f, length * 0.8f};
        bool arrived = false;
        drawer->AddVertex(to, [&] { arrived = true; });
        // A step now and one a frame: the end is short of its destination for ten frames, reaches it
        // in the eleventh and counts as arrived in the twelfth.
        Frames(10);
        // A segment takes 0.2 s, or 12 steps of 1/60 s. One step on adding and ten frames make 11,
        // leaving a twelfth of the length, about 0.083 of it, which is more than the twentieth
        // asked for.
        EXPECT_GT((drawer->Lines().back()->End() - to).Length(), length / 20) << length;
        Frames(1);
        EXPECT_LT((drawer->Lines().back()->End() - to).Length(), 1e-4f) << length;
        EXPECT_FALSE(arrived) << length;
        Frames(1);
        EXPECT_TRUE(arrived) << length;
        EXPECT_FLOAT_EQ(drawer->Lines().back()->Speed(), length / 0.2f);
        from = to;
    }
}

TEST_F(LineDrawerTest, segments_drawn_at_once_or_finished_early_never_report_line_drawn) {
    drawer->AddVertex({0, 1});
    EXPECT_EQ(drawer->Lines()[0]->End(), Vec2(0, 1));
    drawer->AddVertex({0, 2}, Note("grown"));
    // Jumps the growing segment to its end and runs its action while there are two segments, hence
    // the count in the log.
    drawer->CompleteDrawing();
    drawer->AddVertex({0, 3});
    // Far more than a segment needs, so a late LineDrawn would have turned up by now.
    Frames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"grown (segments: 2)"}));
    EXPECT_EQ(drawer->Count(), 3);
    EXPECT_EQ(drawer->Vertices(), (std::vector<Vec2>{{0, 0}, {0, 1}, {0, 2}, {0, 3}}));
}

TEST_F(LineDrawerTest, erasing_cuts_the_chain_back_to_a_vertex) {
    for (int i = 1; i <= 4; ++i) drawer->AddVertex({0, static_cast<float>(i)});
    // A copy of the pointers, because EraseLines shortens the drawer's own list and the removed
    // segments are still examined below.
    const std::vector<Line*> before(drawer->Lines().begin(), drawer->Lines().end());
    ASSERT_EQ(before.size(), 4u);

    // The argument is the number of segments to keep, so passing the current count erases nothing.
    // Four segments have five vertices, as the origin counts too.
    drawer->EraseLines(drawer->Count());
    EXPECT_EQ(drawer->Count(), 4);
    EXPECT_EQ(drawer->Vertices().size(), 5u);

    // Keeps segments 0 and 1 with vertices 0 to 2, and destroys segments 2 and 3. The next vertex
    // must then continue from (0, 2).
    drawer->EraseLines(2);
    EXPECT_EQ(drawer->Count(), 2);
    EXPECT_EQ(drawer->Vertices(), (std::vector<Vec2>{{0, 0}, {0, 1}, {0, 2}}));
    EXPECT_TRUE(before[2]->gameObject().Destroyed());
    EXPECT_TRUE(before[3]->gameObject().Destroyed());
    EXPECT_FALSE(before[1]->gameObject().Destroyed());
    drawer->AddVertex({5, 5});
    EXPECT_EQ(drawer->Lines().back()->Origin(), Vec2(0, 2));

    drawer->EraseLines(0);
    EXPECT_EQ(drawer->Count(), 0);
    EXPECT_EQ(drawer->Vertices(), (std::vector<Vec2>{{0, 0}}));
    // Erased segments are marked as destroyed at once, but the child count is checked only after a
    // frame has let the destruction finish.
    Frames(1);
    EXPECT_EQ(drawer->gameObject().ChildCount(), 0u);
    drawer->EraseLines(0);  // nothing left to erase
    EXPECT_EQ(drawer->Vertices().size(), 1u);
}

TEST_F(LineDrawerTest, an_erased_segment_never_arrives) {
    drawer->AddVertex({0, 1}, Note("arrived"));
    Frames(5);
    // Erased after five of its twelve frames. Neither the arrival action nor LineDrawn may follow,
    // however long the clock runs on.
    drawer->EraseLines(0);
    Frames(20);
    EXPECT_TRUE(log.empty());
}

TEST_F(LineDrawerTest, the_origin_moves_the_first_segments_start) {
    drawer->AddVertex({0, 1});
    drawer->Origin({0, -10});
    EXPECT_EQ(drawer->Origin(), Vec2(0, -10));
    EXPECT_EQ(drawer->Lines()[0]->Origin(), Vec2(0, -10));
}

TEST_F(LineDrawerTest, new_segments_take_the_drawers_width_and_material) {
    drawer->AddVertex({0, 1});
    EXPECT_FLOAT_EQ(drawer->Lines()[0]->Renderer()->Width(), 0.08f);  // the template's
    // Width and material apply to segments added from here on; the first one keeps the "glow" it
    // was created with.
    drawer->LineWidth(0.3f).Material("default");
    drawer->AddVertex({0, 2});
    EXPECT_FLOAT_EQ(drawer->Lines()[1]->Renderer()->Width(), 0.3f);
    EXPECT_EQ(drawer->Lines()[1]->Renderer()->Material(), "default");
    EXPECT_EQ(drawer->Lines()[0]->Renderer()->Material(), "glow");
    EXPECT_EQ(drawer->Lines()[1]->Renderer()->SortingLayerName(), "Lines");
}

// The next puzzle's first line is added from a LineDrawn listener that then leaves.
TEST_F(LineDrawerTest, a_listener_may_add_a_vertex_and_unsubscribe_while_being_called) {
    // Declared ahead of the listener, which captures it by reference and needs the value that Add
    // returns in order to remove itself.
    interfaces::Notification::Id id = 0;
    int calls = 0;
    id = drawer->LineDrawn().Add([&] {
        ++calls;
        drawer->LineDrawn().Remove(id);
        drawer->AddVertex({2, 2}, Note("next"));
    });
    drawer->AddVertex({0, 1}, Note("end node"));
    // Enough for both segments, which take 12 frames each. LineDrawn is logged twice, yet calls
    // stays at 1 because the listener left during the first.
    Frames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(drawer->Count(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"end node (segments: 1)", "LineDrawn", "next (segments: 2)", "LineDrawn"}));
}

TEST_F(LineDrawerTest, a_lone_line_grows_clears_and_keeps_its_handle_until_cleared) {
    auto* line = platform::Templates::Instantiate("Line").GetComponent<Line>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Renderer()->CornerVertices(), Line::CORNER_VERTICES);
    int drawn = 0;
    line->LineDrawn().Add([&] { ++drawn; });
    line->AnimateLine({0, 0}, {0, 3});
    EXPECT_TRUE(line->IsDrawing());
    Frames(20);
    EXPECT_EQ(drawn, 1);
    // Still true after arrival: it tells that a line was started and not yet cleared, not that its
    // end is moving.
    EXPECT_TRUE(line->IsDrawing());
    line->ClearLine(0);
    EXPECT_FALSE(line->IsDrawing());
    EXPECT_EQ(line->Renderer()->PositionCount(), 0);

    line->AnimateLine({0, 0}, {0, 3});
    Frames(4);
    // Freezes the end wherever it has got to, and the count of drawn lines stays at 1 because a
    // stopped line does not report.
    line->StopDrawing();
    const Vec2 stoppedAt = line->End();
    Frames(20);
    EXPECT_EQ(line->End(), stoppedAt);
    EXPECT_GT(stoppedAt.y, 0);
    EXPECT_LT(stoppedAt.y, 3);
    EXPECT_EQ(drawn, 1);

    line->DrawLine({1, 1}, {2, 2});
    EXPECT_EQ(line->Renderer()->PositionCount(), 2);
    EXPECT_EQ(line->Origin(), Vec2(1, 1));
    EXPECT_EQ(line->End(), Vec2(2, 2));
}

}  // namespace
