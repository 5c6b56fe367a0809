// Ready-made clips for the scene data.
#include "platform/engine/AnimationClips.h"

#include <algorithm>
#include <utility>

namespace platform::engine::Clips {

namespace {

// How far a PopOut swells before it shrinks away, and when.
constexpr float POP_OUT_SWELL = 1.1f;
constexpr float POP_OUT_SWELL_AT = 0.3f;  // of the duration

AnimCurve Curve(AnimProperty property, std::vector<Keyframe> keys) {
    AnimCurve c;
    c.property = property;
    c.keys = std::move(keys);
    return c;
}

AnimationClip Of(std::vector<AnimCurve> curves, bool loop = false) {
    AnimationClip clip;
    clip.curves = std::move(curves);
    clip.loop = loop;
    return clip;
}

// The easing sits on the arriving key and shapes the stretch leading up to it. Both axes share
// times and easing, so the path is a straight line.
AnimationClip Move(Vec2 from, Vec2 to, float duration, Easing easing) {
    return Of({Curve(AnimProperty::PositionX, {{0, from.x}, {duration, to.x, easing}}),
               Curve(AnimProperty::PositionY, {{0, from.y}, {duration, to.y, easing}})});
}

}  // namespace

AnimationClip Pulse(float peak, float period) {
    // First and last keys are equal, so the loop restarts without a jump.
    return Of({Curve(AnimProperty::Scale, {{0, 1}, {period / 2, peak}, {period, 1}})}, true);
}

AnimationClip Fade(float from, float to, float duration) {
    return Of({Curve(AnimProperty::Alpha, {{0, from}, {duration, to, Easing::Linear}})});
}

AnimationClip FadeIn(float duration) { return Fade(0, 1, duration); }
AnimationClip FadeOut(float duration) { return Fade(1, 0, duration); }

AnimationClip PopIn(float duration) {
    return Of({Curve(AnimProperty::Scale, {{0, 0}, {duration, 1, Easing::BackOut}})});
}

AnimationClip PopOut(float duration) {
    // With the default 0.25 seconds the swell peaks at 0.075, leaving the remaining 0.175 for the
    // shrink.
    return Of({Curve(AnimProperty::Scale, {{0, 1},
                                           {duration * POP_OUT_SWELL_AT, POP_OUT_SWELL, Easing::EaseOut},
                                           {duration, 0, Easing::EaseIn}})});
}

AnimationClip SpinLoop(float period) {
    // A full turn ends in the pose it began with, and linear easing keeps the speed constant
    // across the seam.
    return Of({Curve(AnimProperty::Rotation, {{0, 0}, {period, -360, Easing::Linear}})}, true);
}

AnimationClip Flash(float duration, float peak) {
    return Of({Curve(AnimProperty::Alpha,
                     {{0, 0}, {duration / 2, peak, Easing::EaseOut}, {duration, 0, Easing::EaseIn}})});
}

AnimationClip SlideIn(Vec2 offset, float duration, Vec2 rest) {
    return Move(rest + offset, rest, duration, Easing::EaseOut);
}

AnimationClip SlideOut(Vec2 offset, float duration, Vec2 rest) {
    return Move(rest, rest + offset, duration, Easing::EaseIn);
}

AnimationClip Visibility(bool shown, float at) {
    const float on = shown ? 1.f : 0.f;
    // One key is enough here; the pair below would put both states at time 0. Visibility(true,
    // 0.5) gives 0 at time 0 and 1 at 0.5, with Step allowing nothing between.
    if (at <= 0) return Of({Curve(AnimProperty::Active, {{0, on, Easing::Step}})});
    return Of({Curve(AnimProperty::Active, {{0, 1 - on, Easing::Step}, {at, on, Easing::Step}})});
}

AnimationClip On(const std::string& path, AnimationClip clip) {
    // Replaces whatever target a curve had, so aim clips before joining them with Together;
    // afterwards this would send both halves to one object.
    for (AnimCurve& c : clip.curves) c.target = path;
    return clip;
}

AnimationClip Together(AnimationClip a, const AnimationClip& b) {
    // Both lengths are read before a gains b's curves, then the longer is stored outright: a 0.25
    // fade beside a 0.4 flash gives 0.4.
    const float length = std::max(a.Length(), b.Length());
    a.curves.insert(a.curves.end(), b.curves.begin(), b.curves.end());
    a.events.insert(a.events.end(), b.events.begin(), b.events.end());
    a.length = length;
    return a;
}

AnimationClip Delayed(float seconds, AnimationClip clip) {
    for (AnimCurve& c : clip.curves)
        for (Keyframe& k : c.keys) k.time += seconds;
    for (AnimEvent& e : clip.events) e.time += seconds;
    // A length of 0 stays 0. Adding a delay of 0.5 would set it to 0.5, though a delayed
    // quarter-second fade has its last key at 0.75.
    if (clip.length > 0) clip.length += seconds;
    return clip;
}

AnimationClip WithEvent(AnimationClip clip, float time, std::string event) {
    clip.events.push_back({time, std::move(event)});
    return clip;
}

AnimationClip WithEndEvent(AnimationClip clip, std::string event) {
    // Read before the clip is moved from. The time is then fixed: Delayed shifts the event too,
    // but joining a longer clip later leaves it where it was.
    const float end = clip.Length();
    return WithEvent(std::move(clip), end, std::move(event));
}

AnimationClip Looping(AnimationClip clip, bool loop) {
    clip.loop = loop;
    return clip;
}

AnimationClip Named(std::string name, AnimationClip clip) {
    clip.name = std::move(name);
    return clip;
}

}  // namespace platform::engine::Clips
