#pragma once
// Lines drawn as soft strokes: a strength profile across the width and an optional fade down the
// screen, so a line's glow falls off smoothly instead of in flat bands. Where the device makes mask
// textures, each segment is one quad textured with its profile and each end a half disc of the same
// profile turned round; elsewhere the profile is laid on a mesh through its vertex colours.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GraphicsDevice.h"

namespace platform::engine {

// Strength across a stroke, by distance from the middle as a share of the half width: `alpha(x)` for
// x from 0 to `reach`, where the stroke ends (and alpha should have come down to 0). `name` tells
// one profile's textures from another's.
struct StrokeProfile {
    std::string name;
    float reach = 1;
    std::function<float(float)> alpha;
    // Knots for the mesh drawing, where the strength between knots is linear.
    int meshSteps = 8;

    // alpha · (1 - smoothstep(from, to, x)): flat inside `from`, ending at `to`.
    static StrokeProfile Shoulder(std::string name, float alpha, float from, float to);
    // alpha · a bell that comes down to 0 at the edge with no kink in it.
    static StrokeProfile Bell(std::string name, float alpha, float spread);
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
