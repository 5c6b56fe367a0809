// Pointer presses: canvas buttons click on release over the button they went down on; world press
// areas hear the press before the frame's per-frame steps; canvas elements that take presses shield the
// world below them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Camera.h"
#include "platform/FrameLoop.h"
#include "platform/Input.h"
#include "platform/Rendering.h"
#include "platform/UI.h"
#include "platform/engine/InputState.h"
#include "platform/engine/LayoutSystem.h"
#include "platform/engine/World.h"

namespace {

using namespace platform;
using engine::InputState;
using engine::World;

// A pointer event handed to InputState reaches buttons and press areas while a frame runs, so
// Down, Move and Up below follow their event with this call. The step is a constant, which keeps
// the tests independent of real time.
void Frame() { World::Get().RunFrame(Time::FIXED_STEP, false); }

// The 540x960 window shows the 1080x1920 canvas at half size: canvas point (x, y) from the centre,
// y up, is window pixel (270 + x/2, 480 - y/2).
Vec2 PixelOfCanvas(Vec2 c) { return {270 + c.x * 0.5f, 480 - c.y * 0.5f}; }
// The same pixel is canvas point (0, 0) and, while the camera stands at the origin, world point
// (0, 0), so one press here can meet both a button and a press area.
const Vec2 WINDOW_CENTRE{270, 480};
// Canvas point (-500, 920), well away from the buttons that the tests place near the middle.
const Vec2 EMPTY_CORNER{20, 20};

// Logs presses and per-frame steps with the frame they came in.
class PressLog : public Behaviour {
public:
    // The log is held by reference, so no frame may run after the test's vector has gone out of
    // scope. TearDown keeps to this: it clears the world without running another frame.
    explicit PressLog(std::vector<std::string>& log) : _log(log) {}
    void OnPointerDown() override { _log.push_back("down " + std::to_string(Time::FrameCount())); }
    void Update() override { _log.push_back("update " + std::to_string(Time::FrameCount())); }

private:
    std::vector<std::string>& _log;
};

class PressTest : public ::testing::Test {
protected:
    // InputState and World are shared by the whole process, so input is reset before anything is
    // built, and the window size is set before the first frame lays out the canvas.
    void SetUp() override {
        engine::SetWindowSizeForLayout(540, 960);
        InputState::Get().Reset();
        GameObject::Create("Main Camera").AddComponent<Camera>().OrthographicSize(5);
        _canvas = &GameObject::Create("Canvas");
        _canvas->AddComponent<Canvas>();
        _canvas->transform().HasRect(true);
        Frame();  // fits the canvas to the window
    }
    // Drops a pointer that a test left held and empties the world, so neither carries over into
    // the next test. The _canvas pointer is stale from here until SetUp sets it again.
    void TearDown() override {
        InputState::Get().Reset();
        World::Get().Clear(false);
    }

    // A button at a canvas point, counting its clicks under its name.
    GameObject& MakeButton(const std::string& name, Vec2 at, Vec2 size = {200, 100}) {
        // The button is a child of the test canvas and is centred on its point: the default size
        // at (0, 0) covers canvas x -100 to 100 and y -50 to 50, which is 100x50 window pixels.
        auto& o = GameObject::Create(name, _canvas);
        o.transform().AnchoredPosition(at).SizeDelta(size);
        // The image is what the pointer hits; the Button component turns that hit into a click.
        // Without a raycast target the button hears nothing, as the table of unpressable buttons
        // shows.
        o.AddComponent<Image>().RaycastTarget(true);
        // The name is captured by value because the listener outlives this call. A name not yet in
        // the map starts from zero.
        o.AddComponent<Button>().AddListener([this, name] { ++_clicks[name]; });
        return o;
    }
    // A world object with a 1x1 press area at a world point.
    GameObject& MakeArea(const std::string& name, Vec2 at, std::vector<std::string>& log) {
        auto& o = GameObject::Create(name);
        o.transform().LocalPosition({at.x, at.y, 0});
        // PressArea decides where the object can be pressed, and the PressLog beside it hears the
        // press. Since PressLog also writes a line per update, tests look for an entry starting
        // with "down" and do not take a filled log as a press.
        o.AddComponent<PressArea>().Size({1, 1});
        o.AddComponent<PressLog>(log);
        return o;
    }
    static void Down(Vec2 p) {
        InputState::Get().PointerDown(p);
        Frame();
    }
    static void Move(Vec2 p) {
        InputState::Get().PointerMove(p);
        Frame();
    }
    static void Up(Vec2 p) {
        InputState::Get().PointerUp(p);
        Frame();
    }
    // Press and release fall in two separate frames, so a tap on an area logs "down" and "update"
    // for the first frame and a further "update" for the second.
    static void Tap(Vec2 p) {
        Down(p);
        Up(p);
    }

