#pragma once
// Ready-made clips for the scene data: the few motions the game's effects are built from, and ways to
// aim, combine, delay and annotate them.
//
// Builders leave a clip unnamed, so that an animator files it under the trigger that plays it: two
// FadeIns on one animator never replace each other. Every curve aims at the animator's own object
// until On() aims it at a descendant.
#include <string>

#include "platform/Animation.h"

namespace platform::engine::Clips {

// Scale 1 → peak → 1, looping: a heartbeat for whatever wants attention.
AnimationClip Pulse(float peak = 1.15f, float period = 0.8f);
// Alpha from → to.
AnimationClip Fade(float from, float to, float duration);
AnimationClip FadeIn(float duration = 0.25f);
AnimationClip FadeOut(float duration = 0.25f);
// Scale 0 → 1 with an overshoot to about 1.1: something arriving.
AnimationClip PopIn(float duration = 0.35f);
// Scale 1 → 1.1 → 0: a short swell, then gone.
AnimationClip PopOut(float duration = 0.25f);
// Rotation 0 → -360 degrees (clockwise), looping once a period.
AnimationClip SpinLoop(float period = 1.f);
// Alpha 0 → peak → 0: a brief flare of a light or picture.
AnimationClip Flash(float duration = 0.4f, float peak = 1.f);
// Position rest + offset → rest, easing out; rest is where the object normally sits (for canvas
// elements, the anchored position).
AnimationClip SlideIn(Vec2 offset, float duration = 0.35f, Vec2 rest = {0, 0});
// Position rest → rest + offset, easing in.
AnimationClip SlideOut(Vec2 offset, float duration = 0.35f, Vec2 rest = {0, 0});
// Shows (or hides) the object at time `at`; before that it is in the opposite state.
AnimationClip Visibility(bool shown, float at = 0);

// Every curve aimed at the descendant at path ("Glow", "Panel/Icon").
AnimationClip On(const std::string& path, AnimationClip clip);
// The curves and events of both, running side by side; a's name, loop and speed; the longer length.
AnimationClip Together(AnimationClip a, const AnimationClip& b);
// Keys and events moved later; the object holds the first pose meanwhile.
AnimationClip Delayed(float seconds, AnimationClip clip);
AnimationClip WithEvent(AnimationClip clip, float time, std::string event);
// An event at the clip's end (its length as it stands).
AnimationClip WithEndEvent(AnimationClip clip, std::string event);
AnimationClip Looping(AnimationClip clip, bool loop = true);
AnimationClip Named(std::string name, AnimationClip clip);

}  // namespace platform::engine::Clips
