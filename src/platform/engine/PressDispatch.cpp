/*
 * Routes a press through a fixed chain: an advertisement may take it first, then canvas elements
 * from the top down, and only when none is hit do press areas in the world get it. World areas
 * react as the pointer goes down, while a canvas button clicks on release, if the release finds
 * the same button and no scroll drag has begun. The button pressed is remembered between frames in
 * one file-level pointer. Pointer positions are window pixels with y down and are flipped to y up
 * for canvas rectangles.
 */
#include "platform/engine/PressDispatch.h"

#include <algorithm>

#include "platform/Advertising.h"
#include "platform/Behaviour.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Rendering.h"
#include "platform/UI.h"
#include "platform/engine/Backends.h"
#include "platform/engine/InputState.h"
#include "platform/engine/ScrollSystem.h"
#include "platform/engine/World.h"

namespace platform {

// The loop touches only the local copy, so a handler added during a click first runs at the next
// one. Empty handlers are skipped.
void Button::Click() {
    const std::vector<Handler> handlers = _handlers;  // a handler may replace the list
    for (const auto& h : handlers)
        if (h) h();
}

}  // namespace platform

namespace platform::engine {

namespace {
GameObject* pressedButton = nullptr;  // compared only against live objects found by a fresh hit test

// Without a device the height is worked back from the canvas: 1600 canvas units at a scale factor
// of 0.5 make 800 pixels.
float WindowHeight() { return Graphics() ? static_cast<float>(Graphics()->Height()) : Canvas::CanvasSize().y * Canvas::ScaleFactor(); }

Vec2 ToCanvasSpace(Vec2 windowPixel) { return {windowPixel.x, WindowHeight() - windowPixel.y}; }

// Searches in the reverse of drawing order: an object is drawn before its children, and they in
// turn from first to last, so the last child is tried first and the object's own graphics come at
// the end. Except in a scroll view, a child reaching outside its parent's rectangle can still be
// hit.
GameObject* HitTestSubtree(GameObject& o, Vec2 pixel) {
    if (!o.ActiveSelf() || o.Destroyed()) return nullptr;
    // A group that does not block (a faded-out overlay) lets presses through to what lies below.
    // So does one faded out completely: what the player cannot see must not swallow a tap.
    if (auto* group = o.GetComponent<CanvasGroup>(); group && (!group->BlocksRaycasts || group->Alpha <= 0.001f)) return nullptr;
    // A scroll view clips its content: nothing outside its viewport can be hit through it.
    if (o.GetComponent<ScrollView>() && !RectContainsPixel(o, pixel)) return nullptr;
    for (std::size_t i = o.ChildCount(); i-- > 0;)
        if (GameObject* hit = HitTestSubtree(o.Child(i), pixel)) return hit;
    for (auto* g : o.GetComponents<Graphic>())
        if (g->Enabled() && g->RaycastTarget() && RectContainsPixel(o, pixel)) return &o;
    return nullptr;
}

// Walks up from the hit element, so a press on a label or icon inside a button counts for that
// button. The nearest button wins even if it is disabled; callers check that.
Button* ButtonOf(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->Parent())
        if (auto* b = o->GetComponent<Button>()) return b;
    return nullptr;
}

// Folds layer and order into one number: layer index 2 with order 5 gives 200005. Orders must stay
// well below 100000 in size, or they would outweigh the layer.
int LayerOf(GameObject& o) {
    if (auto* r = o.GetComponent<Renderer>()) return SortingLayers::IndexOf(r->SortingLayerName()) * 100000 + r->SortingOrder();
    return -1;
}

// Stops at a canvas, whose subtree CanvasHitTest has already searched.
void CollectPressAreas(GameObject& o, std::vector<PressArea*>& out) {
    if (!o.ActiveSelf() || o.Destroyed() || o.GetComponent<Canvas>()) return;
    for (auto* p : o.GetComponents<PressArea>())
        if (p->Enabled()) out.push_back(p);
    for (GameObject* c : o.Children()) CollectPressAreas(*c, out);
}

void PressWorld(Vec2 windowPixel) {
    Camera* cam = Camera::Main();
    if (!cam) return;
    const Vec3 w = cam->ScreenToWorldPoint(windowPixel);
    std::vector<PressArea*> areas;
    for (GameObject* r : World::Get().Roots()) CollectPressAreas(*r, areas);
    PressArea* best = nullptr;
    for (PressArea* a : areas) {
        if (!a->Bounds().Contains(w.XY())) continue;
        // On a tie the area collected later wins, matching the drawing order, where equal items
        // keep the order in which they were collected.
        if (!best || LayerOf(a->gameObject()) >= LayerOf(best->gameObject())) best = a;
    }
    if (!best) return;
    // Each enabled behaviour on the winning object is told, not just its press area.
    for (auto* b : best->gameObject().GetComponents<Behaviour>())
        if (b->Enabled()) b->OnPointerDown();
}

}  // namespace

