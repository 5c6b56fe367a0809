#include <gtest/gtest.h>

#include <vector>

#include "platform/UI.h"
#include "platform/engine/Backends.h"
#include "platform/engine/LayoutSystem.h"
#include "platform/engine/World.h"

using platform::ChildAlignment;
using platform::GameObject;
using platform::GridLayoutGroup;
using platform::HorizontalLayoutGroup;
using platform::LayoutElement;
using platform::LayoutGroup;
using platform::Rect;
using platform::Vec2;
using platform::Vec3;
using platform::VerticalLayoutGroup;
namespace engine = platform::engine;

namespace {

constexpr float EPS = 1e-3f;

// Where a child's rectangle sits inside its parent's: distance from the parent's left and top edges.
struct Placed {
    float left, top, width, height;
};

Placed PlacedIn(const GameObject& child) {
    const Rect parent = child.Parent()->transform().LocalRect();
    const Vec3 at = child.transform().LocalPosition();
    const Rect own = child.transform().LocalRect();
    return {at.x + own.x - parent.x, parent.YMax() - (at.y + own.YMax()), own.w, own.h};
}

GameObject& RectObject(const char* name, GameObject* parent, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    GameObject& o = GameObject::Create(name, parent);
    o.transform().SizeDelta(size).Pivot(pivot);
    return o;
}

LayoutElement& Element(GameObject& o, float minW, float prefW, float flexW) {
    auto& le = o.AddComponent<LayoutElement>();
    le.MinWidth = minW;
    le.PreferredWidth = prefW;
    le.FlexibleWidth = flexW;
    return le;
}

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SetGraphics(nullptr);
        // An off-centre pivot, so any mix-up between the pivot and the rectangle's corner shows.
        root = &RectObject("group", nullptr, {300, 200}, {0.2f, 0.7f});
    }
    void TearDown() override {
        engine::World::Get().Clear(false);
        engine::PreferredSizeHook = nullptr;
        engine::SetWindowSizeForLayout(1080, 1920);
        engine::SetSafeArea({0, 0, 1, 1});
    }
    GameObject* root = nullptr;
};

// ---- Alignment, spacing and padding, children keeping their own sizes ----

struct TopLeft {
    float left, top;
};

struct AlignCase {
    LayoutGroup::Axis axis;
    ChildAlignment alignment;
    TopLeft first, second;
};

class LayoutAlignmentTest : public LayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(LayoutAlignmentTest, places_the_block_inside_the_padding) {
    const AlignCase& c = GetParam();
    LayoutGroup& g = c.axis == LayoutGroup::Axis::Vertical ? static_cast<LayoutGroup&>(root->AddComponent<VerticalLayoutGroup>())
                                                           : root->AddComponent<HorizontalLayoutGroup>();
    g.Spacing = 10;
    g.Pad = {5, 15, 7, 3};
    g.Alignment = c.alignment;
    g.ForceExpandWidth = g.ForceExpandHeight = false;
    GameObject& a = RectObject("a", root, {100, 40});
    // Stretched anchors must not leak into the placement: the child keeps its current 60x30.
    GameObject& b = RectObject("b", root, {-240, -170}, {0, 0});
    b.transform().Anchors({0, 0}, {1, 1});

    g.Rebuild();

    const Placed pa = PlacedIn(a), pb = PlacedIn(b);
    EXPECT_NEAR(pa.left, c.first.left, EPS);
    EXPECT_NEAR(pa.top, c.first.top, EPS);
    EXPECT_NEAR(pb.left, c.second.left, EPS);
    EXPECT_NEAR(pb.top, c.second.top, EPS);
    EXPECT_NEAR(pa.width, 100, EPS);
    EXPECT_NEAR(pb.height, 30, EPS);
    EXPECT_EQ(b.transform().Pivot(), (Vec2{0, 0}));
    EXPECT_EQ(b.transform().AnchorMin(), (Vec2{0, 1}));
    EXPECT_EQ(b.transform().AnchorMax(), (Vec2{0, 1}));
}

