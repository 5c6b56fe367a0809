/*
 * Works out WCAG contrast: Over flattens a translucent colour to an opaque one, and Ratio compares
 * the luminances of two opaque colours.
 */
#include "data/Contrast.h"

#include <algorithm>
#include <cmath>

namespace contrast {

namespace {

// An sRGB component, 0..1, as linear light.
float Linear(float component) {
    const float c = std::clamp(component, 0.f, 1.f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

platform::Color Over(platform::Color top, platform::Color below) {
    // The result has alpha 1, so it can go straight into Ratio, which ignores alpha.
    const float a = std::clamp(top.a, 0.f, 1.f);
    return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1};
}

float RelativeLuminance(platform::Color colour) {
    return 0.2126f * Linear(colour.r) + 0.7152f * Linear(colour.g) + 0.0722f * Linear(colour.b);
}

float Ratio(platform::Color a, platform::Color b) {
    const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    // White against black gives (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace contrast
