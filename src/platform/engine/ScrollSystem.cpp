// Scroll views. The content moves in its viewport's local units (the content's parent, or the view
// itself): the content follows the finger, overshoots its bounds only against a rubber-band
// resistance, coasts after release with exponential deceleration, and springs back when out of bounds.
#include "platform/engine/ScrollSystem.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "platform/UI.h"
#include "platform/engine/LayoutSystem.h"
#include "platform/engine/PressDispatch.h"
#include "platform/engine/World.h"

namespace platform::engine {

namespace {

constexpr int X = 0, Y = 1;
// Speeds below this (units per second) stop, so a list comes to rest instead of creeping forever.
constexpr float REST_SPEED = 1;
// How quickly the measured drag speed follows the finger (per second).
constexpr float VELOCITY_FOLLOW = 10;
// How strongly the rubber band resists an overshoot.
constexpr float RUBBER_STIFFNESS = 0.55f;
constexpr float BOUNDS_TOLERANCE = 0.001f;

float At(Vec2 v, int axis) { return axis == X ? v.x : v.y; }
void Put(Vec2& v, int axis, float value) { (axis == X ? v.x : v.y) = value; }
bool Scrolls(const ScrollView& sv, int axis) { return axis == X ? sv.Horizontal : sv.Vertical; }

// One press of the primary pointer, from down to up. The view is kept as its object and looked up
// again before each use, since a drag may outlive the list it started on.
struct Press {
    GameObject* view = nullptr;
    bool dragging = false;
    bool cancelsClick = false;
    Vec2 downPixel{};
    Vec2 pointerStart{};  // viewport units, where the drag began
    Vec2 contentStart{};
    Vec2 lastContent{};   // for measuring the drag speed frame to frame
};
Press press;

GameObject* Viewport(const ScrollView& sv, const GameObject& content) {
    GameObject* p = content.Parent();
    return p && p->transform().HasRect() ? p : &sv.gameObject();
}

Vec2 ContentPosition(const GameObject& content) {
    const Transform& t = content.transform();
    return t.HasRect() ? t.AnchoredPosition() : t.LocalPosition().XY();
}

void SetContentPosition(GameObject& content, Vec2 p) {
    Transform& t = content.transform();
    if (t.HasRect()) {
        t.AnchoredPosition(p);
    } else {
        const float z = t.LocalPosition().z;
        t.LocalPosition({p.x, p.y, z});
    }
}

// The viewport and the content's bounds, both in viewport units. Content smaller than the view is
// treated as filling it, grown away from its pivot, so a short list rests at its pivot's side.
struct Bounds {
    Vec2 viewMin, viewMax, contentMin, contentMax;
    Vec2 ViewSize() const { return viewMax - viewMin; }
    Vec2 ContentSize() const { return contentMax - contentMin; }
};

Bounds Measure(const ScrollView& sv, const GameObject& content) {
    const Rect v = Viewport(sv, content)->transform().LocalRect();
    const Transform& ct = content.transform();
    const Rect c = ct.LocalRect();
    const Affine m = ct.LocalMatrix();
    const Vec2 corners[4] = {m.Apply({c.x, c.y}), m.Apply({c.x, c.YMax()}), m.Apply({c.XMax(), c.YMax()}),
                             m.Apply({c.XMax(), c.y})};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& p : corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Bounds b{{v.x, v.y}, {v.XMax(), v.YMax()}, lo, hi};
    for (int axis : {X, Y}) {
        const float excess = At(b.ViewSize(), axis) - At(b.ContentSize(), axis);
        if (excess <= 0) continue;
        const float pivot = ct.HasRect() ? At(ct.Pivot(), axis) : 0.5f;
        Put(b.contentMin, axis, At(b.contentMin, axis) - excess * pivot);
        Put(b.contentMax, axis, At(b.contentMax, axis) + excess * (1 - pivot));
    }
    return b;
}

// How far the content must move back to sit inside the view after moving it by delta.
Vec2 Offset(const ScrollView& sv, const Bounds& b, Vec2 delta) {
    Vec2 offset{};
    for (int axis : {X, Y}) {
        if (!Scrolls(sv, axis)) continue;
        const float toMin = At(b.viewMin, axis) - (At(b.contentMin, axis) + At(delta, axis));
        const float toMax = At(b.viewMax, axis) - (At(b.contentMax, axis) + At(delta, axis));
        if (toMin < -BOUNDS_TOLERANCE) Put(offset, axis, toMin);
        else if (toMax > BOUNDS_TOLERANCE) Put(offset, axis, toMax);
    }
    return offset;
}

// The overshoot shown for a pull of `over` past the edge: it grows ever slower, never past the view.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(over) * RUBBER_STIFFNESS / viewSize + 1)) * viewSize * (over < 0 ? -1.f : 1.f);
}

// A critically damped spring towards target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

ScrollView* LiveView(GameObject* wanted) {
    if (!wanted) return nullptr;
    for (GameObject* r : World::Get().Roots()) {
        std::vector<ScrollView*> views;
        r->GetComponentsInChildren(views);
        for (ScrollView* sv : views)
            if (&sv->gameObject() == wanted && !wanted->Destroyed()) return sv;
    }
    return nullptr;
}

bool CatchesPointer(const GameObject& o, Vec2 pixel) {
    for (auto* g : o.GetComponents<Graphic>())
        if (g->Enabled() && g->RaycastTarget() && RectContainsPixel(o, pixel)) return true;
    return false;
}

// Walks a canvas in reverse drawing order, like the press hit test. The first thing that catches the
// pointer decides: a press-taking graphic gives its innermost enclosing scroll view (a button in a list
// still drags the list; a popup's shield over it does not), and a scroll view whose children let the
// pointer through takes it itself.
ScrollView* ViewUnder(GameObject& o, Vec2 pixel, bool& caught) {
    if (!o.ActiveSelf() || o.Destroyed()) return nullptr;
    auto* sv = o.GetComponent<ScrollView>();
    if (sv && !RectContainsPixel(o, pixel)) return nullptr;  // its content is clipped there
    for (std::size_t i = o.ChildCount(); i-- > 0;) {
        ScrollView* inner = ViewUnder(o.Child(i), pixel, caught);
        if (caught) return inner ? inner : sv;
    }
    if (sv || CatchesPointer(o, pixel)) caught = true;
    return sv;
}

ScrollView* ViewUnder(Vec2 pixel) {
    const auto canvases = CanvasRootsInOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        bool caught = false;
        ScrollView* sv = ViewUnder(**it, pixel, caught);
        if (caught) return sv;
    }
    return nullptr;
}

