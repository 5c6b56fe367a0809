#include <gtest/gtest.h>

#include <vector>

#include "platform/FrameLoop.h"
#include "platform/UI.h"
#include "platform/engine/Backends.h"
#include "platform/engine/InputState.h"
#include "platform/engine/LayoutSystem.h"
#include "platform/engine/ScrollSystem.h"
#include "platform/engine/World.h"

using platform::Button;
using platform::GameObject;
using platform::Image;
using platform::ScrollView;
using platform::Vec2;
namespace engine = platform::engine;

namespace {

constexpr float DT = 1.0f / 60;
// The view: 400 x 600 canvas units in the middle of a 1080 x 1920 window (scale 1), so it covers
// window pixels x 340..740, y 660..1260. Its content is 1500 tall, 900 of it hidden at first.
constexpr Vec2 CENTRE{540, 960};
constexpr float HIDDEN = 900;

class ScrollTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SetGraphics(nullptr);
        engine::SetWindowSizeForLayout(1080, 1920);
        engine::ResetScrollInput();
        canvas = &GameObject::Create("Canvas");
        canvas->AddComponent<platform::Canvas>();
        engine::FitCanvasToWindow(*canvas);
        view = &GameObject::Create("list", canvas);
        view->transform().SizeDelta({400, 600});
        scroll = &view->AddComponent<ScrollView>();
        content = &MakeContent(*view, {400, 1500});
    }
    void TearDown() override {
        engine::ResetScrollInput();
        engine::World::Get().Clear(false);
    }

    static GameObject& MakeContent(GameObject& parent, Vec2 size) {
        GameObject& c = GameObject::Create("Content", &parent);
        c.transform().Anchors({0, 1}, {0, 1}).Pivot({0, 1}).SizeDelta(size).AnchoredPosition({0, 0});
        return c;
    }
    float ContentY() const { return content->transform().AnchoredPosition().y; }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) engine::StepScrollViews(*canvas, DT);
    }
    // Presses at `from` and drags past the click threshold, so that the drag has begun at `from`
    // moved by (0, -20) pixels, before the caller's own moves.
    void BeginDrag(Vec2 from) {
        engine::ScrollPointerDown(from);
        engine::ScrollPointerMove(from + Vec2{0, -20});
    }
    // Drags up 20 pixels a frame for ten frames, stepping as the frame loop would, then lets go.
    // Returns where the content was released.
    float Flick() {
        Vec2 at = CENTRE + Vec2{0, 200};
        engine::ScrollPointerDown(at);
        for (int i = 0; i < 10; ++i) {
            at = at + Vec2{0, -20};
            engine::ScrollPointerMove(at);
            Step(1);
        }
        engine::ScrollPointerUp(at);
        return ContentY();
    }

    GameObject* canvas = nullptr;
    GameObject* view = nullptr;
    ScrollView* scroll = nullptr;
    GameObject* content = nullptr;
};

TEST_F(ScrollTest, the_content_follows_the_finger_once_the_drag_has_begun) {
    BeginDrag(CENTRE);
    EXPECT_FLOAT_EQ(ContentY(), 0);  // the threshold itself is not scrolled
    EXPECT_TRUE(scroll->Dragging);
    engine::ScrollPointerMove(CENTRE + Vec2{0, -120});  // 100 pixels up from where the drag began
    EXPECT_NEAR(ContentY(), 100, 1e-3f);
    EXPECT_FLOAT_EQ(content->transform().AnchoredPosition().x, 0);  // not a horizontal view
    engine::ScrollPointerMove(CENTRE + Vec2{0, -50});
    EXPECT_NEAR(ContentY(), 30, 1e-3f);
    engine::ScrollPointerUp(CENTRE + Vec2{0, -50});
    EXPECT_FALSE(scroll->Dragging);
}

TEST_F(ScrollTest, pulling_past_an_edge_meets_resistance_and_springs_back_on_release) {
    BeginDrag(CENTRE);
    engine::ScrollPointerMove(CENTRE + Vec2{0, 80});  // 100 pixels down: past the top
    const float pulled = ContentY();
    EXPECT_LT(pulled, -10);
    EXPECT_GT(pulled, -60);  // well under the finger's 100
    engine::ScrollPointerUp(CENTRE + Vec2{0, 80});
    for (int i = 0; i < 60; ++i) {
        Step(1);
        EXPECT_LE(ContentY(), 1e-3f) << "overshot the edge at frame " << i;
    }
    EXPECT_NEAR(ContentY(), 0, 0.5f);
    EXPECT_EQ(scroll->Velocity, (Vec2{0, 0}));
    EXPECT_NEAR(scroll->NormalizedPosition(), 1, 1e-3f);
}