// Does not look at where the pointer is now: a button stays reported while the pointer is held,
// even after it slides off.
GameObject* PressedButton() { return InputState::Get().Held() ? pressedButton : nullptr; }

bool RectContainsPixel(const GameObject& o, Vec2 windowPixel) {
    const Transform& t = o.transform();
    if (!t.HasRect()) return false;
    // Taking the pixel back into the object's own space lets one plain rectangle test serve
    // rotated and scaled elements too.
    const Vec2 local = t.WorldMatrix().Inverse().Apply(ToCanvasSpace(windowPixel));
    return t.LocalRect().Contains(local);
}

std::vector<GameObject*> CanvasRootsInOrder() {
    std::vector<GameObject*> canvases;
    for (GameObject* r : World::Get().Roots())
        if (r->GetComponent<Canvas>() && r->ActiveSelf() && !r->Destroyed()) canvases.push_back(r);
    // The sort is stable, so canvases of equal sort order keep their root order; the later one is
    // drawn on top and is also hit first.
    std::stable_sort(canvases.begin(), canvases.end(), [](GameObject* a, GameObject* b) {
        return a->GetComponent<Canvas>()->SortOrder() < b->GetComponent<Canvas>()->SortOrder();
    });
    return canvases;
}

GameObject* CanvasHitTest(Vec2 windowPixel) {
    const auto canvases = CanvasRootsInOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (GameObject* hit = HitTestSubtree(**it, windowPixel)) return hit;
    return nullptr;
}

void DispatchPointer() {
    InputState& in = InputState::Get();
    if (in.WentDown() || in.WentUp()) {
        const Vec2 window = Graphics() ? Vec2{static_cast<float>(Graphics()->Width()), static_cast<float>(Graphics()->Height())}
                                       : Canvas::CanvasSize() * Canvas::ScaleFactor();
        // A press taken here reaches neither the scroll views nor the world, and forgetting the
        // button keeps a later release from clicking it.
        if (ads::TakePress(in.Position(), window, in.WentUp())) {
            pressedButton = nullptr;
            return;
        }
    }
    if (in.WentDown()) {
        GameObject* hit = CanvasHitTest(in.Position());
        ScrollPointerDown(in.Position());
        if (hit) {
            Button* b = ButtonOf(hit);
            // A disabled button is not remembered, yet as a hit it still shields the world behind
            // it.
            pressedButton = b && b->Interactable() && b->gameObject().ActiveInHierarchy() ? &b->gameObject() : nullptr;
        } else {
            pressedButton = nullptr;
            PressWorld(in.Position());
        }
    } else if (in.Held() && in.Moved()) {
        ScrollPointerMove(in.Position());
    }
    // Not an else branch, so a tap that goes down and up within one frame still clicks.
    if (in.WentUp()) {
        ScrollPointerUp(in.Position());
        const bool dragged = ScrollDragCancelsClick();  // asked after the lift, which may begin the drag
        GameObject* hit = CanvasHitTest(in.Position());
        Button* b = ButtonOf(hit);
        GameObject* was = pressedButton;
        // Cleared before the handlers run, since one of them may destroy the button.
        pressedButton = nullptr;
        // Only a live button found again under the pointer is touched: the pressed one may be gone.
        if (b && &b->gameObject() == was && !dragged && b->Interactable()) b->Click();
    }
}

}  // namespace platform::engine