// Group 300x200, padding left 5 right 15 top 7 bottom 3, spacing 10, children 100x40 and 60x30.
constexpr auto V = LayoutGroup::Axis::Vertical;
constexpr auto H = LayoutGroup::Axis::Horizontal;
INSTANTIATE_TEST_SUITE_P(EveryAlignment, LayoutAlignmentTest, ::testing::Values(
    AlignCase{V, ChildAlignment::UpperLeft, {5, 7}, {5, 57}},
    AlignCase{V, ChildAlignment::UpperCenter, {95, 7}, {115, 57}},
    AlignCase{V, ChildAlignment::UpperRight, {185, 7}, {225, 57}},
    AlignCase{V, ChildAlignment::MiddleLeft, {5, 62}, {5, 112}},
    AlignCase{V, ChildAlignment::MiddleCenter, {95, 62}, {115, 112}},
    AlignCase{V, ChildAlignment::MiddleRight, {185, 62}, {225, 112}},
    AlignCase{V, ChildAlignment::LowerLeft, {5, 117}, {5, 167}},
    AlignCase{V, ChildAlignment::LowerCenter, {95, 117}, {115, 167}},
    AlignCase{V, ChildAlignment::LowerRight, {185, 117}, {225, 167}},
    AlignCase{H, ChildAlignment::UpperLeft, {5, 7}, {115, 7}},
    AlignCase{H, ChildAlignment::UpperCenter, {60, 7}, {170, 7}},
    AlignCase{H, ChildAlignment::UpperRight, {115, 7}, {225, 7}},
    AlignCase{H, ChildAlignment::MiddleLeft, {5, 82}, {115, 87}},
    AlignCase{H, ChildAlignment::MiddleCenter, {60, 82}, {170, 87}},
    AlignCase{H, ChildAlignment::MiddleRight, {115, 82}, {225, 87}},
    AlignCase{H, ChildAlignment::LowerLeft, {5, 157}, {115, 167}},
    AlignCase{H, ChildAlignment::LowerCenter, {60, 157}, {170, 167}},
    AlignCase{H, ChildAlignment::LowerRight, {115, 157}, {225, 167}}));

TEST_F(LayoutTest, force_expand_without_control_spreads_children_over_equal_shares) {
    auto& g = root->AddComponent<HorizontalLayoutGroup>();
    g.Spacing = 10;
    g.Pad = {5, 15, 7, 3};
    g.Alignment = ChildAlignment::MiddleCenter;
    GameObject& a = RectObject("a", root, {100, 40});
    GameObject& b = RectObject("b", root, {60, 30});
    g.Rebuild();
    // 110 spare units split over two slots of 155 and 115; each child centred in its slot, unresized.
    EXPECT_NEAR(PlacedIn(a).left, 5 + 27.5f, EPS);
    EXPECT_NEAR(PlacedIn(b).left, 5 + 155 + 10 + 27.5f, EPS);
    EXPECT_NEAR(PlacedIn(b).width, 60, EPS);
}

TEST_F(LayoutTest, reverse_arrangement_places_the_last_child_first) {
    auto& g = root->AddComponent<VerticalLayoutGroup>();
    g.ForceExpandHeight = false;
    g.ReverseArrangement = true;
    GameObject& a = RectObject("a", root, {10, 40});
    GameObject& b = RectObject("b", root, {10, 30});
    g.Rebuild();
    EXPECT_NEAR(PlacedIn(b).top, 0, EPS);
    EXPECT_NEAR(PlacedIn(a).top, 30, EPS);
}

// ---- Controlled sizes ----

struct FlexCase {
    bool forceExpand;
    float a, b, c;  // resulting widths
};

class LayoutFlexTest : public LayoutTest, public ::testing::WithParamInterface<FlexCase> {};

TEST_P(LayoutFlexTest, spare_room_goes_to_flexible_children_by_weight) {
    auto& g = root->AddComponent<HorizontalLayoutGroup>();
    g.ControlChildWidth = g.ControlChildHeight = true;
    g.ForceExpandWidth = GetParam().forceExpand;
    g.ForceExpandHeight = true;
    GameObject& a = RectObject("a", root, {1, 1});
    GameObject& b = RectObject("b", root, {1, 1});
    GameObject& c = RectObject("c", root, {1, 1});
    Element(a, -1, 50, 1);
    Element(b, -1, 50, 3);
    Element(c, 40, -1, -1);  // preferred falls back to the minimum
    g.Rebuild();
    EXPECT_NEAR(PlacedIn(a).width, GetParam().a, EPS);
    EXPECT_NEAR(PlacedIn(b).width, GetParam().b, EPS);
    EXPECT_NEAR(PlacedIn(c).width, GetParam().c, EPS);
    EXPECT_NEAR(PlacedIn(b).left, GetParam().a, EPS);
    EXPECT_NEAR(PlacedIn(c).left, GetParam().a + GetParam().b, EPS);
    EXPECT_NEAR(PlacedIn(c).height, 200, EPS);  // stretched across
}

