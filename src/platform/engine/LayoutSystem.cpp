// Layout groups, the grid layout, canvas sizing and safe-area panels.
//
// A group places its children in two steps per axis: first it asks every child for its minimum,
// preferred and flexible size (a nested group answers from its own children, so a column of rows can
// be sized in one go), then it hands out the room it has: between minimum and preferred when room is
// short, the spare room to flexible children when there is more. Children are anchored to the group's
// upper-left corner and placed by their anchored position, keeping their pivot.
#include "platform/engine/LayoutSystem.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

#include "platform/UI.h"
#include "platform/engine/Backends.h"
#include "platform/engine/ScrollSystem.h"
#include "platform/engine/World.h"

namespace platform::engine {

PreferredSizeFn PreferredSizeHook;

namespace {

constexpr int X = 0, Y = 1;
constexpr Vec2 UPPER_LEFT{0, 1};

Vec2 fallbackWindow{Canvas::REFERENCE_SIZE.x, Canvas::REFERENCE_SIZE.y};
Rect safeArea{0, 0, 1, 1};

float At(Vec2 v, int axis) { return axis == X ? v.x : v.y; }
void Put(Vec2& v, int axis, float value) { (axis == X ? v.x : v.y) = value; }

// Unity-order clamp: the lower bound wins when the bounds cross, which std::clamp leaves undefined.
float ClampLowWins(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

struct AxisSizes {
    float min = 0, preferred = 0, flexible = 0;
};

bool TakesPart(const GameObject& child) {
    if (!child.ActiveSelf() || child.Destroyed()) return false;
    const auto* le = child.GetComponent<LayoutElement>();
    return !(le && le->IgnoreLayout);
}

std::vector<GameObject*> LayoutChildren(const GameObject& group, bool reversed = false) {
    std::vector<GameObject*> out;
    for (std::size_t i = 0; i < group.ChildCount(); ++i)
        if (GameObject& c = group.Child(i); TakesPart(c)) out.push_back(&c);
    if (reversed) std::reverse(out.begin(), out.end());
    return out;
}

float CurrentSize(const GameObject& o, int axis) { return At(o.transform().Size(), axis); }

float PaddingSum(const Padding& p, int axis) { return axis == X ? p.left + p.right : p.top + p.bottom; }
float PaddingStart(const Padding& p, int axis) { return axis == X ? p.left : p.top; }

float AlignmentOn(ChildAlignment a, int axis) {
    const int i = static_cast<int>(a);
    return axis == X ? static_cast<float>(i % 3) * 0.5f : static_cast<float>(i / 3) * 0.5f;
}

int MainAxis(const LayoutGroup& g) { return g.Direction() == LayoutGroup::Axis::Horizontal ? X : Y; }
bool Controls(const LayoutGroup& g, int axis) { return axis == X ? g.ControlChildWidth : g.ControlChildHeight; }
bool Expands(const LayoutGroup& g, int axis) { return axis == X ? g.ForceExpandWidth : g.ForceExpandHeight; }

AxisSizes ElementSizes(GameObject& child, int axis);

// What a group needs along an axis: padding plus its children, summed along its direction and the
// largest across it.
AxisSizes GroupTotals(const LayoutGroup& g, int axis);
AxisSizes GridTotals(const GridLayoutGroup& g, int axis);

// The sizes a group works with for one child: its layout element's when the group controls that
// size, its current size otherwise.
AxisSizes ChildSizes(const LayoutGroup& g, GameObject& child, int axis) {
    AxisSizes s;
    if (Controls(g, axis)) {
        s = ElementSizes(child, axis);
    } else {
        s.min = s.preferred = CurrentSize(child, axis);
    }
    if (Expands(g, axis)) s.flexible = std::max(s.flexible, 1.f);
    return s;
}

AxisSizes GroupTotals(const LayoutGroup& g, int axis) {
    const float pad = PaddingSum(g.Pad, axis);
    const bool along = axis == MainAxis(g);
    AxisSizes t{pad, pad, 0};
    const auto children = LayoutChildren(g.gameObject());
    for (GameObject* c : children) {
        const AxisSizes s = ChildSizes(g, *c, axis);
        if (along) {
            t.min += s.min + g.Spacing;
            t.preferred += s.preferred + g.Spacing;
            t.flexible += s.flexible;
        } else {
            t.min = std::max(t.min, s.min + pad);
            t.preferred = std::max(t.preferred, s.preferred + pad);
            t.flexible = std::max(t.flexible, s.flexible);
        }
    }
    if (along && !children.empty()) {
        t.min -= g.Spacing;
        t.preferred -= g.Spacing;
    }
    t.preferred = std::max(t.preferred, t.min);
    return t;
}

int GridColumns(const GridLayoutGroup& g, std::size_t count) {
    if (g.Columns > 0) return g.Columns;
    // No fixed count: as many columns as fit the width.
    const float width = CurrentSize(g.gameObject(), X) - PaddingSum(g.Pad, X);
    const float step = g.CellSize.x + g.CellSpacing.x;
    const int fit = step > 0 ? static_cast<int>(std::floor((width + g.CellSpacing.x + 0.001f) / step)) : 1;
    return std::max(1, std::min(fit, static_cast<int>(std::max<std::size_t>(count, 1))));
}

float GridExtent(const GridLayoutGroup& g, int axis, int cells) {
    const float cell = At(g.CellSize, axis), gap = At(g.CellSpacing, axis);
    const float inner = cells > 0 ? static_cast<float>(cells) * (cell + gap) - gap : 0;
    return PaddingSum(g.Pad, axis) + inner;
}

AxisSizes GridTotals(const GridLayoutGroup& g, int axis) {
    const std::size_t n = LayoutChildren(g.gameObject()).size();
    const int cols = GridColumns(g, n);
    const int rows = static_cast<int>((n + static_cast<std::size_t>(cols) - 1) / static_cast<std::size_t>(cols));
    const float size = GridExtent(g, axis, axis == X ? std::min<int>(cols, static_cast<int>(n)) : rows);
    return {size, size, 0};
}

// A child's own answer: its layout element first, then what its content asks (a nested group, or a
// text through the measuring hook), then its current size.
AxisSizes ElementSizes(GameObject& child, int axis) {
    AxisSizes content;
    bool hasContent = true;
    if (auto* g = child.GetComponent<LayoutGroup>()) {
        content = GroupTotals(*g, axis);
    } else if (auto* grid = child.GetComponent<GridLayoutGroup>()) {
        content = GridTotals(*grid, axis);
    } else if (child.GetComponent<Text>() && PreferredSizeHook) {
        const float maxWidth = axis == X ? std::numeric_limits<float>::infinity() : CurrentSize(child, X);
        content.preferred = At(PreferredSizeHook(child, maxWidth), axis);
    } else {
        hasContent = false;
    }
    const auto* le = child.GetComponent<LayoutElement>();
    const float leMin = le ? (axis == X ? le->MinWidth : le->MinHeight) : -1;
    const float lePref = le ? (axis == X ? le->PreferredWidth : le->PreferredHeight) : -1;
    const float leFlex = le ? (axis == X ? le->FlexibleWidth : le->FlexibleHeight) : -1;
    AxisSizes s;
    s.min = leMin >= 0 ? leMin : content.min;
    if (lePref >= 0) s.preferred = lePref;
    else if (hasContent) s.preferred = content.preferred;
    else s.preferred = leMin >= 0 ? leMin : CurrentSize(child, axis);
    s.preferred = std::max(s.preferred, s.min);
    s.flexible = leFlex >= 0 ? leFlex : content.flexible;
    return s;
}

// Anchors a rect child to the group's upper-left corner without changing its size, so that its
// anchored position is measured from that corner.
void AnchorUpperLeft(GameObject& child) {
    Transform& t = child.transform();
    if (!t.HasRect() || (t.AnchorMin() == UPPER_LEFT && t.AnchorMax() == UPPER_LEFT)) return;
    const Vec2 size = t.Size();
    t.Anchors(UPPER_LEFT, UPPER_LEFT);
    t.SizeDelta(size);
}

// Puts a child's rectangle at `pos` from the group's leading edge (left, or top going down), with the
// given size, or its own size when size < 0. A child without a rectangle is a point at its slot's centre.
void PlaceChild(const GameObject& group, GameObject& child, int axis, float pos, float size = -1) {
    Transform& t = child.transform();
    if (!t.HasRect()) {
        const Rect r = group.transform().LocalRect();
        const float s = std::max(size, 0.f);
        Vec3 p = t.LocalPosition();
        if (axis == X) p.x = r.x + pos + s * 0.5f;
        else p.y = r.YMax() - pos - s * 0.5f;
        t.LocalPosition(p);
        return;
    }
    Vec2 sd = t.SizeDelta();
    if (size >= 0) Put(sd, axis, size);
    t.SizeDelta(sd);
    const float s = At(sd, axis);
    Vec2 ap = t.AnchoredPosition();
    if (axis == X) ap.x = pos + s * t.Pivot().x;
    else ap.y = -pos - s * (1 - t.Pivot().y);
    t.AnchoredPosition(ap);
}

// Resizes a rectangle along one axis around its pivot: the anchored position (the pivot) stays put.
void ResizeKeepingPivot(Transform& t, int axis, float size) {
    Vec2 sd = t.SizeDelta();
    Put(sd, axis, At(sd, axis) + size - At(t.Size(), axis));
    t.SizeDelta(sd);
}

float StartOffset(const LayoutGroup& g, int axis, float requiredWithoutPadding) {
    const float required = requiredWithoutPadding + PaddingSum(g.Pad, axis);
    const float surplus = CurrentSize(g.gameObject(), axis) - required;
    return PaddingStart(g.Pad, axis) + surplus * AlignmentOn(g.Alignment, axis);
}

// The gap between children: Spacing, widened towards MaxSpacing when rigid children leave room.
float SpreadSpacing(const LayoutGroup& g, std::size_t count, float surplus, float flexible) {
    if (count < 2 || surplus <= 0 || flexible != 0 || g.MaxSpacing <= g.Spacing) return g.Spacing;
    const float gaps = static_cast<float>(count - 1);
    return g.Spacing + std::min(surplus / gaps, g.MaxSpacing - g.Spacing);
}

void PlaceAlong(const LayoutGroup& g, const std::vector<GameObject*>& children, int axis) {
    const AxisSizes total = GroupTotals(g, axis);
    const float size = CurrentSize(g.gameObject(), axis);
    float pos = PaddingStart(g.Pad, axis);
    float perFlexible = 0;
    const float surplus = size - total.preferred;
    const float spacing = SpreadSpacing(g, children.size(), surplus, total.flexible);
    if (surplus > 0) {
        const float widened = (spacing - g.Spacing) * static_cast<float>(children.empty() ? 0 : children.size() - 1);
        if (total.flexible == 0) pos = StartOffset(g, axis, total.preferred + widened - PaddingSum(g.Pad, axis));
        else if (total.flexible > 0) perFlexible = surplus / total.flexible;
    }
    float minToPreferred = 0;
    if (total.min != total.preferred)
        minToPreferred = std::clamp((size - total.min) / (total.preferred - total.min), 0.f, 1.f);
    const float align = AlignmentOn(g.Alignment, axis);
    for (GameObject* c : children) {
        const AxisSizes s = ChildSizes(g, *c, axis);
        const float childSize = s.min + (s.preferred - s.min) * minToPreferred + s.flexible * perFlexible;
        if (Controls(g, axis)) PlaceChild(g.gameObject(), *c, axis, pos, childSize);
        else PlaceChild(g.gameObject(), *c, axis, pos + (childSize - CurrentSize(*c, axis)) * align);
        pos += childSize + spacing;
    }
}

void PlaceAcross(const LayoutGroup& g, const std::vector<GameObject*>& children, int axis) {
    const float size = CurrentSize(g.gameObject(), axis);
    const float inner = size - PaddingSum(g.Pad, axis);
    const float align = AlignmentOn(g.Alignment, axis);
    for (GameObject* c : children) {
        const AxisSizes s = ChildSizes(g, *c, axis);
        const float required = ClampLowWins(inner, s.min, s.flexible > 0 ? size : s.preferred);
        const float start = StartOffset(g, axis, required);
        if (Controls(g, axis)) PlaceChild(g.gameObject(), *c, axis, start, required);
        else PlaceChild(g.gameObject(), *c, axis, start + (required - CurrentSize(*c, axis)) * align);
    }
}

// ---- Rebuilding a subtree ----

struct Built {
    GameObject* group;
    Vec2 size;  // right after the group laid itself out
};

void RebuildGroupsOf(GameObject& o) {
    for (auto* g : o.Parts<LayoutGroup>()) g->Rebuild();
    for (auto* g : o.Parts<GridLayoutGroup>()) g->Rebuild();
}

bool LaidOut(const GameObject& child) { return child.ActiveSelf() && !child.Destroyed(); }

void RebuildInnermostFirst(GameObject& o, std::vector<Built>& built) {
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        if (GameObject& c = o.Child(i); LaidOut(c)) RebuildInnermostFirst(c, built);
    RebuildGroupsOf(o);
    if (o.ArrangesChildren()) built.push_back({&o, o.transform().Size()});
}

void RebuildOutermostFirst(GameObject& o) {
    RebuildGroupsOf(o);
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        if (GameObject& c = o.Child(i); LaidOut(c)) RebuildOutermostFirst(c);
}

void ApplySafeAreas(GameObject& o) {
    if (!o.ActiveSelf() || o.Destroyed()) return;
    if (o.GetComponent<SafeAreaPanel>()) {
        const Rect a = Canvas::SafeArea();
        Transform& t = o.transform();
        t.Anchors({a.x, a.y}, {a.XMax(), a.YMax()});
        t.AnchoredPosition({0, 0});
        t.SizeDelta({0, 0});
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i) ApplySafeAreas(o.Child(i));
}

// After the safe areas, which reset the panels they fit: a column keeps its anchors' room and gives up
// the width beyond its aspect, equally on both sides.
void ApplyScreenColumns(GameObject& o) {
    if (!o.ActiveSelf() || o.Destroyed()) return;
    if (const auto* column = o.GetComponent<ScreenColumn>(); column && o.Parent()) {
        Transform& t = o.transform();
        const float room = (t.AnchorMax().x - t.AnchorMin().x) * o.Parent()->transform().Size().x;
        const float width = std::min(room, column->MaxAspect * t.Size().y);
        t.Pivot({0.5f, t.Pivot().y});
        t.SizeDelta({width - room, t.SizeDelta().y});
        t.AnchoredPosition({0, t.AnchoredPosition().y});
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i) ApplyScreenColumns(o.Child(i));
}

void FitScreens(GameObject& root) {
    ApplySafeAreas(root);
    ApplyScreenColumns(root);
}

// ---- Laying out only what changed ----
//
// Objects mark themselves when something the layout reads changes (GameObject::LayoutChanged): the
// mark lands on the top of the subtree that the change can move, and every object above it notes
// that a mark lies below. The layout step walks down those notes and lays out each marked subtree
// whole, exactly as a full pass would. A subtree with no mark is left as its last pass left it: that
// pass changed nothing (the writes it makes mark again wherever they change a value), so another
// would change nothing either. A subtree that takes several passes to settle gets them, one a frame,
// as it did when the whole tree was laid out every frame.

// Parts whose plain fields feed the layout, compared once a frame. A part leaves a null in its slot
// as it goes, swept out at the next step.
std::vector<LayoutSettingsPart*>& WatchedSettings() {
    static auto* watched = new std::vector<LayoutSettingsPart*>;  // outlives parts freed at exit
    return *watched;
}

void NoticeSettingsChanges() {
    auto& watched = WatchedSettings();
    watched.erase(std::remove(watched.begin(), watched.end(), nullptr), watched.end());
    for (LayoutSettingsPart* part : watched) part->NoticeSettingsChange();
}

// Drops the marks of a subtree that is laid out whole now, or that is hidden (showing it marks it).
void ClearMarks(GameObject& o) {
    const bool below = o.LayoutDirtyBelow();
    o.ClearLayoutMarks();
    if (!below) return;
    for (std::size_t i = 0; i < o.ChildCount(); ++i) ClearMarks(o.Child(i));
}

bool Marked(const GameObject& o) { return o.LayoutDirty() || o.LayoutDirtyBelow(); }

void LayOutSubtree(GameObject& top) {
    ClearMarks(top);
    FitScreens(top);
    RebuildLayoutsNow(top);
}

void LayOutMarked(GameObject& o) {
    if (o.LayoutDirty()) return LayOutSubtree(o);
    if (!o.LayoutDirtyBelow()) return;
    for (std::size_t i = 0; i < o.ChildCount(); ++i) {
        GameObject& c = o.Child(i);
        if (!Marked(c)) continue;
        if (LaidOut(c)) LayOutMarked(c);
        else ClearMarks(c);
    }
    // Asked afterwards: a pass that changed something has marked its subtree for the next step.
    bool below = false;
    for (std::size_t i = 0; i < o.ChildCount() && !below; ++i) below = Marked(o.Child(i));
    o.LayoutDirtyBelow(below);
}

// What the whole tree's layout depends on besides the objects: when it changes, everything is laid out.
struct ScreenInputs {
    Vec2 window{-1, -1};
    Rect safeArea{};
    const FontBackend* fonts = nullptr;  // texts measure with it
    float textScale = 1;                 // and multiply their sizes by it
    bool operator==(const ScreenInputs&) const = default;
};
ScreenInputs lastScreen;

}  // namespace

void SetWindowSizeForLayout(int width, int height) {
    fallbackWindow = {static_cast<float>(width), static_cast<float>(height)};
}

Vec2 WindowSizeForLayout() {
    if (GraphicsDevice* g = Graphics())
        return {static_cast<float>(g->Width()), static_cast<float>(g->Height())};
    return fallbackWindow;
}

void SetSafeArea(Rect fractions) { safeArea = fractions; }

Rect SafeAreaFromInsets(Vec2 window, Insets insets) {
    if (window.x <= 0 || window.y <= 0) return {0, 0, 1, 1};
    // One axis: the kept span between the two insets as fractions; where they cross, the point
    // between them, so the panel shrinks to nothing rather than turning inside out.
    auto span = [](float size, float low, float high, float& start, float& length) {
        const float lo = std::clamp(std::max(low, 0.f) / size, 0.f, 1.f);
        const float hi = std::clamp(std::max(high, 0.f) / size, 0.f, 1.f);
        if (lo + hi >= 1) {
            start = lo / (lo + hi);
            length = 0;
        } else {
            start = lo;
            length = 1 - lo - hi;
        }
    };
    Rect area;
    span(window.x, insets.left, insets.right, area.x, area.w);
    span(window.y, insets.bottom, insets.top, area.y, area.h);  // y up: the bottom inset comes first
    return area;
}

void FitCanvasToWindow(GameObject& canvasRoot) {
    const Vec2 window = WindowSizeForLayout();
    const float f = Canvas::ScaleFactor();
    Transform& t = canvasRoot.transform();
    t.HasRect(true);
    t.Pivot({0.5f, 0.5f});
    t.SizeDelta(Canvas::CanvasSize());
    t.LocalPosition({window.x / 2, window.y / 2, t.LocalPosition().z});
    t.LocalScale({f, f});
}

void RunLayoutStep(World& world) {
    NoticeSettingsChanges();
    const std::size_t roots = world.RootCount();
    for (std::size_t i = 0; i < roots; ++i)
        if (GameObject& r = world.Root(i); r.GetComponent<Canvas>()) FitCanvasToWindow(r);
    // Texts measure at the window's scale with the fonts in use and the player's text size; safe-area
    // panels follow the platform.
    const ScreenInputs screen{WindowSizeForLayout(), safeArea, Fonts(), Text::Scale()};
    if (!(screen == lastScreen)) {
        lastScreen = screen;
        for (std::size_t i = 0; i < roots; ++i) world.Root(i).LayoutChanged();
    }
    for (std::size_t i = 0; i < roots; ++i) {
        GameObject& r = world.Root(i);
        if (LaidOut(r)) LayOutMarked(r);
        else ClearMarks(r);
    }
    for (std::size_t i = 0; i < roots; ++i)
        if (GameObject& r = world.Root(i); LaidOut(r) && r.ScrollViewsBelow() > 0) StepScrollViews(r, world.DeltaTime());
}

}  // namespace platform::engine

namespace platform {

using namespace engine;

float Canvas::ScaleFactor() {
    const Vec2 w = WindowSizeForLayout();
    const float f = std::min(w.x / REFERENCE_SIZE.x, w.y / REFERENCE_SIZE.y);
    return f > 0 ? f : 1.f;
}

Vec2 Canvas::CanvasSize() { return WindowSizeForLayout() / ScaleFactor(); }

Rect Canvas::SafeArea() { return safeArea; }

LayoutSettingsPart::LayoutSettingsPart() : _watchSlot(WatchedSettings().size()) {
    WatchedSettings().push_back(this);
}

LayoutSettingsPart::~LayoutSettingsPart() {
    auto& watched = WatchedSettings();
    // The slot moves down as nulls before it are swept; it is found again from there.
    for (std::size_t i = std::min(_watchSlot + 1, watched.size()); i-- > 0;)
        if (watched[i] == this) {
            watched[i] = nullptr;
            return;
        }
}

void LayoutGroup::Rebuild() {
    Transform& t = transform();
    if (!t.HasRect()) return;
    const std::vector<GameObject*> children = LayoutChildren(gameObject(), ReverseArrangement);
    for (GameObject* c : children) AnchorUpperLeft(*c);
    // Width first: a text's height depends on the width it was given.
    for (int axis : {X, Y}) {
        if (FitToContent && axis == MainAxis(*this)) ResizeKeepingPivot(t, axis, GroupTotals(*this, axis).preferred);
        if (axis == MainAxis(*this)) PlaceAlong(*this, children, axis);
        else PlaceAcross(*this, children, axis);
    }
}

void GridLayoutGroup::Rebuild() {
    Transform& t = transform();
    if (!t.HasRect()) return;
    const std::vector<GameObject*> children = LayoutChildren(gameObject());
    const int cols = GridColumns(*this, children.size());
    const int rows = static_cast<int>((children.size() + static_cast<std::size_t>(cols) - 1) / static_cast<std::size_t>(cols));
    if (FitToContent) ResizeKeepingPivot(t, Y, GridExtent(*this, Y, rows));
    for (std::size_t i = 0; i < children.size(); ++i) {
        const auto col = static_cast<float>(static_cast<int>(i) % cols), row = static_cast<float>(static_cast<int>(i) / cols);
        AnchorUpperLeft(*children[i]);
        PlaceChild(gameObject(), *children[i], X, Pad.left + (CellSize.x + CellSpacing.x) * col, CellSize.x);
        PlaceChild(gameObject(), *children[i], Y, Pad.top + (CellSize.y + CellSpacing.y) * row, CellSize.y);
    }
}

void FitToWindowNow(GameObject& canvasRoot) {
    FitCanvasToWindow(canvasRoot);
    FitScreens(canvasRoot);
    RebuildLayoutsNow(canvasRoot);
}

// Inner groups first, so a row knows its size before its column places it; then, if an outer group
// resized an inner one on the way, the inner ones again from the outside in.
void RebuildLayoutsNow(GameObject& root) {
    std::vector<Built> built;
    RebuildInnermostFirst(root, built);
    for (const Built& b : built) {
        if (!(b.group->transform().Size() == b.size)) {
            RebuildOutermostFirst(root);
            return;
        }
    }
}

}  // namespace platform