Vec2 ToViewport(const GameObject& viewport, Vec2 windowPixel) {
    const Vec2 world{windowPixel.x, WindowSizeForLayout().y - windowPixel.y};
    return viewport.transform().WorldMatrix().Inverse().Apply(world);
}

void BeginDrag(ScrollView& sv, GameObject& content, Vec2 pixel) {
    press.dragging = true;
    press.cancelsClick = true;
    press.pointerStart = ToViewport(*Viewport(sv, content), pixel);
    press.contentStart = press.lastContent = ContentPosition(content);
    sv.Dragging = true;
}

void DragTo(ScrollView& sv, GameObject& content, Vec2 pixel) {
    const Vec2 pointerDelta = ToViewport(*Viewport(sv, content), pixel) - press.pointerStart;
    const Vec2 now = ContentPosition(content);
    Vec2 target = now;
    for (int axis : {X, Y})
        if (Scrolls(sv, axis)) Put(target, axis, At(press.contentStart, axis) + At(pointerDelta, axis));
    const Bounds b = Measure(sv, content);
    const Vec2 offset = Offset(sv, b, target - now);
    for (int axis : {X, Y}) {
        const float over = At(offset, axis);
        if (over != 0) Put(target, axis, At(target, axis) + over - RubberDelta(over, At(b.ViewSize(), axis)));
    }
    SetContentPosition(content, target);
}