TEST_F(ScrollTest, the_bottom_edge_holds_too) {
    scroll->NormalizedPosition(0);
    ASSERT_NEAR(ContentY(), HIDDEN, 1e-3f);
    BeginDrag(CENTRE);
    engine::ScrollPointerMove(CENTRE + Vec2{0, -320});  // 300 pixels further up
    EXPECT_GT(ContentY(), HIDDEN);
    EXPECT_LT(ContentY(), HIDDEN + 300);
    engine::ScrollPointerUp(CENTRE + Vec2{0, -320});
    Step(60);
    EXPECT_NEAR(ContentY(), HIDDEN, 0.5f);
}

TEST_F(ScrollTest, content_shorter_than_the_view_rests_at_its_top) {
    content->transform().SizeDelta({400, 300});
    BeginDrag(CENTRE);
    engine::ScrollPointerMove(CENTRE + Vec2{0, -220});
    EXPECT_GT(ContentY(), 0);
    engine::ScrollPointerUp(CENTRE + Vec2{0, -220});
    Step(60);
    EXPECT_NEAR(ContentY(), 0, 0.5f);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition(), 1);
}

TEST_F(ScrollTest, a_flick_coasts_on_and_slows_to_a_stop_inside_the_bounds) {
    const float released = Flick();
    EXPECT_GT(scroll->Velocity.y, 0);
    Step(1);
    const float oneFrameLater = ContentY();
    EXPECT_GT(oneFrameLater, released);
    Step(1);
    EXPECT_LT(ContentY() - oneFrameLater, oneFrameLater - released + 1e-3f);  // slowing
    Step(600);
    EXPECT_EQ(scroll->Velocity, (Vec2{0, 0}));
    EXPECT_GT(ContentY(), released);
    EXPECT_LE(ContentY(), HIDDEN + 0.5f);
}

TEST_F(ScrollTest, a_higher_deceleration_rate_coasts_further) {
    // The rate is how much of the speed is left after a second.
    scroll->DecelerationRate = 0.05f;
    float released = Flick();
    Step(120);
    const float shortCoast = ContentY() - released;

    content->transform().AnchoredPosition({0, 0});
    scroll->Velocity = {0, 0};
    scroll->DecelerationRate = 0.5f;
    released = Flick();
    Step(120);
    const float longCoast = ContentY() - released;
    EXPECT_GT(shortCoast, 0);
    EXPECT_GT(longCoast, shortCoast * 1.5f);
}

TEST_F(ScrollTest, touching_a_coasting_list_stops_it) {
    Flick();
    Step(2);
    engine::ScrollPointerDown(CENTRE);
    const float held = ContentY();
    Step(10);
    EXPECT_FLOAT_EQ(ContentY(), held);
}

// ---- When a press stops being a click ----

struct CancelCase {
    Vec2 move;
    bool cancels;
};

class ScrollCancelTest : public ScrollTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(ScrollCancelTest, only_moves_beyond_the_threshold_cancel_the_click) {
    engine::ScrollPointerDown(CENTRE);
    engine::ScrollPointerMove(CENTRE + GetParam().move);
    EXPECT_EQ(engine::ScrollDragCancelsClick(), GetParam().cancels);
    engine::ScrollPointerMove(CENTRE);  // coming back does not restore the click
    EXPECT_EQ(engine::ScrollDragCancelsClick(), GetParam().cancels);
    if (!GetParam().cancels) {
        EXPECT_FLOAT_EQ(ContentY(), 0);  // a wobbly tap scrolls nothing
    }
    engine::ScrollPointerUp(CENTRE);
    engine::ScrollPointerDown(CENTRE);  // a new press starts clean
    EXPECT_FALSE(engine::ScrollDragCancelsClick());
}