    GameObject* _canvas = nullptr;
    std::map<std::string, int> _clicks;
};

// ---- canvas buttons ----

TEST_F(PressTest, button_clicks_on_release_over_the_same_button_only) {
    // In window pixels a is (270, 480) and b is (270, 280). The buttons are 50 pixels high, so A
    // covers y 455 to 505 and B covers y 255 to 305, with a clear gap between them.
    const Vec2 a = PixelOfCanvas({0, 0}), b = PixelOfCanvas({0, 400});
    struct Case {
        const char* name;
        std::vector<Vec2> path;  // down at the first point, moved through the middle, up at the last
        int aClicks;
    };
    // A click needs the press and the release on the same button; what the pointer crosses in
    // between does not matter, as the path out to B and back shows.
    const Case cases[] = {
        {"down and up on A", {a, a}, 1},
        {"down on A, up on the edge of A", {a, PixelOfCanvas({99, 49})}, 1},
        {"down on A, up on empty canvas", {a, EMPTY_CORNER}, 0},
        {"down on empty canvas, up on A", {EMPTY_CORNER, a}, 0},
        {"down on A, up on B", {a, b}, 0},
        {"down on A, out to B and back, up on A", {a, b, a}, 1},
        {"down on B, up on A", {b, a}, 0},
    };
    for (const Case& c : cases) {
        MakeButton("A", {0, 0});
        MakeButton("B", {0, 400});
        // The counts belong to the fixture and would otherwise add up from case to case.
        _clicks.clear();
        Down(c.path.front());
        // Visits just the points between the first and the last: a path of two points makes no
        // move, and {a, b, a} makes one, to b.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) Move(c.path[i]);
        EXPECT_EQ(_clicks["A"], 0) << c.name << ": a button never clicks on the way down";
        Up(c.path.back());
        EXPECT_EQ(_clicks["A"], c.aClicks) << c.name;
        // B stays at zero in the whole table, since no path both starts and ends on it.
        EXPECT_EQ(_clicks["B"], 0) << c.name;
        // The next case builds a new pair at the same points, so the old pair is destroyed and a
        // frame is run first.
        for (GameObject* child : _canvas->Children()) child->Destroy();
        Frame();
    }
}

TEST_F(PressTest, buttons_that_cannot_be_pressed_do_not_click) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing; the
        // button to spoil is passed in.
        void (*spoil)(GameObject& button);
        bool beforeDown;  // spoilt before the press, or while the pointer is held
    };
    const Case cases[] = {
        {"not interactable", [](GameObject& o) { o.GetComponent<Button>()->Interactable(false); }, true},
        {"made not interactable while held", [](GameObject& o) { o.GetComponent<Button>()->Interactable(false); }, false},
        {"hidden", [](GameObject& o) { o.SetActive(false); }, true},
        {"hidden while held", [](GameObject& o) { o.SetActive(false); }, false},
        {"image not a raycast target", [](GameObject& o) { o.GetComponent<Image>()->RaycastTarget(false); }, true},
        {"image disabled", [](GameObject& o) { o.GetComponent<Image>()->Enabled(false); }, true},
    };
    for (const Case& c : cases) {
        GameObject& button = MakeButton("A", {0, 0});
        _clicks.clear();
        if (c.beforeDown) c.spoil(button);
        Down(WINDOW_CENTRE);
        // Here the press has already landed on a working button, so these cases show that the
        // button's state counts at the release as well. No frame runs between the change and the
        // release event.
        if (!c.beforeDown) c.spoil(button);
        Up(WINDOW_CENTRE);
        EXPECT_EQ(_clicks["A"], 0) << c.name;
        button.Destroy();
        Frame();
    }
}

TEST_F(PressTest, button_back_in_play_clicks_again) {
    GameObject& button = MakeButton("A", {0, 0});
    button.GetComponent<Button>()->Interactable(false);
    // This tap falls on a button that is not interactable and must leave nothing behind: of the
    // three taps just the last two count, which gives 2.
    Tap(WINDOW_CENTRE);
    button.GetComponent<Button>()->Interactable(true);
    Tap(WINDOW_CENTRE);
    Tap(WINDOW_CENTRE);
    EXPECT_EQ(_clicks["A"], 2);
}

TEST_F(PressTest, press_on_a_child_graphic_clicks_its_button) {
    GameObject& button = MakeButton("A", {0, 0}, {400, 200});
    auto& icon = GameObject::Create("icon", &button);
    // The icon covers canvas x -150 to -50 inside a button that covers -200 to 200. It has a
    // raycast image but no Button of its own, so a press on it has to find the button on its
    // parent.
    icon.transform().AnchoredPosition({-100, 0}).SizeDelta({100, 100});
    icon.AddComponent<Image>().RaycastTarget(true);
    auto& label = GameObject::Create("label", &button);
    // The label is the later sibling and lies over the icon as well, so the tap on the icon also
    // shows that a text not made a raycast target lets the press through.
    label.transform().Fill();
    label.AddComponent<Text>().Content("Press");
    Tap(PixelOfCanvas({-100, 0}));  // on the icon
    Tap(PixelOfCanvas({150, 0}));   // on the label, which takes no presses itself
    EXPECT_EQ(_clicks["A"], 2);
}

