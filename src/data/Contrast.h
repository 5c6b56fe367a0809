#pragma once
// How readable a colour is on another, by the WCAG 2 contrast ratio: from 1 (the same luminance) to 21
// (black on white).
#include "platform/Math.h"

namespace contrast {

// The least ratio at which text of any size reads clearly.
inline constexpr float TEXT = 4.5f;

// What is seen where `top`, with its alpha, lies over the opaque `below`.
platform::Color Over(platform::Color top, platform::Color below);
// The relative luminance of an opaque colour: 0 for black, 1 for white.
float RelativeLuminance(platform::Color colour);
// The contrast ratio of two opaque colours, in either order.
float Ratio(platform::Color a, platform::Color b);

}  // namespace contrast