// 300 wide, preferred 50 + 50 + 40: 160 spare.
INSTANTIATE_TEST_SUITE_P(Weights, LayoutFlexTest, ::testing::Values(
    FlexCase{false, 90, 170, 40},   // weights 1 and 3
    FlexCase{true, 82, 146, 72}));  // every child at least 1: weights 1, 3, 1

struct ShortCase {
    float width;
    float a, b;
};

class LayoutShortRoomTest : public LayoutTest, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(LayoutShortRoomTest, sizes_shrink_towards_their_minimums_and_no_further) {
    root->transform().SizeDelta({GetParam().width, 50});
    auto& g = root->AddComponent<HorizontalLayoutGroup>();
    g.ControlChildWidth = true;
    g.ForceExpandWidth = false;
    GameObject& a = RectObject("a", root, {1, 1});
    GameObject& b = RectObject("b", root, {1, 1});
    Element(a, 30, 80, -1);
    Element(b, 50, 100, -1);
    g.Rebuild();
    EXPECT_NEAR(PlacedIn(a).width, GetParam().a, EPS);
    EXPECT_NEAR(PlacedIn(b).width, GetParam().b, EPS);
    EXPECT_NEAR(PlacedIn(b).left, GetParam().a, EPS);
}

INSTANTIATE_TEST_SUITE_P(Widths, LayoutShortRoomTest, ::testing::Values(
    ShortCase{250, 80, 100},  // room to spare: preferred sizes
    ShortCase{180, 80, 100},  // exactly preferred
    ShortCase{100, 40, 60},   // a fifth of the way from minimum to preferred
    ShortCase{80, 30, 50},    // exactly the minimums
    ShortCase{50, 30, 50}));  // too little: minimums, overflowing

TEST_F(LayoutTest, a_text_without_its_own_sizes_asks_the_measuring_hook) {
    auto& g = root->AddComponent<HorizontalLayoutGroup>();
    g.ControlChildWidth = true;
    g.ForceExpandWidth = false;
    GameObject& label = RectObject("label", root, {1, 1});
    label.AddComponent<platform::Text>();
    GameObject& sized = RectObject("sized", root, {1, 1});
    sized.AddComponent<platform::Text>();
    Element(sized, -1, 70, -1);  // a layout element's own value wins over the text's
    engine::PreferredSizeHook = [](GameObject&, float) { return Vec2{123, 45}; };
    g.Rebuild();
    EXPECT_NEAR(PlacedIn(label).width, 123, EPS);
    EXPECT_NEAR(PlacedIn(sized).width, 70, EPS);
}

// ---- What takes part ----

TEST_F(LayoutTest, hidden_ignored_and_destroyed_children_take_no_room) {
    auto& g = root->AddComponent<VerticalLayoutGroup>();
    g.ForceExpandHeight = false;
    g.Spacing = 10;
    g.FitToContent = true;
    GameObject& a = RectObject("a", root, {10, 40});
    RectObject("hidden", root, {10, 30}).SetActive(false);
    GameObject& free = RectObject("free", root, {10, 25});
    free.AddComponent<LayoutElement>().IgnoreLayout = true;
    free.transform().AnchoredPosition({33, 44});
    RectObject("doomed", root, {10, 50}).Destroy();
    GameObject& d = RectObject("d", root, {10, 20});
    g.Rebuild();
    EXPECT_NEAR(PlacedIn(a).top, 0, EPS);
    EXPECT_NEAR(PlacedIn(d).top, 50, EPS);
    EXPECT_NEAR(root->transform().Size().y, 70, EPS);
    EXPECT_EQ(free.transform().AnchoredPosition(), (Vec2{33, 44}));
    EXPECT_EQ(free.transform().AnchorMin(), (Vec2{0.5f, 0.5f}));
    engine::World::Get().RunFrame(0, false);  // tears the destroyed child down
}

