// The layout step lays out again only what a change can move: these tests watch which texts it
// measures (through the measuring hook) and where things end up, after each kind of change.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/UI.h"
#include "platform/engine/Backends.h"
#include "platform/engine/LayoutSystem.h"
#include "platform/engine/World.h"

using platform::GameObject;
using platform::LayoutElement;
using platform::Text;
using platform::Vec2;
using platform::Vec3;
using platform::VerticalLayoutGroup;
namespace engine = platform::engine;

namespace {

constexpr float EPS = 1e-3f;
// A text asks for 20 units of height per character, so changing a text moves what follows it.
constexpr float UNITS_PER_CHARACTER = 20;

void Step() { engine::RunLayoutStep(engine::World::Get()); }
// A pass that moves things runs once more, to see that they settled.
void Settle() {
    Step();
    Step();
}

// The top edge of a child below its parent's top edge, and its height.
struct Slot {
    float top, height;
};

Slot SlotOf(const GameObject& child) {
    const auto parent = child.Parent()->transform().LocalRect();
    const Vec3 at = child.transform().LocalPosition();
    const auto own = child.transform().LocalRect();
    return {parent.YMax() - (at.y + own.YMax()), own.h};
}

// Two columns of texts side by side on a canvas; `right` ends with an element of fixed height.
class LayoutStepTest : public ::testing::Test {
public:
    void SetUp() override {
        engine::SetGraphics(nullptr);
        engine::SetFonts(nullptr);
        engine::SetWindowSizeForLayout(1080, 1920);
        engine::SetSafeArea({0, 0, 1, 1});
        engine::PreferredSizeHook = [this](GameObject& o, float) {
            measured.insert(o.Name());
            const auto* text = o.GetComponent<Text>();
            return Vec2{100, text ? UNITS_PER_CHARACTER * static_cast<float>(text->Content().size()) : 0};
        };
        canvas = &GameObject::Create("Canvas");
        canvas->AddComponent<platform::Canvas>();
        left = &Column("left", {0, 0});
        right = &Column("right", {0.5f, 0});
        a = &Label("a", *left, "aa");
        b = &Label("b", *left, "bbbb");
        c = &Label("c", *right, "c");
        d = &GameObject::Create("d", right);
        d->transform().SizeDelta({100, 10});
        d->AddComponent<LayoutElement>().PreferredHeight = 100;
        Settle();
        measured.clear();
    }
    void TearDown() override {
        engine::World::Get().Clear(false);
        engine::SetFonts(nullptr);
        engine::PreferredSizeHook = nullptr;
        engine::SetWindowSizeForLayout(1080, 1920);
        engine::SetSafeArea({0, 0, 1, 1});
    }

    GameObject& Column(const char* name, Vec2 anchorMin) {
        GameObject& o = GameObject::Create(name, canvas);
        o.transform().Anchors(anchorMin, {anchorMin.x + 0.5f, 1}).SizeDelta({0, 0});
        auto& group = o.AddComponent<VerticalLayoutGroup>();
        group.ControlChildWidth = group.ControlChildHeight = true;
        group.ForceExpandHeight = false;
        group.Spacing = 10;
        return o;
    }
    static GameObject& Label(const char* name, GameObject& parent, const char* content) {
        GameObject& o = GameObject::Create(name, &parent);
        o.transform().SizeDelta({10, 10});
        o.AddComponent<Text>().Content(content);
        return o;
    }

