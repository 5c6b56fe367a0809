// Keyboard focus: reading order and directional moves over button layouts, and the focus at work on a
// canvas: shown by the first key, moved by Tab and the arrows, clicking with Enter, hidden by the
// pointer, waiting behind a popup and coming back when it closes, scrolling a list to its button.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/FrameLoop.h"
#include "platform/Input.h"
#include "platform/KeyFocus.h"
#include "platform/SceneLoading.h"
#include "platform/UI.h"
#include "platform/engine/FocusOrder.h"
#include "platform/engine/InputState.h"
#include "platform/engine/KeyFocusSystem.h"
#include "platform/engine/LayoutSystem.h"
#include "platform/engine/World.h"

namespace {

using namespace platform;
using engine::FocusDirection;
using engine::InputState;
using engine::World;

// A phone menu: a title button across the top, a row of three, a wide button below the middle one, and
// one low on the left (window pixels, y down).
const std::vector<Rect> MENU = {
    {100, 50, 340, 80},    // 0 title
    {380, 200, 100, 100},  // 1 row, right
    {40, 210, 100, 80},    // 2 row, left (a little lower, still the same row)
    {210, 200, 100, 100},  // 3 row, middle
    {160, 400, 200, 90},   // 4 wide, under the middle
    {20, 700, 120, 60},    // 5 low, left
};

TEST(FocusOrderTest, reading_order_goes_by_rows_then_left_to_right) {
    struct Case {
        const char* name;
        std::vector<Rect> rects;
        std::vector<std::size_t> order;
    };
    const Case cases[] = {
        {"the menu", MENU, {0, 2, 3, 1, 4, 5}},
        {"a column given bottom first", {{0, 300, 100, 50}, {0, 200, 100, 50}, {0, 100, 100, 50}}, {2, 1, 0}},
        {"a row given right to left", {{300, 0, 50, 50}, {200, 0, 50, 50}, {100, 0, 50, 50}}, {2, 1, 0}},
        // A tall button beside two stacked short ones reads first, then the short ones top to bottom.
        {"a tall one beside two short ones", {{150, 120, 100, 60}, {150, 0, 100, 60}, {0, 0, 100, 200}}, {2, 1, 0}},
        {"two rows of two", {{200, 100, 50, 50}, {0, 100, 50, 50}, {200, 0, 50, 50}, {0, 0, 50, 50}}, {3, 2, 1, 0}},
        {"one button", {{10, 10, 10, 10}}, {0}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::ReadingOrder(c.rects), c.order) << c.name;
}

TEST(FocusOrderTest, arrows_go_to_the_nearest_button_that_way) {
    struct Case {
        std::size_t from;
        FocusDirection direction;
        std::optional<std::size_t> to;
    };
    const Case cases[] = {
        {0, FocusDirection::Down, 3},           // the middle of the row lies under the title's middle
        {3, FocusDirection::Down, 4},           // straight below
        {2, FocusDirection::Down, 4},           // the wide button reaches under the left one's side
        {4, FocusDirection::Down, 5},
        {5, FocusDirection::Down, std::nullopt},
        {4, FocusDirection::Up, 3},
        {3, FocusDirection::Up, 0},
        {0, FocusDirection::Up, std::nullopt},
        {3, FocusDirection::Left, 2},
        {3, FocusDirection::Right, 1},
        {1, FocusDirection::Right, std::nullopt},
        {2, FocusDirection::Left, std::nullopt},
        {4, FocusDirection::Left, std::nullopt},  // nothing shares its row
        {1, FocusDirection::Down, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::Neighbour(MENU, c.from, c.direction), c.to)
            << "from " << c.from << " direction " << static_cast<int>(c.direction);
    EXPECT_EQ(engine::Neighbour(MENU, 99, FocusDirection::Down), std::nullopt);
}

void Frame() { World::Get().RunFrame(Time::FIXED_STEP, false); }

void Press(NavKey key) {
    InputState::Get().NavKeyDown(key);
    Frame();
}

std::string FocusedName() {
    const GameObject* o = KeyFocus::Focused();
    return o ? o->Name() : "(none)";
}

// The 540x960 window shows the 1080x1920 canvas at half size: canvas point (x, y) from the centre,
// y up, is window pixel (270 + x/2, 480 - y/2).
class KeyFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SetWindowSizeForLayout(540, 960);
        InputState::Get().Reset();
        engine::ResetKeyFocus();
        _canvas = &GameObject::Create("Canvas");
        _canvas->AddComponent<Canvas>();
        _canvas->transform().HasRect(true);
        Frame();
    }
    void TearDown() override {
        InputState::Get().Reset();
        engine::ResetKeyFocus();
        World::Get().Clear(false);
    }
    GameObject& MakeButton(const std::string& name, Vec2 at, GameObject* parent = nullptr, Vec2 size = {300, 120}) {
        auto& o = GameObject::Create(name, parent ? parent : _canvas);
        o.transform().AnchoredPosition(at).SizeDelta(size);
        o.AddComponent<Image>().RaycastTarget(true);
        o.AddComponent<Button>().AddListener([this, name] { ++_clicks[name]; });
        return o;
    }
    // A column of three with a pair below it.
    void MakeMenu() {
        MakeButton("play", {0, 400});
        MakeButton("scores", {0, 200});
        MakeButton("settings", {0, 0});
        MakeButton("left", {-200, -300});
        MakeButton("right", {200, -300});
        Frame();
    }

    GameObject* _canvas = nullptr;
    std::map<std::string, int> _clicks;
};

TEST_F(KeyFocusTest, the_first_key_shows_the_focus_and_later_keys_move_and_click) {
    MakeMenu();
    EXPECT_EQ(FocusedName(), "(none)") << "no focus shows before a key is used";
    Press(NavKey::Enter);
    EXPECT_EQ(FocusedName(), "play");
    EXPECT_TRUE(_clicks.empty()) << "the key that shows the focus clicks nothing";
    struct Step {
        NavKey key;
        const char* focus;
    };
    const Step steps[] = {
        {NavKey::Tab, "scores"},       {NavKey::Tab, "settings"},  {NavKey::Tab, "left"},
        {NavKey::Tab, "right"},        {NavKey::Tab, "play"},       // wraps round
        {NavKey::ShiftTab, "right"},   {NavKey::Up, "settings"},
        {NavKey::Down, "left"},  // both lie as near: the first in reading order wins
        {NavKey::Right, "right"},      {NavKey::Left, "left"},
        {NavKey::Left, "settings"},    // nothing beside: back in reading order
        {NavKey::Up, "scores"},        {NavKey::Up, "play"},        {NavKey::Up, "play"},  // nothing above
        {NavKey::Right, "scores"},     // nothing beside: on in reading order
    };
    for (const Step& s : steps) {
        Press(s.key);
        EXPECT_EQ(FocusedName(), s.focus) << "after key " << static_cast<int>(s.key);
    }
    EXPECT_TRUE(_clicks.empty());
    Press(NavKey::Enter);
    Press(NavKey::Space);
    Press(NavKey::PadA);
    EXPECT_EQ(_clicks["scores"], 3);
    EXPECT_EQ(_clicks.size(), 1u);
}

TEST_F(KeyFocusTest, a_pointer_press_hides_the_focus_and_a_key_shows_it_again_where_it_was) {
    MakeMenu();
    Press(NavKey::Tab);
    Press(NavKey::Tab);
    ASSERT_EQ(FocusedName(), "scores");
    InputState::Get().PointerDown({20, 20});
    Frame();
    InputState::Get().PointerUp({20, 20});
    Frame();
    EXPECT_EQ(FocusedName(), "(none)");
    Press(NavKey::Enter);
    EXPECT_EQ(FocusedName(), "scores");
    EXPECT_TRUE(_clicks.empty());
}

TEST_F(KeyFocusTest, buttons_that_cannot_be_tapped_take_no_focus) {
    MakeMenu();
    _canvas->FindChild("scores")->GetComponent<Button>()->Interactable(false);
    _canvas->FindChild("settings")->SetActive(false);
    auto& faded = GameObject::Create("faded", _canvas);
    faded.transform().HasRect(true);
    faded.transform().Fill();
    faded.AddComponent<CanvasGroup>().Alpha = 0;
    MakeButton("ghost", {0, -600}, &faded);
    Frame();
    Press(NavKey::Tab);
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        seen.push_back(FocusedName());
        Press(NavKey::Tab);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"play", "left", "right", "play"}));
}

