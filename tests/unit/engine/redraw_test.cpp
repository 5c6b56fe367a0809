// A frame is drawn only when what it would draw differs from the frame on screen, and the window's
// loop waits for events only once the screen has stopped changing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Animation.h"
#include "platform/Behaviour.h"
#include "platform/Camera.h"
#include "platform/FrameLoop.h"
#include "platform/Tasks.h"
#include "platform/UI.h"
#include "platform/engine/Backends.h"
#include "platform/engine/FontBackend.h"
#include "platform/engine/IdleWait.h"
#include "platform/engine/InputState.h"
#include "platform/engine/LayoutSystem.h"
#include "platform/engine/RenderPass.h"
#include "platform/engine/TaskScheduler.h"
#include "platform/engine/World.h"

namespace {

using namespace platform;
using engine::IdleWait;
using engine::InputState;
using engine::RenderMode;
using engine::World;

// Every character is half the size wide.
class FakeFonts : public engine::FontBackend {
public:
    int MeasureRun(const std::string& utf8, int px, bool) override {
        return static_cast<int>(utf8.size()) * px / 2;
    }
    int LineHeight(int px) override { return px * 6 / 5; }
    int Ascent(int px) override { return px * 4 / 5; }
    bool HasGlyph(char32_t) override { return true; }
};

// Counts the frames drawn on it (each starts with a clear); a text run's texture is known by its text.
class CountingDevice : public engine::GraphicsDevice {
public:
    int clears = 0;
    int triangleCalls = 0;
    std::map<std::string, engine::TextureId> textIds;

    int Width() const override { return 540; }
    int Height() const override { return 960; }
    void Clear(Color) override { ++clears; }
    void DrawTriangles(engine::TextureId, const engine::Vertex*, int, const int*, int, BlendMode) override {
        ++triangleCalls;
    }
    void SetClip(std::optional<engine::PixelRect>) override {}
    engine::TextureId PictureTexture(const PictureData&, int, int) override { return 0; }
    engine::TextTexture RenderTextRun(const std::string& utf8, int px, bool) override {
        auto [it, added] = textIds.try_emplace(utf8, static_cast<engine::TextureId>(textIds.size() + 1));
        return {it->second, static_cast<int>(utf8.size()) * px / 2, px * 6 / 5};
    }
    using GraphicsDevice::GlowTexture;
    engine::TextureId GlowTexture() override { return 0; }
    void Present() override {}
    bool SaveScreenshot(const std::string&) override { return false; }
};

// Shows the whole seconds of game time, as a level's clock does.
class SecondsShown : public Behaviour {
public:
    const char* KindName() const override { return "SecondsShown"; }
    void Update() override {
        gameObject().GetComponent<Text>()->Content(std::to_string(static_cast<int>(std::floor(Time::Now()))));
    }
};

Task TintLater(Image& image, double seconds) {
    co_await WaitSeconds(seconds);
    image.Tint(Color(1, 0, 0, 1));
}

Task EveryFrame(int& steps) {
    for (;;) {
        ++steps;
        co_await NextFrame();
    }
}

// Centre of the canvas in window pixels (the canvas is the window here).
constexpr Vec2 BUTTON_AT{270, 480};

class RedrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SetWindowSizeForLayout(540, 960);
        engine::SetGraphics(&_device);
        engine::SetFonts(&_fonts);
        InputState::Get().Reset();
        // The clock test counts seconds from zero, whichever tests ran before it in this process.
        World::Get().ResetClock();
        GameObject::Create("Main Camera").AddComponent<Camera>().OrthographicSize(5);
        _canvas = &GameObject::Create("Canvas");
        _canvas->AddComponent<Canvas>();
        _canvas->transform().HasRect(true);
        _button = &GameObject::Create("Button", _canvas);
        _button->transform().AnchoredPosition({0, 0}).SizeDelta({200, 100});
        _image = &_button->AddComponent<Image>();
        _image->RaycastTarget(true);
        _button->AddComponent<Button>();
        _label = &GameObject::Create("Label", _canvas);
        _label->transform().AnchoredPosition({0, 300}).SizeDelta({400, 80});
        _label->AddComponent<Text>().Content("Hueshape").FontSize(40);
    }
    void TearDown() override {
        InputState::Get().Reset();
        World::Get().Clear(false);
        engine::SetGraphics(nullptr);
        engine::SetFonts(nullptr);
    }

    // Runs frames, drawing only what changed; returns the numbers (from 1) of those that drew.
    std::vector<int> Frames(int n, const std::function<void(int)>& before = {}) {
        std::vector<int> drawn;
        for (int i = 1; i <= n; ++i) {
            if (before) before(i);
            if (World::Get().RunFrame(Time::FIXED_STEP, RenderMode::IfChanged)) drawn.push_back(i);
        }
        return drawn;
    }