// ---- Fitting the group to its content ----

struct FitCase {
    Vec2 pivot;
    float startHeight;
};

class LayoutFitTest : public LayoutTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(LayoutFitTest, the_group_resizes_along_its_axis_around_its_pivot) {
    GameObject& parent = RectObject("parent", nullptr, {400, 400});
    GameObject& group = RectObject("fit", &parent, {250, GetParam().startHeight}, GetParam().pivot);
    group.transform().AnchoredPosition({12, -34});
    const Vec3 pivotBefore = group.transform().LocalPosition();
    auto& g = group.AddComponent<VerticalLayoutGroup>();
    g.FitToContent = true;
    g.Spacing = 10;
    g.Pad = {0, 0, 5, 5};
    RectObject("a", &group, {10, 40});
    RectObject("b", &group, {10, 30});
    g.Rebuild();
    EXPECT_NEAR(group.transform().Size().y, 90, EPS);  // 40 + 10 + 30 and 5 above and below
    EXPECT_NEAR(group.transform().Size().x, 250, EPS);
    EXPECT_NEAR(group.transform().LocalPosition().x, pivotBefore.x, EPS);
    EXPECT_NEAR(group.transform().LocalPosition().y, pivotBefore.y, EPS);
}

INSTANTIATE_TEST_SUITE_P(Pivots, LayoutFitTest, ::testing::Values(
    FitCase{{0.5f, 1}, 500},   // top pivot, shrinking: the top edge stays
    FitCase{{0.5f, 0.5f}, 20},  // centre pivot, growing both ways
    FitCase{{0, 0}, 20}));      // bottom pivot, growing upwards

TEST_F(LayoutTest, fitting_a_stretched_group_sets_its_real_height) {
    GameObject& parent = RectObject("parent", nullptr, {400, 400});
    GameObject& group = RectObject("fit", &parent, {0, 0});
    group.transform().Fill();  // as tall as the parent, through its anchors
    auto& g = group.AddComponent<HorizontalLayoutGroup>();
    g.FitToContent = true;
    RectObject("a", &group, {70, 10});
    RectObject("b", &group, {50, 10});
    g.Rebuild();
    EXPECT_NEAR(group.transform().Size().x, 120, EPS);
    EXPECT_NEAR(group.transform().Size().y, 400, EPS);
}

// ---- Grid layout ----

struct GridCase {
    int columns;
    float width;
    int expectColumns;
};

class GridLayoutTest : public LayoutTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridLayoutTest, cells_fill_rows_left_to_right_and_the_height_fits_every_row) {
    root->transform().SizeDelta({GetParam().width, 10});
    auto& g = root->AddComponent<GridLayoutGroup>();
    g.CellSize = {100, 50};
    g.CellSpacing = {10, 5};
    g.Pad = {7, 0, 3, 2};
    g.Columns = GetParam().columns;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(&RectObject("cell", root, {1, 1}, {0.3f, 0.6f}));
    g.Rebuild();
    const int cols = GetParam().expectColumns;
    for (int i = 0; i < 7; ++i) {
        const Placed p = PlacedIn(*cells[static_cast<std::size_t>(i)]);
        EXPECT_NEAR(p.left, 7.f + 110.f * static_cast<float>(i % cols), EPS) << "cell " << i;
        EXPECT_NEAR(p.top, 3.f + 55.f * static_cast<float>(i / cols), EPS) << "cell " << i;
        EXPECT_NEAR(p.width, 100, EPS);
        EXPECT_NEAR(p.height, 50, EPS);
    }
    const int rows = (7 + cols - 1) / cols;
    EXPECT_NEAR(root->transform().Size().y, 5.f + 50.f * static_cast<float>(rows) + 5.f * static_cast<float>(rows - 1), EPS);
}

INSTANTIATE_TEST_SUITE_P(Columns, GridLayoutTest, ::testing::Values(
    GridCase{3, 500, 3},   // fixed count, whatever the width
    GridCase{4, 100, 4},
    GridCase{0, 350, 3},   // as many as fit: (350 - 7 + 10) / 110
    GridCase{0, 100, 1},   // never fewer than one
    GridCase{0, 2000, 7})); // never more than the cells