TEST_F(KeyFocusTest, a_popup_takes_the_focus_and_gives_it_back_when_it_closes) {
    MakeMenu();
    Press(NavKey::Tab);
    Press(NavKey::Tab);
    ASSERT_EQ(FocusedName(), "scores");
    // A popup over everything: a full-screen shield with its two buttons.
    auto& popup = GameObject::Create("popup", _canvas);
    popup.transform().HasRect(true);
    popup.transform().Fill();
    popup.AddComponent<Image>().RaycastTarget(true);
    MakeButton("yes", {-200, 0}, &popup);
    MakeButton("no", {200, 0}, &popup);
    Frame();
    Frame();
    EXPECT_EQ(FocusedName(), "yes");
    Press(NavKey::Right);
    EXPECT_EQ(FocusedName(), "no");
    Press(NavKey::Down);
    EXPECT_EQ(FocusedName(), "no") << "the covered buttons below are out of reach";
    Press(NavKey::Enter);
    EXPECT_EQ(_clicks["no"], 1);
    popup.Destroy();
    Frame();
    Frame();
    EXPECT_EQ(FocusedName(), "scores");
}

TEST_F(KeyFocusTest, a_question_starts_on_the_answer_that_asks_to_be_first) {
    MakeMenu();
    Press(NavKey::Tab);
    auto& popup = GameObject::Create("popup", _canvas);
    popup.transform().HasRect(true);
    popup.transform().Fill();
    popup.AddComponent<Image>().RaycastTarget(true);
    MakeButton("yes", {-200, 0}, &popup);
    MakeButton("no", {200, 0}, &popup).GetComponent<Button>()->FocusFirst(true);
    Frame();
    Frame();
    EXPECT_EQ(FocusedName(), "no");
    Press(NavKey::Enter);
    Press(NavKey::Enter);
    EXPECT_EQ(_clicks["yes"], 0) << "Enter twice stays on the safe answer";
    EXPECT_EQ(_clicks["no"], 2);
}