TEST_F(PressTest, topmost_button_takes_the_press) {
    MakeButton("under", {0, 0});
    MakeButton("over", {50, 0});  // later siblings draw on top
    // "under" covers x -100 to 100 and "over" covers -50 to 150. Point 60 lies in both and goes to
    // "over"; point -80 lies in "under" alone.
    Tap(PixelOfCanvas({60, 0}));
    Tap(PixelOfCanvas({-80, 0}));
    EXPECT_EQ(_clicks["over"], 1);
    EXPECT_EQ(_clicks["under"], 1);

    // Between canvases the sort order decides, not the creation order.
    auto& popup = GameObject::Create("Popup");
    auto& popupCanvas = popup.AddComponent<Canvas>().SortOrder(-1);
    popup.transform().HasRect(true);
    auto& shield = GameObject::Create("shield", &popup);
    shield.transform().Fill();
    shield.AddComponent<Image>().RaycastTarget(true);
    // Lays out the new canvas and its shield before they are pressed, as SetUp does for the main
    // canvas.
    Frame();
    Tap(PixelOfCanvas({60, 0}));
    EXPECT_EQ(_clicks["over"], 2) << "a later canvas with a lower sort order lies below";
    // The new order has to count for the very next press, as no separate frame is run for it.
    popupCanvas.SortOrder(10);
    Tap(PixelOfCanvas({60, 0}));
    EXPECT_EQ(_clicks["over"], 2) << "the popup's shield now covers the button";
}

TEST_F(PressTest, group_that_does_not_block_lets_presses_through) {
    MakeButton("A", {0, 0});
    // A faded-out overlay over the button, still shown.
    auto& overlay = GameObject::Create("overlay", _canvas);
    overlay.transform().Fill();
    // The group sits on the parent while the raycast image is on its child, so the setting has to
    // reach down to the elements below it. A new group blocks, which the first tap relies on.
    auto& group = overlay.AddComponent<CanvasGroup>();
    auto& cover = GameObject::Create("cover", &overlay);
    cover.transform().Fill();
    cover.AddComponent<Image>().RaycastTarget(true);
    Tap(WINDOW_CENTRE);
    EXPECT_EQ(_clicks["A"], 0) << "a blocking group shields the button";
    group.BlocksRaycasts = false;
    Tap(WINDOW_CENTRE);
    EXPECT_EQ(_clicks["A"], 1) << "a group that does not block lets the press reach the button";
}

// ---- world press areas ----

TEST_F(PressTest, press_area_hears_the_press_before_the_frames_update) {
    std::vector<std::string> log;
    MakeArea("cell", {0, 0}, log);
    // Runs the area's first frame and throws its entries away, so that the log below holds one
    // frame alone.
    Frame();
    log.clear();
    Down(WINDOW_CENTRE);
    // Read after Down has run its frame; the count still names that frame, so it matches the
    // numbers in the log.
    const std::string f = std::to_string(Time::FrameCount());
    // Comparing the whole log checks the order and also that the press was reported once.
    EXPECT_EQ(log, (std::vector<std::string>{"down " + f, "update " + f}));
    log.clear();
    // Holding and releasing are no new presses.
    Frame();
    Up(WINDOW_CENTRE);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // entry begins with "down".
    for (const std::string& e : log) EXPECT_EQ(e.rfind("down", 0), std::string::npos) << e;
}

TEST_F(PressTest, press_area_takes_only_presses_inside_its_bounds) {
    std::vector<std::string> log;
    // Camera of half-height 5 over 960 pixels: 96 pixels a unit. The area spans world x 1.5 to 2.5.
    MakeArea("cell", {2, 0}, log);
    struct Case {
        Vec2 pixel;
        bool pressed;
    };
    // The area covers pixels x 414 to 510 and y 432 to 528. So (462, 480) and (420, 520) are
    // inside, while x 410 is 4 pixels too far left and y 540 is 12 too low.
    const Case cases[] = {{{270 + 192, 480}, true}, {{270 + 150, 480 + 40}, true}, {{270 + 140, 480}, false},
                          {{270 + 192, 480 + 60}, false}, {WINDOW_CENTRE, false}};
    for (const Case& c : cases) {
        log.clear();
        Tap(c.pixel);
        // The log was cleared just before the tap and a press is logged ahead of the update, so
        // looking at the first entry is enough.
        const bool pressed = !log.empty() && log[0].rfind("down", 0) == 0;
        EXPECT_EQ(pressed, c.pressed) << c.pixel.x << "," << c.pixel.y;
    }
}

