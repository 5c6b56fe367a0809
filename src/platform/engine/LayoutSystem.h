#pragma once
// The layout step: canvases sized to the window, safe-area panels fitted, layout groups rebuilt, scroll
// views stepped. Layout groups also run on world-space rectangles (the puzzle grid), not only on canvases.
#include <functional>

#include "platform/Math.h"
#include "platform/SceneGraph.h"

namespace platform::engine {

class World;

// The size a child without its own preferred size asks for, given the width it may use (a text asks
// for the size of its laid-out lines). Unset: such children keep their current size as preferred.
using PreferredSizeFn = std::function<Vec2(GameObject&, float maxWidth)>;
extern PreferredSizeFn PreferredSizeHook;

// Once a frame, in the layout step: canvases, then the safe-area panels and layout groups of every
// subtree marked as changed since it was last laid out, then scroll views.
void RunLayoutStep(World& world);

// The window size the canvas is fitted to when no graphics device is installed (tests, tools).
void SetWindowSizeForLayout(int width, int height);
// The window size the layout uses: the device's, or the fallback above.
Vec2 WindowSizeForLayout();

// The platform's safe area as fractions of the window (lower-left corner and size, y up).
void SetSafeArea(Rect fractions);

// Edges of a window that notches, rounded corners and the home indicator take, in the window's units.
struct Insets {
    float top = 0, right = 0, bottom = 0, left = 0;
};
// The safe area (as SetSafeArea takes it) of a window of that size once the insets are taken off.
// Negative insets count as none; insets that meet leave an empty area where they meet.
Rect SafeAreaFromInsets(Vec2 window, Insets insets);

// Sizes a canvas root to the window: its rectangle is the window in canvas units, centred, scaled by
// the canvas scale factor.
void FitCanvasToWindow(GameObject& canvasRoot);

}  // namespace platform::engine