TEST_F(KeyFocusTest, moving_through_a_list_scrolls_the_focused_button_into_view) {
    // A 400x400 view holding a column of eight 150-tall buttons: the last ones start hidden below.
    auto& view = GameObject::Create("list", _canvas);
    view.transform().SizeDelta({400, 400});
    view.AddComponent<Image>().RaycastTarget(true);
    auto& scroll = view.AddComponent<ScrollView>();
    auto& content = GameObject::Create("Content", &view);
    content.transform().Anchors({0, 1}, {0, 1}).Pivot({0, 1}).SizeDelta({400, 1200}).AnchoredPosition({0, 0});
    for (int i = 0; i < 8; ++i) {
        auto& b = MakeButton("item" + std::to_string(i), {0, 0}, &content, {380, 140});
        b.transform().Anchors({0, 1}, {0, 1}).Pivot({0, 1}).AnchoredPosition({10, -150.f * static_cast<float>(i) - 5});
    }
    Frame();
    const auto inView = [&](const std::string& name) {
        Vec2 item[4], port[4];
        content.FindChild(name)->transform().WorldCorners(item);
        view.transform().WorldCorners(port);
        return item[0].y >= port[0].y - 0.5f && item[1].y <= port[1].y + 0.5f;
    };
    Press(NavKey::Down);
    ASSERT_EQ(FocusedName(), "item0");
    for (int i = 1; i < 8; ++i) {
        Press(NavKey::Down);
        const std::string name = "item" + std::to_string(i);
        ASSERT_EQ(FocusedName(), name);
        EXPECT_TRUE(inView(name)) << name;
    }
    EXPECT_NEAR(scroll.NormalizedPosition(), 0, 0.01) << "the last item rests at the bottom";
    for (int i = 0; i < 7; ++i) Press(NavKey::Up);
    EXPECT_EQ(FocusedName(), "item0");
    EXPECT_TRUE(inView("item0"));
    EXPECT_NEAR(scroll.NormalizedPosition(), 1, 0.01);
}

TEST_F(KeyFocusTest, a_suspended_focus_shows_nothing_and_clicks_nothing) {
    MakeMenu();
    Press(NavKey::Tab);
    KeyFocus::Suspend(true);
    Press(NavKey::Enter);
    Press(NavKey::Tab);
    EXPECT_EQ(FocusedName(), "(none)");
    EXPECT_TRUE(_clicks.empty());
    KeyFocus::Suspend(false);
    Press(NavKey::Enter);
    EXPECT_EQ(FocusedName(), "play") << "the first key after a pause only shows the focus again";
    Press(NavKey::Enter);
    EXPECT_EQ(_clicks["play"], 1);
}

TEST_F(KeyFocusTest, another_scene_lifts_a_suspension_its_scene_forgot) {
    World::Get().Clear(false);
    const auto build = [this] {
        _canvas = &GameObject::Create("Canvas");
        _canvas->AddComponent<Canvas>();
        _canvas->transform().HasRect(true);
        MakeButton("only", {0, 0});
    };
    SceneManager::Register("KeyFocusPlay", build);
    SceneManager::Register("KeyFocusMenus", build);
    SceneManager::Load("KeyFocusPlay");
    Frame();
    Frame();
    KeyFocus::Suspend(true);
    Press(NavKey::Enter);
    EXPECT_EQ(FocusedName(), "(none)");
    EXPECT_TRUE(KeyFocus::Suspended());
    SceneManager::Load("KeyFocusMenus");
    Frame();
    Frame();
    EXPECT_FALSE(KeyFocus::Suspended());
    Press(NavKey::Enter);
    EXPECT_EQ(FocusedName(), "only");
    Press(NavKey::Enter);
    EXPECT_EQ(_clicks["only"], 1);
}

}  // namespace