void EndDrag() {
    if (ScrollView* sv = LiveView(press.view)) sv->Dragging = false;
    press.view = nullptr;
    press.dragging = false;
}

void Coast(ScrollView& sv, GameObject& content, float dt) {
    const Vec2 offset = Offset(sv, Measure(sv, content), {0, 0});
    if (offset == Vec2{0, 0} && sv.Velocity == Vec2{0, 0}) return;
    Vec2 pos = ContentPosition(content);
    for (int axis : {X, Y}) {
        float speed = Scrolls(sv, axis) ? At(sv.Velocity, axis) : 0;
        if (Scrolls(sv, axis) && At(offset, axis) != 0) {
            Put(pos, axis, SmoothDamp(At(pos, axis), At(pos, axis) + At(offset, axis), speed, sv.Elasticity, dt));
        } else if (Scrolls(sv, axis)) {
            speed *= std::pow(sv.DecelerationRate, dt);
            Put(pos, axis, At(pos, axis) + speed * dt);
        }
        if (std::fabs(speed) < REST_SPEED) speed = 0;
        Put(sv.Velocity, axis, speed);
    }
    SetContentPosition(content, pos);
}

// While dragged, the view's velocity follows the content's measured speed, ready for the release.
void MeasureDragSpeed(ScrollView& sv, GameObject& content, float dt) {
    const Vec2 pos = ContentPosition(content);
    if (dt > 0) {
        const Vec2 measured = (pos - press.lastContent) / dt;
        const float follow = std::min(1.f, dt * VELOCITY_FOLLOW);
        sv.Velocity = sv.Velocity + (measured - sv.Velocity) * follow;
    }
    press.lastContent = pos;
}

void Step(ScrollView& sv, float dt) {
    GameObject* content = sv.Content();
    if (!content) return;
    if (sv.Dragging && press.view == &sv.gameObject()) MeasureDragSpeed(sv, *content, dt);
    else if (!sv.Dragging) Coast(sv, *content, dt);
}

// Stepping a view moves only its content, so the walk goes by index, into subtrees that hold a view.
void StepSubtree(GameObject& o, float dt) {
    if (o.ScrollViewsBelow() == 0 || !o.ActiveSelf() || o.Destroyed()) return;
    for (auto* sv : o.Parts<ScrollView>()) Step(*sv, dt);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) StepSubtree(o.Child(i), dt);
}

int MainAxis(const ScrollView& sv) { return sv.Vertical || !sv.Horizontal ? Y : X; }

}  // namespace

void ScrollPointerDown(Vec2 windowPixel) {
    EndDrag();
    press = Press{};
    ScrollView* sv = ViewUnder(windowPixel);
    if (!sv) return;
    press.view = &sv->gameObject();
    press.downPixel = windowPixel;
    sv->Velocity = {0, 0};  // a touch stops a coasting list where it is
}

void ScrollPointerMove(Vec2 windowPixel) {
    ScrollView* sv = LiveView(press.view);
    GameObject* content = sv ? sv->Content() : nullptr;
    if (!content) return;
    if (!press.dragging) {
        // Small wanderings of a tap neither scroll nor cancel the click.
        if ((windowPixel - press.downPixel).Length() <= CLICK_CANCEL_DISTANCE) return;
        BeginDrag(*sv, *content, windowPixel);
    }
    DragTo(*sv, *content, windowPixel);
}

void ScrollPointerUp(Vec2 windowPixel) {
    // The lift may bring the move that makes the press a drag: a quick swipe reports its travel in the
    // same frame as its release, or only through where it is released.
    ScrollPointerMove(windowPixel);
    EndDrag();
}

bool ScrollDragCancelsClick() { return press.cancelsClick; }