TEST_F(LayoutTest, an_empty_grid_shrinks_to_its_padding) {
    auto& g = root->AddComponent<GridLayoutGroup>();
    g.Pad = {0, 0, 8, 4};
    RectObject("hidden", root, {1, 1}).SetActive(false);
    g.Rebuild();
    EXPECT_NEAR(root->transform().Size().y, 12, EPS);
}

// ---- Nested groups at once ----

// A world-space puzzle grid: a column of rows under a plain (non-rectangle) root, the column setting
// the rows' widths, each row centring its cells. The rows can only place their cells once the column
// has sized them, so one bottom-up pass is not enough.
TEST_F(LayoutTest, rebuild_now_gives_every_cell_its_final_world_position) {
    GameObject& world = GameObject::Create("Level");
    world.transform().LocalPosition({10, 20, 0});
    GameObject& grid = RectObject("grid", &world, {8, 6}, {0.5f, 0});
    auto& column = grid.AddComponent<VerticalLayoutGroup>();
    column.ControlChildWidth = true;
    column.ForceExpandWidth = true;
    column.ForceExpandHeight = false;
    const int cellsPerRow[3] = {1, 3, 1};  // end node, puzzle row, start node
    std::vector<std::vector<GameObject*>> cells(3);
    for (int r = 0; r < 3; ++r) {
        GameObject& row = RectObject("row", &grid, {1, 2});
        auto& h = row.AddComponent<HorizontalLayoutGroup>();
        h.Alignment = ChildAlignment::MiddleCenter;
        h.Spacing = 0.5f;
        h.ForceExpandWidth = h.ForceExpandHeight = false;
        for (int c = 0; c < cellsPerRow[r]; ++c) cells[static_cast<std::size_t>(r)].push_back(&RectObject("cell", &row, {1, 1}));
    }

    platform::RebuildLayoutsNow(grid);

    // The grid spans x 6..14 and y 20..26; rows of height 2 from the top, cells 1.5 apart, centred.
    EXPECT_NEAR(grid.Child(1).transform().Size().x, 8, EPS);
    const float rowCentreY[3] = {25, 23, 21};
    const float xs[3] = {8.5f, 10, 11.5f};
    for (int r = 0; r < 3; ++r) {
        for (std::size_t c = 0; c < cells[static_cast<std::size_t>(r)].size(); ++c) {
            const Vec3 p = cells[static_cast<std::size_t>(r)][c]->transform().Position();
            EXPECT_NEAR(p.x, cellsPerRow[r] == 1 ? 10.f : xs[c], EPS) << "row " << r << " cell " << c;
            EXPECT_NEAR(p.y, rowCentreY[r], EPS) << "row " << r << " cell " << c;
        }
    }
}

TEST_F(LayoutTest, a_nested_group_asks_for_the_size_of_its_children) {
    // An outer column that controls heights, holding a fitted row and a flexible filler.
    auto& outer = root->AddComponent<VerticalLayoutGroup>();
    outer.ControlChildWidth = outer.ControlChildHeight = true;
    outer.ForceExpandHeight = false;
    GameObject& row = RectObject("row", root, {1, 1});
    auto& inner = row.AddComponent<HorizontalLayoutGroup>();
    inner.Pad = {0, 0, 4, 6};
    inner.ForceExpandHeight = false;
    RectObject("tall", &row, {10, 50});
    RectObject("short", &row, {10, 20});
    GameObject& filler = RectObject("filler", root, {1, 1});
    filler.AddComponent<LayoutElement>().FlexibleHeight = 1;
    platform::RebuildLayoutsNow(*root);
    EXPECT_NEAR(PlacedIn(row).height, 60, EPS);  // tallest child plus padding
    EXPECT_NEAR(PlacedIn(filler).top, 60, EPS);
    EXPECT_NEAR(PlacedIn(filler).height, 140, EPS);
}

// ---- Canvas and safe area ----