TEST_F(PressTest, press_area_follows_the_camera) {
    std::vector<std::string> log;
    // At y 10 the area is outside the first view, which reaches from -5 to 5. Once the camera is
    // moved there, the centre pixel shows world (0, 10).
    MakeArea("cell", {0, 10}, log);
    Camera::Main()->transform().LocalPosition({0, 10, 0});
    Tap(WINDOW_CENTRE);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0].rfind("down", 0), 0u);
}

TEST_F(PressTest, hidden_or_disabled_areas_take_no_press) {
    std::vector<std::string> log;
    GameObject& hidden = MakeArea("hidden", {0, 0}, log);
    hidden.SetActive(false);
    auto& parent = GameObject::Create("parent");
    GameObject& child = MakeArea("child", {0, 0}, log);
    child.SetParent(&parent);
    // The child stays active itself and is hidden through its parent alone.
    parent.SetActive(false);
    GameObject& disabled = MakeArea("disabled", {0, 0}, log);
    disabled.GetComponent<PressArea>()->Enabled(false);
    log.clear();
    Down(WINDOW_CENTRE);
    for (const std::string& e : log) EXPECT_EQ(e.rfind("down", 0), std::string::npos) << e;
    Up(WINDOW_CENTRE);
}

TEST_F(PressTest, area_drawn_on_top_takes_the_press) {
    std::vector<std::string> topLog, bottomLog;
    // The top area is created first, so creation order would pick the other one; the sprites'
    // sorting order has to decide. Separate logs tell which area was pressed.
    GameObject& top = MakeArea("top", {0, 0}, topLog);
    top.AddComponent<SpriteRenderer>().SortingOrder(5);
    GameObject& bottom = MakeArea("bottom", {0, 0}, bottomLog);  // created later, drawn below
    bottom.AddComponent<SpriteRenderer>().SortingOrder(1);
    Down(WINDOW_CENTRE);
    // Calling front() on an empty vector is undefined, so the test stops here if an area logged
    // nothing. The area that is not pressed still logs its update.
    ASSERT_FALSE(topLog.empty());
    ASSERT_FALSE(bottomLog.empty());
    EXPECT_EQ(topLog.front().rfind("down", 0), 0u);
    EXPECT_EQ(bottomLog.front().rfind("down", 0), std::string::npos) << "only one area takes a press";
    Up(WINDOW_CENTRE);
}

TEST_F(PressTest, canvas_element_that_takes_presses_shields_the_world) {
    struct Case {
        const char* name;
        bool raycastTarget;
        bool enabled;
        bool worldPressed;
    };
    // An image shields the world only when it is both a raycast target and enabled.
    const Case cases[] = {{"raycast image", true, true, false},
                          {"image that lets presses through", false, true, true},
                          {"disabled image", true, false, true}};
    for (const Case& c : cases) {
        std::vector<std::string> log;
        GameObject& area = MakeArea("cell", {0, 0}, log);
        auto& panel = GameObject::Create("panel", _canvas);
        // 300 canvas units are 150 window pixels, so the panel fully covers the area, which is 96
        // pixels wide.
        panel.transform().SizeDelta({300, 300});
        panel.AddComponent<Image>().RaycastTarget(c.raycastTarget).Enabled(c.enabled);
        Frame();
        log.clear();
        Tap(WINDOW_CENTRE);
        const bool pressed = !log.empty() && log[0].rfind("down", 0) == 0;
        EXPECT_EQ(pressed, c.worldPressed) << c.name;
        area.Destroy();
        panel.Destroy();
        Frame();
    }
}

TEST_F(PressTest, pointer_facts_last_one_frame) {
    InputState::Get().PointerDown({100, 200});
    // Input answers as soon as the event is given. "Went down", "went up" and the back key last
    // until the next frame has run, whereas held and position stay until another event changes
    // them.
    EXPECT_TRUE(Input::PointerWentDown());
    Frame();
    EXPECT_FALSE(Input::PointerWentDown());
    EXPECT_TRUE(Input::PointerHeld());
    InputState::Get().PointerMove({110, 210});
    EXPECT_EQ(Input::PointerPosition(), (Vec2{110, 210}));
    Frame();
    InputState::Get().PointerUp({120, 220});
    EXPECT_TRUE(Input::PointerWentUp());
    EXPECT_FALSE(Input::PointerHeld());
    InputState::Get().BackKey();
    EXPECT_TRUE(Input::BackKeyPressed());
    Frame();
    EXPECT_FALSE(Input::PointerWentUp());
    EXPECT_FALSE(Input::BackKeyPressed());
    EXPECT_EQ(Input::PointerPosition(), (Vec2{120, 220}));
}

}  // namespace