void ScrollWheel(Vec2 windowPixel, float dy) {
    ScrollView* sv = ViewUnder(windowPixel);
    GameObject* content = sv ? sv->Content() : nullptr;
    if (!content || sv->Dragging) return;
    Vec2 delta{};
    Put(delta, MainAxis(*sv), -dy * WHEEL_STEP);
    // A wheel moves in steps, so it stops at the edge instead of bouncing.
    delta = delta + Offset(*sv, Measure(*sv, *content), delta);
    SetContentPosition(*content, ContentPosition(*content) + delta);
    sv->Velocity = {0, 0};
}

void ScrollToShow(ScrollView& view, const GameObject& item, float margin) {
    GameObject* content = view.Content();
    if (!content || !item.transform().HasRect() || view.Dragging) return;
    GameObject* port = Viewport(view, *content);
    const Affine toPort = port->transform().WorldMatrix().Inverse();
    Vec2 corners[4];
    item.transform().WorldCorners(corners);
    Vec2 lo = toPort.Apply(corners[0]), hi = lo;
    for (const Vec2& c : corners) {
        const Vec2 p = toPort.Apply(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    lo = lo - Vec2{margin, margin};
    hi = hi + Vec2{margin, margin};
    const Bounds b = Measure(view, *content);
    Vec2 delta{};
    for (int axis : {X, Y}) {
        if (!Scrolls(view, axis)) continue;
        // The edge checked last wins when the item is longer than the view: its top, or its left.
        const float toMax = At(b.viewMax, axis) - At(hi, axis), toMin = At(b.viewMin, axis) - At(lo, axis);
        const float first = axis == Y ? toMin : toMax, second = axis == Y ? toMax : toMin;
        float d = 0;
        if (axis == Y ? first > 0 : first < 0) d = first;
        if (axis == Y ? second < d : second > d) d = second;
        Put(delta, axis, d);
    }
    if (delta == Vec2{}) return;
    delta = delta + Offset(view, b, delta);
    SetContentPosition(*content, ContentPosition(*content) + delta);
    view.Velocity = {0, 0};
}

void ResetScrollInput() {
    EndDrag();
    press = Press{};
}

void StepScrollViews(GameObject& root, float dt) { StepSubtree(root, dt); }

}  // namespace platform::engine

namespace platform {

using engine::Y;

GameObject* ScrollView::Content() const {
    if (GameObject* direct = gameObject().FindChild("Content")) return direct;
    for (GameObject* c : gameObject().Children())
        if (GameObject* deep = c->FindDescendant("Content"); deep && !deep->Destroyed()) return deep;
    return nullptr;
}

// Vertically 1 is the content's top at the view's top; horizontally 1 is its left edge at the left.
float ScrollView::NormalizedPosition() const {
    GameObject* content = Content();
    if (!content) return 0;
    const engine::Bounds b = engine::Measure(*this, *content);
    const int axis = engine::MainAxis(*this);
    const float hidden = engine::At(b.ContentSize(), axis) - engine::At(b.ViewSize(), axis);
    const float scrolled = engine::At(b.viewMin, axis) - engine::At(b.contentMin, axis);
    if (hidden <= engine::BOUNDS_TOLERANCE) return 1;  // nothing hidden: it is at its start
    const float fromBottomOrLeft = scrolled / hidden;
    return axis == Y ? fromBottomOrLeft : 1 - fromBottomOrLeft;
}

ScrollView& ScrollView::NormalizedPosition(float v) {
    GameObject* content = Content();
    if (!content) return *this;
    const int axis = engine::MainAxis(*this);
    const engine::Bounds b = engine::Measure(*this, *content);
    const float hidden = engine::At(b.ContentSize(), axis) - engine::At(b.ViewSize(), axis);
    const float fromBottomOrLeft = axis == Y ? v : 1 - v;
    const float wantedMin = engine::At(b.viewMin, axis) - fromBottomOrLeft * hidden;
    Vec2 pos = engine::ContentPosition(*content);
    engine::Put(pos, axis, engine::At(pos, axis) + wantedMin - engine::At(b.contentMin, axis));
    engine::SetContentPosition(*content, pos);
    engine::Put(Velocity, axis, 0);
    return *this;
}

}  // namespace platform