TEST_F(LayoutTest, the_layout_step_fits_canvases_to_the_window_and_panels_to_the_safe_area) {
    engine::SetWindowSizeForLayout(540, 1200);  // narrower than the reference shape: width decides
    engine::SetSafeArea({0, 0.05f, 1, 0.9f});
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<platform::Canvas>();
    GameObject& full = RectObject("full", &canvas, {0, 0});
    full.transform().Fill();
    GameObject& safe = RectObject("safe", &canvas, {10, 10});
    safe.AddComponent<platform::SafeAreaPanel>();
    GameObject& hiddenSafe = RectObject("hiddenSafe", &canvas, {10, 10});
    hiddenSafe.AddComponent<platform::SafeAreaPanel>();
    hiddenSafe.SetActive(false);

    engine::RunLayoutStep(engine::World::Get());

    EXPECT_FLOAT_EQ(platform::Canvas::ScaleFactor(), 0.5f);
    EXPECT_EQ(platform::Canvas::CanvasSize(), (Vec2{1080, 2400}));
    Vec2 c[4];
    full.transform().WorldCorners(c);
    EXPECT_NEAR(c[0].x, 0, EPS);
    EXPECT_NEAR(c[0].y, 0, EPS);
    EXPECT_NEAR(c[2].x, 540, EPS);
    EXPECT_NEAR(c[2].y, 1200, EPS);
    safe.transform().WorldCorners(c);
    EXPECT_NEAR(c[0].y, 60, 0.01f);
    EXPECT_NEAR(c[2].y, 1140, 0.01f);
    EXPECT_NEAR(c[2].x, 540, 0.01f);
    EXPECT_EQ(hiddenSafe.transform().SizeDelta(), (Vec2{10, 10}));
}