public:  // for the cases' steps
    CountingDevice _device;
    FakeFonts _fonts;
    GameObject* _canvas = nullptr;
    GameObject* _button = nullptr;
    Image* _image = nullptr;
    GameObject* _label = nullptr;
};

using Drawn = std::vector<int>;

TEST_F(RedrawTest, frames_with_nothing_changed_draw_nothing) {
    EXPECT_EQ(Frames(30), Drawn{1});
    EXPECT_EQ(_device.clears, 1);
    // The calls of the one frame drawn reached the device; the others cost no drawing at all.
    const int drawnCalls = _device.triangleCalls;
    EXPECT_GT(drawnCalls, 0);
    Frames(30);
    EXPECT_EQ(_device.triangleCalls, drawnCalls);
}

TEST_F(RedrawTest, each_change_draws_exactly_the_frames_it_changes) {
    struct Case {
        const char* name;
        int frames;
        std::function<void(RedrawTest&, int)> before;  // called before each frame with its number
        Drawn drawn;
    };
    const Case cases[] = {
        {"a tap shows the press and its release", 10,
         [](RedrawTest&, int f) {
             if (f == 3) InputState::Get().PointerDown(BUTTON_AT);
             if (f == 6) InputState::Get().PointerUp(BUTTON_AT);
         },
         {3, 6}},
        {"a press off every button changes nothing", 10,
         [](RedrawTest&, int f) {
             if (f == 3) InputState::Get().PointerDown({10, 10});
             if (f == 6) InputState::Get().PointerUp({10, 10});
         },
         {}},
        {"a task that tints after a tenth of a second", 20,
         [](RedrawTest& t, int f) {
             if (f == 1) StartTask(TintLater(*t._image, 0.1));
         },
         // Started before frame 1's clock moves: due once 0.1 s has passed, six frames on.
         {6}},
        {"an animation of five frames", 15,
         [](RedrawTest& t, int f) {
             if (f != 2) return;
             AnimationClip clip;
             clip.name = "fade";
             clip.curves.push_back({"", AnimProperty::Alpha, {{0, 1}, {5 * Time::FIXED_STEP, 0.5f, Easing::Linear}}});
             t._button->AddComponent<Animator>().AddClip(clip, "fade").SetTrigger("fade");
         },
         {2, 3, 4, 5, 6}},
        {"a moved label", 5,
         [](RedrawTest& t, int f) {
             if (f == 4) t._label->transform().AnchoredPosition({0, 310});
         },
         {4}},
        {"a scene of new objects", 5,
         [](RedrawTest& t, int f) {
             if (f == 2) GameObject::Create("Extra", t._canvas).AddComponent<Image>();
         },
         {2}},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Frames(2);  // the first screen is drawn and then stays
        EXPECT_EQ(Frames(c.frames, [&](int f) { c.before(*this, f); }), c.drawn) << c.name;
    }
}

TEST_F(RedrawTest, a_clock_on_screen_draws_once_a_second) {
    _label->AddComponent<SecondsShown>();
    // The text changes at 1 s and 2 s of game time (frames 60 and 120), and the first frame draws.
    EXPECT_EQ(Frames(150), (Drawn{1, 60, 120}));
}

TEST_F(RedrawTest, drawing_always_and_headless_frames_draw_every_frame) {
    Frames(2);
    const int before = _device.clears;
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(World::Get().RunFrame(Time::FIXED_STEP, RenderMode::Always));
    for (int i = 0; i < 5; ++i) World::Get().RunFrame(Time::FIXED_STEP, true);
    EXPECT_EQ(_device.clears, before + 10);
    // A frame drawn without a check is the one on screen: the next unchanged one is not drawn again.
    EXPECT_EQ(Frames(3), Drawn{});
}

TEST_F(RedrawTest, a_new_device_gets_the_whole_frame) {
    Frames(2);
    CountingDevice other;
    engine::SetGraphics(&other);
    EXPECT_EQ(Frames(3), Drawn{1});
    EXPECT_EQ(other.clears, 1);
    engine::SetGraphics(&_device);
}

// A device whose frame stays on it between frames, as a software renderer's does: it notes the clip of
// every call, so a test can tell a frame drawn whole (a clear, unclipped) from one drawn in part.
class KeepingDevice : public CountingDevice {
public:
    std::uint64_t disturbances = 0;
    std::vector<engine::PixelRect> clips;  // the clips set since the last clear

    bool KeepsFrame() const override { return true; }
    std::uint64_t FrameDisturbances() const override { return disturbances; }
    void Clear(Color c) override {
        CountingDevice::Clear(c);
        clips.clear();
    }
    void SetClip(std::optional<engine::PixelRect> clip) override {
        if (clip) clips.push_back(*clip);
    }
};