    std::set<std::string> measured;
    GameObject* canvas = nullptr;
    GameObject *left = nullptr, *right = nullptr;
    GameObject *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
};

struct ChangeCase {
    const char* what;
    std::function<void(LayoutStepTest&)> change;
    std::set<std::string> measured;  // the texts measured by the next step
    std::function<void(LayoutStepTest&)> check;
};

// Texts are measured through the hook here; the fonts only have to be others.
class NoFonts : public engine::FontBackend {
public:
    int MeasureRun(const std::string&, int, bool) override { return 0; }
    int LineHeight(int) override { return 0; }
    int Ascent(int) override { return 0; }
    bool HasGlyph(char32_t) override { return false; }
};
NoFonts otherFonts;

void PrintTo(const ChangeCase& k, std::ostream* os) { *os << k.what; }

class LayoutStepChangeTest : public LayoutStepTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(LayoutStepChangeTest, lays_out_again_what_the_change_moves_and_nothing_else) {
    const ChangeCase& k = GetParam();
    k.change(*this);
    Step();
    EXPECT_EQ(measured, k.measured) << k.what;
    k.check(*this);
    // The pass itself moved things, so it runs once more to be sure they settled; then never again.
    Step();
    k.check(*this);
    measured.clear();
    Step();
    EXPECT_TRUE(measured.empty()) << k.what << ": a settled layout is left alone";
}

void Unchanged(LayoutStepTest& t) {
    EXPECT_NEAR(SlotOf(*t.a).top, 0, EPS);
    EXPECT_NEAR(SlotOf(*t.b).top, 50, EPS);
    EXPECT_NEAR(SlotOf(*t.d).top, 30, EPS);
}

INSTANTIATE_TEST_SUITE_P(Changes, LayoutStepChangeTest, ::testing::Values(
    ChangeCase{"nothing", [](LayoutStepTest&) {}, {}, Unchanged},
    ChangeCase{"the same text set again", [](LayoutStepTest& f) { f.a->GetComponent<Text>()->Content("aa"); }, {},
               Unchanged},
    ChangeCase{"a text grows", [](LayoutStepTest& f) { f.a->GetComponent<Text>()->Content("aaaaa"); }, {"a", "b"},
               [](LayoutStepTest& f) { EXPECT_NEAR(SlotOf(*f.b).top, 110, EPS); }},
    ChangeCase{"a plain layout field is written",
               [](LayoutStepTest& f) { f.d->GetComponent<LayoutElement>()->PreferredHeight = 300; }, {"c"},
               [](LayoutStepTest& f) { EXPECT_NEAR(SlotOf(*f.d).height, 300, EPS); }},
    ChangeCase{"a group's spacing is written",
               [](LayoutStepTest& f) { f.left->GetComponent<VerticalLayoutGroup>()->Spacing = 30; }, {"a", "b"},
               [](LayoutStepTest& f) { EXPECT_NEAR(SlotOf(*f.b).top, 70, EPS); }},
    ChangeCase{"a laid-out child is moved by hand",
               [](LayoutStepTest& f) { f.b->transform().AnchoredPosition({5, -500}); }, {"a", "b"},
               [](LayoutStepTest& f) { EXPECT_NEAR(SlotOf(*f.b).top, 50, EPS); }},
    ChangeCase{"a child is hidden", [](LayoutStepTest& f) { f.a->SetActive(false); }, {"b"},
               [](LayoutStepTest& f) { EXPECT_NEAR(SlotOf(*f.b).top, 0, EPS); }},
    ChangeCase{"a child is destroyed", [](LayoutStepTest& f) { f.a->Destroy(); }, {"b"},
               [](LayoutStepTest& f) { EXPECT_NEAR(SlotOf(*f.b).top, 0, EPS); }},
    ChangeCase{"children swap places", [](LayoutStepTest& f) { f.b->SiblingIndex(0); }, {"a", "b"},
               [](LayoutStepTest& f) {
                   EXPECT_NEAR(SlotOf(*f.b).top, 0, EPS);
                   EXPECT_NEAR(SlotOf(*f.a).top, 90, EPS);
               }},
    ChangeCase{"a child moves to the other column", [](LayoutStepTest& f) { f.c->SetParent(f.left); },
               {"a", "b", "c"},
               [](LayoutStepTest& f) {
                   EXPECT_NEAR(SlotOf(*f.c).top, 140, EPS);  // under b: 40 + 10 + 80 + 10
                   EXPECT_NEAR(SlotOf(*f.d).top, 0, EPS);    // and the gap it left is closed
               }},
    ChangeCase{"a text is added", [](LayoutStepTest& f) { LayoutStepTest::Label("e", *f.right, "ee"); },
               {"c", "e"}, [](LayoutStepTest& f) { EXPECT_NEAR(SlotOf(*f.right->FindChild("e")).top, 140, EPS); }},
    ChangeCase{"the window is resized", [](LayoutStepTest&) { engine::SetWindowSizeForLayout(1080, 2400); },
               {"a", "b", "c"}, Unchanged},
    ChangeCase{"the safe area changes", [](LayoutStepTest&) { engine::SetSafeArea({0, 0.1f, 1, 0.8f}); },
               {"a", "b", "c"}, Unchanged},
    ChangeCase{"other fonts are installed", [](LayoutStepTest&) { engine::SetFonts(&otherFonts); },
               {"a", "b", "c"}, Unchanged}
), [](const ::testing::TestParamInfo<ChangeCase>& param) {
    std::string name = param.param.what;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST_F(LayoutStepTest, a_hidden_subtree_is_laid_out_when_it_is_shown_again) {
    left->SetActive(false);
    a->GetComponent<Text>()->Content("aaaaa");
    Step();
    EXPECT_EQ(measured, std::set<std::string>{}) << "nothing hidden is laid out";
    EXPECT_NEAR(SlotOf(*b).top, 50, EPS);
    left->SetActive(true);
    Step();
    EXPECT_EQ(measured, (std::set<std::string>{"a", "b"}));
    EXPECT_NEAR(SlotOf(*b).top, 110, EPS);
}

TEST_F(LayoutStepTest, a_window_resize_refits_the_canvas_and_every_stretched_column) {
    engine::SetWindowSizeForLayout(2160, 1920);  // twice as wide as the reference: the canvas widens
    Step();
    EXPECT_NEAR(canvas->transform().Size().x, 2160, EPS);
    EXPECT_NEAR(right->transform().Size().x, 1080, EPS);
    EXPECT_NEAR(d->transform().Size().x, 1080, EPS) << "the column's children take its new width";
}

// ---- Against a full pass ----
//
// Random trees of columns and rows, random changes, then the layout step; a full pass over the whole
// tree afterwards must find nothing to change.

struct Pose {
    Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Vec3 local;
    bool operator==(const Pose&) const = default;
};

void Record(GameObject& o, std::map<GameObject*, Pose>& out) {
    const auto& t = o.transform();
    out[&o] = {t.AnchorMin(), t.AnchorMax(), t.Pivot(), t.AnchoredPosition(), t.SizeDelta(), t.LocalPosition()};
    for (std::size_t i = 0; i < o.ChildCount(); ++i) Record(o.Child(i), out);
}

class RandomTree {
public:
    explicit RandomTree(unsigned seed) : _rng(seed) {
        _canvas = &GameObject::Create("Canvas");
        _canvas->AddComponent<platform::Canvas>();
        GameObject& panel = GameObject::Create("panel", _canvas);
        panel.transform().Fill();
        panel.AddComponent<platform::SafeAreaPanel>();
        _groups.push_back(&panel);
        for (int i = 0; i < 6; ++i) AddGroup();
        for (int i = 0; i < 20; ++i) AddLeaf();
    }

    GameObject& Canvas() const { return *_canvas; }

    void Change() {
        switch (Pick(9)) {
            case 0: if (auto* t = Leaf().GetComponent<Text>()) t->Content(std::string(1 + Pick(6), 'x')); break;
            case 1: if (auto* e = Leaf().GetComponent<LayoutElement>()) e->PreferredHeight = static_cast<float>(Pick(200)); break;
            case 2: Leaf().SetActive(Pick(3) != 0); break;
            case 3: Leaf().SetParent(_groups[Pick(_groups.size())]); break;
            case 4: Leaf().SiblingIndex(Pick(4)); break;
            case 5: if (auto* g = Group().GetComponent<platform::LayoutGroup>()) g->Spacing = static_cast<float>(Pick(30)); break;
            case 6: Group().transform().SizeDelta({static_cast<float>(Pick(400)), static_cast<float>(Pick(400))}); break;
            case 7: Leaf().transform().AnchoredPosition({static_cast<float>(Pick(50)), 0}); break;
            case 8: AddLeaf(); break;
        }
    }

private:
    std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(_rng); }
    GameObject& Leaf() { return *_leaves[Pick(_leaves.size())]; }
    GameObject& Group() { return *_groups[1 + Pick(_groups.size() - 1)]; }

    // Groups side by side, not nested: a nested group measured before its parent resizes it can take
    // many passes to settle, with or without the marks, which would hide what this test looks for.
    void AddGroup() {
        GameObject& o = GameObject::Create("group", _groups.front());
        o.transform().SizeDelta({300, 300});
        platform::LayoutGroup& g = Pick(2) ? static_cast<platform::LayoutGroup&>(o.AddComponent<VerticalLayoutGroup>())
                                           : o.AddComponent<platform::HorizontalLayoutGroup>();
        g.ControlChildWidth = Pick(2) != 0;
        g.ControlChildHeight = Pick(2) != 0;
        g.ForceExpandHeight = Pick(2) != 0;
        g.Pad = {5, 5, static_cast<float>(Pick(10)), 0};
        _groups.push_back(&o);
    }

    void AddLeaf() {
        GameObject& o = GameObject::Create("leaf", _groups[Pick(_groups.size())]);
        o.transform().SizeDelta({static_cast<float>(10 + Pick(90)), static_cast<float>(10 + Pick(90))});
        // Sizes a group controls come from the content or the element, never from the size the group
        // itself last gave: that feedback settles only over many passes, with or without the marks.
        if (Pick(2)) {
            o.AddComponent<Text>().Content("xx");
        } else {
            auto& element = o.AddComponent<LayoutElement>();
            element.PreferredWidth = static_cast<float>(Pick(150));
            element.PreferredHeight = static_cast<float>(Pick(150));
        }
        _leaves.push_back(&o);
    }

    std::mt19937 _rng;
    GameObject* _canvas = nullptr;
    std::vector<GameObject*> _groups, _leaves;
};

TEST_F(LayoutStepTest, after_random_changes_a_full_pass_finds_the_layout_already_done) {
    engine::World::Get().Clear(false);
    for (unsigned seed = 1; seed <= 40; ++seed) {
        RandomTree tree(seed);
        Step();
        for (int round = 0; round < 15; ++round) {
            const int changes = 1 + round % 3;
            for (int i = 0; i < changes; ++i) tree.Change();
            Settle();
            std::map<GameObject*, Pose> stepped, full;
            Record(tree.Canvas(), stepped);
            platform::FitToWindowNow(tree.Canvas());
            Record(tree.Canvas(), full);
            ASSERT_TRUE(stepped == full) << "seed " << seed << ", round " << round;
        }
        engine::World::Get().Clear(false);
    }
}

}  // namespace