INSTANTIATE_TEST_SUITE_P(Moves, ScrollCancelTest, ::testing::Values(
    CancelCase{{0, 5}, false},
    CancelCase{{0, -12}, false},
    CancelCase{{0, 13}, true},
    CancelCase{{9, 9}, true},      // 12.7 pixels diagonally
    CancelCase{{40, 0}, true}));   // sideways on a vertical list still is no tap

TEST_F(ScrollTest, a_press_outside_every_scroll_view_never_cancels_a_click) {
    engine::ScrollPointerDown({100, 100});
    engine::ScrollPointerMove({100, 400});
    EXPECT_FALSE(engine::ScrollDragCancelsClick());
    EXPECT_FLOAT_EQ(ContentY(), 0);
}

TEST_F(ScrollTest, a_hidden_view_takes_no_drags) {
    view->SetActive(false);
    BeginDrag(CENTRE);
    engine::ScrollPointerMove(CENTRE + Vec2{0, -200});
    EXPECT_FALSE(engine::ScrollDragCancelsClick());
    EXPECT_FLOAT_EQ(ContentY(), 0);
}

// ---- Presses on a button in the list, through the frame loop ----

// One pointer event; `frameAfter` runs a frame once it is in, otherwise the next event comes in the same
// frame (a phone reports the last move and the lift together).
struct PointerStep {
    enum Kind { Down, Move, Up } kind;
    Vec2 at;
    bool frameAfter = true;
};

struct ClickCase {
    const char* name;
    std::vector<PointerStep> steps;
    int clicks;
    float scrolled;  // where the content ends: a drag scrolls by its way past the threshold
};

class ScrollClickTest : public ScrollTest {
protected:
    void SetUp() override {
        ScrollTest::SetUp();
        engine::InputState::Get().Reset();
        // The button covers the list's top 300 units: window rows 660..960 before any scrolling.
        GameObject& button = GameObject::Create("button", content);
        button.transform().Anchors({0, 1}, {0, 1}).Pivot({0, 1}).SizeDelta({400, 300});
        button.AddComponent<Image>().RaycastTarget(true);
        button.AddComponent<Button>().AddListener([this] { ++clicks; });
        scroll->DecelerationRate = 0;  // stops dead on release: the content rests where the drag left it
    }
    void TearDown() override {
        engine::InputState::Get().Reset();
        ScrollTest::TearDown();
    }
    static void Play(const std::vector<PointerStep>& steps) {
        engine::InputState& in = engine::InputState::Get();
        for (const PointerStep& s : steps) {
            if (s.kind == PointerStep::Down) in.PointerDown(s.at);
            if (s.kind == PointerStep::Move) in.PointerMove(s.at);
            if (s.kind == PointerStep::Up) in.PointerUp(s.at);
            if (s.frameAfter) engine::World::Get().RunFrame(platform::Time::FIXED_STEP, false);
        }
    }

    int clicks = 0;
};

// The finger goes down at (540, 800) and lifts over the button every time: where the button has
// followed it to, or, when the list has not moved, still inside the button's rows.
TEST_F(ScrollClickTest, a_press_that_scrolled_the_list_never_clicks_the_button_under_it) {
    const Vec2 at{540, 800};
    const ClickCase cases[] = {
        {"a tap", {{PointerStep::Down, at}, {PointerStep::Up, at}}, 1, 0},
        {"a wobble within the threshold",
         {{PointerStep::Down, at}, {PointerStep::Move, at + Vec2{6, -8}}, {PointerStep::Up, at + Vec2{6, -8}}}, 1, 0},
        {"a drag over several frames",
         {{PointerStep::Down, at},
          {PointerStep::Move, at + Vec2{0, -20}},
          {PointerStep::Move, at + Vec2{0, -60}},
          {PointerStep::Move, at + Vec2{0, -100}},
          {PointerStep::Up, at + Vec2{0, -100}}},
         0, 80},
        {"a drag whose last move comes with the lift",
         {{PointerStep::Down, at},
          {PointerStep::Move, at + Vec2{0, -20}},
          {PointerStep::Move, at + Vec2{0, -100}, false},
          {PointerStep::Up, at + Vec2{0, -100}}},
         0, 80},
        {"a quick swipe, moved and lifted in one frame",
         {{PointerStep::Down, at}, {PointerStep::Move, at + Vec2{0, -100}, false}, {PointerStep::Up, at + Vec2{0, -100}}},
         0, 0},
        {"a swipe lifted without a move of its own",
         {{PointerStep::Down, at}, {PointerStep::Up, at + Vec2{0, -100}}},
         0, 0},
    };
    for (const ClickCase& c : cases) {
        content->transform().AnchoredPosition({0, 0});
        scroll->Velocity = {0, 0};
        clicks = 0;
        Play(c.steps);
        EXPECT_EQ(clicks, c.clicks) << c.name;
        EXPECT_NEAR(ContentY(), c.scrolled, 0.5f) << c.name;
    }
}

