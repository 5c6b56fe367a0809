#pragma once
// Reduced motion, for players whom gliding, flashing and pulsing makes ill. One switch: the game says
// where it comes from (the player's setting, falling back on the device's wish), and the animator and
// the camera glide read it. With it on, clips still run for their full time and fade as before, but
// every movement (position, scale, rotation) stands at its clip's last value at once: a slide is a cut,
// a rising text stays where it ends, a looping pulse or spin is held still.
#include <functional>

namespace platform {

// True while movement should be replaced by instant changes.
bool ReducedMotion();
// Where ReducedMotion() reads from; an empty function turns it off.
void ReducedMotionSource(std::function<bool()> source);

// Whether the device asks for less motion (the browser's prefers-reduced-motion); false elsewhere.
bool SystemPrefersReducedMotion();
void SystemPrefersReducedMotion(bool prefers);

}  // namespace platform
