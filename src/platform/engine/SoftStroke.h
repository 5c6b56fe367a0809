#pragma once
// Lines drawn as soft strokes: a mesh whose vertex colours follow a profile across the width and an
// optional fade down the screen, so a line's glow falls off smoothly instead of in flat bands.
#include <vector>

#include "platform/engine/GraphicsDevice.h"

namespace platform::engine {

// Strength across a stroke: (distance from the middle as a share of the half width, alpha) from the
// middle to the edge, in rising order; the last knot is the edge and should be 0. The stroke's
// strength between knots is linear, so knots close together where the profile bends keep it smooth.
struct StrokeProfile {
    std::vector<Vec2> knots;  // x: share of the half width, y: alpha
    // alpha · (1 - smoothstep(from, to, x)) on `steps` even knots from `from` to `to`, flat inside.
    static StrokeProfile Shoulder(float alpha, float from, float to, int steps);
    // alpha · a bell that falls to 0 at the edge with no kink in it, on `steps` even knots.
    static StrokeProfile Bell(float alpha, float spread, int steps);
};

// A stroke fading out towards the bottom of the window: full strength above pixel row `full`,
// nothing at `none` and below (y down, so none > full), smooth in between.
struct VerticalFade {
    bool on = false;
    float full = 0;
    float none = 0;
    float At(float y) const;
};

// The polyline in window pixels, `halfWidth` pixels to each side, each segment with round caps.
void DrawSoftPolyline(GraphicsDevice& g, const std::vector<Vec2>& points, float halfWidth,
                      const StrokeProfile& profile, Color color, BlendMode blend, const VerticalFade& fade);

}  // namespace platform::engine
