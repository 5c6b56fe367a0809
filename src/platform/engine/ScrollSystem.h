#pragma once
// Scroll views: dragging their content with the pointer, coasting after a flick, springing back inside
// their bounds, and the mouse wheel. Pointer positions are window pixels, y down from the top.
#include "platform/Math.h"
#include "platform/SceneGraph.h"

namespace platform {
class ScrollView;
}

namespace platform::engine {

// How far (window pixels) a press on a scroll view may wander and still click what it went down on.
constexpr float CLICK_CANCEL_DISTANCE = 12;
// Content movement per wheel notch, in the view's own units.
constexpr float WHEEL_STEP = 120;

// The input dispatch calls these for the primary pointer.
void ScrollPointerDown(Vec2 windowPixel);
void ScrollPointerMove(Vec2 windowPixel);
void ScrollPointerUp(Vec2 windowPixel);
// Whether the current (or last) press turned into a drag of a scroll view, so it must not click. Ask it
// after ScrollPointerUp: the lift's own position may carry the press past the threshold.
bool ScrollDragCancelsClick();
// dy > 0: the wheel turned away from the player, showing what lies above.
void ScrollWheel(Vec2 windowPixel, float dy);
// Forgets any press in progress (scene changes, tests).
void ResetScrollInput();

// Moves a view's content the least that shows all of an object inside it with a margin round it (in
// the view's units; as much as fits), keeping the content within its bounds: for keys moving through a list.
void ScrollToShow(ScrollView& view, const GameObject& item, float margin = 0);

// Coasting and springing back for every shown scroll view of a subtree.
void StepScrollViews(GameObject& root, float dt);

}  // namespace platform::engine