// ---- Which view a press belongs to ----

TEST_F(ScrollTest, a_button_inside_the_list_still_drags_the_list) {
    GameObject& button = GameObject::Create("button", content);
    button.transform().Anchors({0, 1}, {0, 1}).Pivot({0, 1}).SizeDelta({400, 1500});
    button.AddComponent<Image>().RaycastTarget(true);
    BeginDrag(CENTRE);
    engine::ScrollPointerMove(CENTRE + Vec2{0, -120});
    EXPECT_NEAR(ContentY(), 100, 1e-3f);
}

TEST_F(ScrollTest, a_panel_drawn_over_the_list_shields_it) {
    GameObject& shield = GameObject::Create("popupShield", canvas);
    shield.transform().Fill();
    shield.AddComponent<Image>().RaycastTarget(true);
    BeginDrag(CENTRE);
    engine::ScrollPointerMove(CENTRE + Vec2{0, -120});
    EXPECT_FLOAT_EQ(ContentY(), 0);
    EXPECT_FALSE(engine::ScrollDragCancelsClick());
}

TEST_F(ScrollTest, the_innermost_view_under_the_pointer_takes_the_drag) {
    GameObject& strip = GameObject::Create("strip", content);
    strip.transform().Anchors({0, 1}, {0, 1}).Pivot({0, 1}).SizeDelta({400, 200}).AnchoredPosition({0, -200});
    auto& inner = strip.AddComponent<ScrollView>();
    inner.Vertical = false;
    inner.Horizontal = true;
    GameObject& innerContent = MakeContent(strip, {1200, 200});
    // The strip covers window rows 860..1060.
    engine::ScrollPointerDown(CENTRE);
    engine::ScrollPointerMove(CENTRE + Vec2{-20, 0});
    engine::ScrollPointerMove(CENTRE + Vec2{-120, 0});
    EXPECT_NEAR(innerContent.transform().AnchoredPosition().x, -100, 1e-3f);
    EXPECT_FLOAT_EQ(ContentY(), 0);
    EXPECT_FALSE(scroll->Dragging);
}

// ---- Position and wheel ----

TEST_F(ScrollTest, the_normalized_position_runs_from_top_to_bottom) {
    const float cases[][2] = {{1, 0}, {0, HIDDEN}, {0.5f, HIDDEN / 2}, {0.25f, HIDDEN * 0.75f}};
    for (const auto& c : cases) {
        scroll->NormalizedPosition(c[0]);
        EXPECT_NEAR(ContentY(), c[1], 1e-3f) << "position " << c[0];
        EXPECT_NEAR(scroll->NormalizedPosition(), c[0], 1e-4f);
    }
}

TEST_F(ScrollTest, the_wheel_scrolls_in_steps_and_stops_at_the_edges) {
    engine::ScrollWheel(CENTRE, -1);  // towards the player: further down the list
    EXPECT_NEAR(ContentY(), engine::WHEEL_STEP, 1e-3f);
    engine::ScrollWheel(CENTRE, 3);
    EXPECT_NEAR(ContentY(), 0, 1e-3f);
    engine::ScrollWheel(CENTRE, -100);
    EXPECT_NEAR(ContentY(), HIDDEN, 1e-3f);
    engine::ScrollWheel({50, 50}, 1);  // not over the list
    EXPECT_NEAR(ContentY(), HIDDEN, 1e-3f);
}

TEST_F(ScrollTest, a_view_that_goes_away_mid_drag_is_let_go) {
    BeginDrag(CENTRE);
    engine::World::Get().Clear(false);
    engine::ScrollPointerMove(CENTRE + Vec2{0, -200});
    engine::ScrollPointerUp(CENTRE + Vec2{0, -200});
    EXPECT_TRUE(engine::ScrollDragCancelsClick());  // the press was a drag all the same
}

}  // namespace