bool Inside(const std::vector<engine::PixelRect>& areas, Vec2 p) {
    for (const engine::PixelRect& r : areas)
        if (p.x >= static_cast<float>(r.x) && p.x < static_cast<float>(r.x + r.w) && p.y >= static_cast<float>(r.y) &&
            p.y < static_cast<float>(r.y + r.h))
            return true;
    return false;
}

TEST_F(RedrawTest, a_device_that_keeps_its_frame_is_drawn_again_where_the_frame_changed_unless_it_was_disturbed) {
    KeepingDevice keeping;
    engine::SetGraphics(&keeping);
    EXPECT_EQ(Frames(3), Drawn{1});
    EXPECT_EQ(keeping.clears, 1) << "the first frame is drawn whole";

    struct Case {
        const char* what;
        std::function<void(RedrawTest&, KeepingDevice&)> change;
        RenderMode mode;
        bool whole;
    };
    const Case cases[] = {
        {"the button's colour", [](RedrawTest& t, KeepingDevice&) { t._image->Tint(Color(1, 0, 0, 1)); },
         RenderMode::IfChanged, false},
        {"drawn whole when asked (an exposed window)", [](RedrawTest&, KeepingDevice&) {}, RenderMode::Whole, true},
        {"the button's colour after the frame was read back",
         [](RedrawTest& t, KeepingDevice& d) {
             ++d.disturbances;
             t._image->Tint(Color(0, 1, 0, 1));
         },
         RenderMode::IfChanged, true},
        {"the button's colour again", [](RedrawTest& t, KeepingDevice&) { t._image->Tint(Color(0, 0, 1, 1)); },
         RenderMode::Always, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int clears = keeping.clears;
        keeping.clips.clear();
        c.change(*this, keeping);
        EXPECT_TRUE(World::Get().RunFrame(Time::FIXED_STEP, c.mode));
        EXPECT_EQ(keeping.clears, clears + (c.whole ? 1 : 0));
        if (c.whole) continue;
        EXPECT_TRUE(Inside(keeping.clips, BUTTON_AT)) << "the button is drawn again";
        EXPECT_FALSE(Inside(keeping.clips, {270, 180})) << "the label is left as it is";
    }
    engine::SetGraphics(&_device);
}

TEST(IdleWaitTest, waits_only_after_quiet_frames_and_no_longer_than_due_tasks) {
    struct Case {
        const char* name;
        std::vector<bool> drew;  // the frames before, in order
        std::optional<double> nextTaskIn;
        double wait;
    };
    const double poll = IdleWait::POLL_SECONDS;
    const Case cases[] = {
        {"nothing run yet", {}, std::nullopt, 0},
        {"drawing", {true, true, true}, std::nullopt, 0},
        {"too few quiet frames", {true, false, false}, std::nullopt, 0},
        {"quiet", {true, false, false, false}, std::nullopt, poll},
        {"quiet, then a change", {false, false, false, true}, std::nullopt, 0},
        {"quiet, a task due soon", {false, false, false}, 0.03, 0.03},
        {"quiet, a task due later than the poll", {false, false, false}, 5.0, poll},
        {"quiet, a task stepping every frame", {false, false, false}, 0.0, 0},
    };
    for (const Case& c : cases) {
        IdleWait idle;
        for (bool d : c.drew) idle.FrameDone(d);
        EXPECT_DOUBLE_EQ(idle.WaitSeconds(c.nextTaskIn), c.wait) << c.name;
    }
}

TEST(TaskSchedulerIdleTest, next_due_counts_timed_and_every_frame_tasks_only) {
    World::Get().Clear(false);
    auto& tasks = World::Get().Tasks();
    const double now = World::Get().Now();
    EXPECT_FALSE(tasks.NextDueIn(now).has_value());
    auto& owner = GameObject::Create("Owner");
    StartTask([]() -> Task { co_await WaitSeconds(2); }(), &owner);
    StartTask([]() -> Task { co_await WaitSeconds(0.5); }(), &owner);
    StartTask([]() -> Task { co_await WaitUntil([] { return false; }); }(), &owner);
    ASSERT_TRUE(tasks.NextDueIn(now).has_value());
    EXPECT_NEAR(*tasks.NextDueIn(now), 0.5, 1e-9);
    EXPECT_NEAR(*tasks.NextDueIn(now + 0.2), 0.3, 1e-9);
    EXPECT_DOUBLE_EQ(*tasks.NextDueIn(now + 1), 0);
    int steps = 0;
    StartTask(EveryFrame(steps), &owner);
    EXPECT_DOUBLE_EQ(*tasks.NextDueIn(now), 0);
    World::Get().Clear(false);
    EXPECT_FALSE(tasks.NextDueIn(now).has_value());
}

}  // namespace