// A phone's notch and home indicator, a landscape notch at the side, nothing, insets that meet,
// negative insets and no window at all.
TEST(SafeAreaFromInsetsTest, insets_in_window_units_become_fractions_with_y_up) {
    struct Case {
        const char* what;
        Vec2 window;
        engine::Insets insets;
        Rect expected;
    };
    const Case cases[] = {
        {"notch and home indicator", {390, 844}, {47, 0, 34, 0}, {0, 34.f / 844, 1, 763.f / 844}},
        {"landscape notch on the left", {844, 390}, {0, 0, 21, 47}, {47.f / 844, 21.f / 390, 797.f / 844, 369.f / 390}},
        {"no insets", {390, 844}, {}, {0, 0, 1, 1}},
        {"insets that meet", {100, 200}, {150, 0, 50, 0}, {0, 0.25f, 1, 0}},
        {"negative insets count as none", {100, 100}, {-5, -5, 10, -5}, {0, 0.1f, 1, 0.9f}},
        {"no window yet", {0, 0}, {10, 10, 10, 10}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rect a = engine::SafeAreaFromInsets(c.window, c.insets);
        EXPECT_NEAR(a.x, c.expected.x, 1e-6f);
        EXPECT_NEAR(a.y, c.expected.y, 1e-6f);
        EXPECT_NEAR(a.w, c.expected.w, 1e-6f);
        EXPECT_NEAR(a.h, c.expected.h, 1e-6f);
    }
}

TEST_F(LayoutTest, a_wide_window_lets_the_height_decide_the_scale) {
    engine::SetWindowSizeForLayout(2000, 960);
    EXPECT_FLOAT_EQ(platform::Canvas::ScaleFactor(), 0.5f);
    EXPECT_EQ(platform::Canvas::CanvasSize(), (Vec2{4000, 1920}));
}

// ---- Spreading a column over a tall screen ----

struct SpreadCase {
    float height;            // of the group
    ChildAlignment alignment;
    float firstTop, gap;     // where the first child lands, and the gaps between the three
};

class LayoutSpreadTest : public LayoutTest, public ::testing::WithParamInterface<SpreadCase> {};

// Three rigid children of 40 with gaps of 10 that may widen to 30: the gaps take the spare room first,
// the alignment places what is left.
TEST_P(LayoutSpreadTest, gaps_widen_up_to_their_limit_then_the_alignment_places_the_rest) {
    const SpreadCase c = GetParam();
    root->transform().SizeDelta({300, c.height});
    auto& column = root->AddComponent<VerticalLayoutGroup>();
    column.Spacing = 10;
    column.MaxSpacing = 30;
    column.Alignment = c.alignment;
    column.ForceExpandWidth = column.ForceExpandHeight = false;
    std::vector<GameObject*> children;
    for (const char* name : {"a", "b", "c"}) children.push_back(&RectObject(name, root, {50, 40}));
    platform::RebuildLayoutsNow(*root);
    EXPECT_NEAR(PlacedIn(*children[0]).top, c.firstTop, EPS);
    EXPECT_NEAR(PlacedIn(*children[1]).top - PlacedIn(*children[0]).top, 40 + c.gap, EPS);
    EXPECT_NEAR(PlacedIn(*children[2]).top - PlacedIn(*children[1]).top, 40 + c.gap, EPS);
}

INSTANTIATE_TEST_SUITE_P(Heights, LayoutSpreadTest, ::testing::Values(
    SpreadCase{140, ChildAlignment::UpperCenter, 0, 10},    // no spare room: the plain gaps
    SpreadCase{160, ChildAlignment::UpperCenter, 0, 20},    // spare room shared by the gaps
    SpreadCase{300, ChildAlignment::UpperCenter, 0, 30},    // gaps at their limit, the rest below
    SpreadCase{300, ChildAlignment::MiddleCenter, 60, 30},  // ... or either side
    SpreadCase{100, ChildAlignment::UpperCenter, 0, 10}));  // too little room: gaps never shrink

TEST_F(LayoutTest, a_stretching_child_takes_the_room_and_the_gaps_stay) {
    root->transform().SizeDelta({300, 300});
    auto& column = root->AddComponent<VerticalLayoutGroup>();
    column.Spacing = 10;
    column.MaxSpacing = 30;
    column.ControlChildHeight = true;
    column.ForceExpandHeight = false;
    GameObject& a = RectObject("a", root, {50, 40});
    LayoutElement& fixed = a.AddComponent<LayoutElement>();
    fixed.PreferredHeight = 40;
    GameObject& b = RectObject("b", root, {50, 40});
    LayoutElement& stretch = b.AddComponent<LayoutElement>();
    stretch.PreferredHeight = 40;
    stretch.FlexibleHeight = 1;
    platform::RebuildLayoutsNow(*root);
    EXPECT_NEAR(PlacedIn(b).top, 50, EPS);
    EXPECT_NEAR(PlacedIn(b).height, 250, EPS);
}

// ---- Screen columns ----

struct ColumnCase {
    int width, height;  // window pixels
    float left, width_;  // the column in window pixels
};

class ScreenColumnTest : public LayoutTest, public ::testing::WithParamInterface<ColumnCase> {};

// A column fills a portrait window and stands in the middle of a landscape one, no wider than 0.8 of
// its height; it keeps the safe area's height.
TEST_P(ScreenColumnTest, a_column_is_as_wide_as_its_room_up_to_its_aspect) {
    const ColumnCase c = GetParam();
    engine::SetWindowSizeForLayout(c.width, c.height);
    engine::SetSafeArea({0, 0.1f, 1, 0.8f});
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<platform::Canvas>();
    GameObject& column = RectObject("column", &canvas, {10, 10});
    column.AddComponent<platform::SafeAreaPanel>();
    column.AddComponent<platform::ScreenColumn>().MaxAspect = 0.8f;
    GameObject& child = RectObject("child", &column, {0, 0});
    child.transform().Fill();
    platform::FitToWindowNow(canvas);
    Vec2 corners[4];
    child.transform().WorldCorners(corners);
    EXPECT_NEAR(corners[0].x, c.left, 0.01f);
    EXPECT_NEAR(corners[2].x - corners[0].x, c.width_, 0.01f);
    EXPECT_NEAR(corners[0].y, 0.1f * static_cast<float>(c.height), 0.01f);
    EXPECT_NEAR(corners[2].y - corners[0].y, 0.8f * static_cast<float>(c.height), 0.01f);
    // The layout step keeps it so, frame after frame.
    engine::RunLayoutStep(engine::World::Get());
    engine::RunLayoutStep(engine::World::Get());
    child.transform().WorldCorners(corners);
    EXPECT_NEAR(corners[2].x - corners[0].x, c.width_, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenColumnTest, ::testing::Values(
    ColumnCase{540, 960, 0, 540},        // a phone: the whole width
    ColumnCase{1080, 2340, 0, 1080},     // a tall phone too
    ColumnCase{960, 540, 307.2f, 345.6f},  // landscape: 0.8 of the safe area's 432 pixels
    ColumnCase{1600, 900, 512, 576}));

}  // namespace
