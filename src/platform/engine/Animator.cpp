// Animators: pending triggers pick clips; a clip poses its object and named descendants and calls
// animation events on the object's behaviours.
//
// Every listener, event handler and OnEnable/OnDisable (through an Active curve) is outside code that
// may set triggers, add clips, finish or switch off this animator. So whatever is iterated is a copy,
// and after each call out the animator checks that it is still where it was before going on.
#include "platform/Animation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/Behaviour.h"
#include "platform/Motion.h"
#include "platform/Rendering.h"
#include "platform/UI.h"
#include "platform/engine/AnimationSystem.h"

namespace platform {

namespace {

// Used as the lower bound of a span that must include time 0: the first step of a clip and each new loop.
constexpr float BEFORE_START = -std::numeric_limits<float>::infinity();
// A stall on a very short loop fires each loop's events at most this often in one step.
constexpr int MAX_LOOPS_PER_STEP = 16;
// The name a default clip is filed under when its builder left it unnamed.
constexpr const char* DEFAULT_CLIP_NAME = "Default";

using Listeners = std::vector<std::function<void(const std::string&)>>;

// Where the animator stood before it called out; if the call moved it, the caller's plan is stale.
struct Playhead {
    std::string clip;
    float time;
    bool enabled;
    explicit Playhead(const Animator& a) : clip(a.CurrentClip()), time(a.ClipTime()), enabled(a.Enabled()) {}
    bool Holds(const Animator& a) const {
        return a.CurrentClip() == clip && a.ClipTime() == time && a.Enabled() == enabled;
    }
};

// Animators now running their complete listeners: a listener calling Finish must not complete again.
std::vector<const Animator*>& Completing() {
    static std::vector<const Animator*> animators;
    return animators;
}

struct CompletionGuard {
    explicit CompletionGuard(const Animator* a) : animator(a) { Completing().push_back(a); }
    ~CompletionGuard() {
        auto& v = Completing();
        v.erase(std::find(v.begin(), v.end(), animator));
    }
    const Animator* animator;
};

bool IsCompleting(const Animator* a) {
    const auto& v = Completing();
    return std::find(v.begin(), v.end(), a) != v.end();
}

void Notify(const Listeners& listeners, const std::string& clip) {
    const Listeners copy = listeners;
    for (const auto& f : copy)
        if (f) f(clip);
}

// Only events and Active curves run outside code while a clip is read; the others are read in place.
bool CallsOut(const AnimationClip& clip) {
    if (!clip.events.empty()) return true;
    return std::any_of(clip.curves.begin(), clip.curves.end(),
                       [](const AnimCurve& c) { return c.property == AnimProperty::Active; });
}

// The clip to read across calls out: a handler may replace the stored clip under the reader.
const AnimationClip& Stable(const AnimationClip& stored, std::optional<AnimationClip>& hold) {
    if (!CallsOut(stored)) return stored;
    hold = stored;
    return *hold;
}

void SortByTime(AnimationClip& clip) {
    for (AnimCurve& c : clip.curves)
        std::stable_sort(c.keys.begin(), c.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
}

// The first pending trigger that has a clip, removed from pending; triggers without one stay.
std::optional<std::string> TakeMappedTrigger(std::vector<std::string>& pending,
                                             const std::map<std::string, std::string>& triggerToClip,
                                             const std::map<std::string, AnimationClip>& clips) {
    for (auto it = pending.begin(); it != pending.end(); ++it) {
        auto mapped = triggerToClip.find(*it);
        if (mapped == triggerToClip.end() || !clips.count(mapped->second)) continue;
        std::string clip = mapped->second;
        pending.erase(it);
        return clip;
    }
    return std::nullopt;
}

// The spans of clip time that a step from `from` to `to` sweeps over on a loop of length len, for
// firing events, and the time it ends at.
struct Sweep {
    std::vector<std::pair<float, float>> spans;
    float end = 0;
};

Sweep SweepLoop(float from, float to, float len) {
    Sweep s;
    if (to < len) {
        s.spans.emplace_back(from, to);
        s.end = to;
        return s;
    }
    s.spans.emplace_back(from, len);
    to -= len;
    for (int n = 0; to >= len; ++n) {
        if (n == MAX_LOOPS_PER_STEP) {
            to = std::fmod(to, len);
            break;
        }
        s.spans.emplace_back(BEFORE_START, len);
        to -= len;
    }
    s.spans.emplace_back(BEFORE_START, to);
    s.end = to;
    return s;
}

// ---- writing one animated value ----

Color WithChannel(Color c, AnimProperty p, float v) {
    switch (p) {
        case AnimProperty::ColorR: c.r = v; break;
        case AnimProperty::ColorG: c.g = v; break;
        case AnimProperty::ColorB: c.b = v; break;
        default: c.a = v; break;
    }
    return c;
}

// Colour goes to the first picture, image, text or light of the object. An object with none of them
// but a canvas group (a popup's root) fades the group instead.
void ApplyColor(GameObject& o, AnimProperty p, float v) {
    for (const auto& owned : o.Components()) {
        Component* part = owned.get();
        if (auto* s = dynamic_cast<SpriteRenderer*>(part)) {
            s->Tint(WithChannel(s->Tint(), p, v));
            return;
        }
        if (auto* g = dynamic_cast<Graphic*>(part)) {
            g->Tint(WithChannel(g->Tint(), p, v));
            return;
        }
        if (auto* l = dynamic_cast<Light2D*>(part)) {
            l->LightColor(WithChannel(l->LightColor(), p, v));
            return;
        }
    }
    if (p != AnimProperty::Alpha) return;
    if (auto* group = o.GetComponent<CanvasGroup>()) group->Alpha = v;
}

// A rectangle placed by its parent's rectangle moves by its anchored position; anything else by its
// local position.
void ApplyPosition(Transform& t, bool horizontal, float v) {
    const Transform* parent = t.Parent();
    if (t.HasRect() && parent && parent->HasRect()) {
        Vec2 a = t.AnchoredPosition();
        (horizontal ? a.x : a.y) = v;
        t.AnchoredPosition(a);
        return;
    }
    Vec3 p = t.LocalPosition();
    (horizontal ? p.x : p.y) = v;
    t.LocalPosition(p);
}

bool IsMovement(AnimProperty p) {
    switch (p) {
    case AnimProperty::PositionX:
    case AnimProperty::PositionY:
    case AnimProperty::ScaleX:
    case AnimProperty::ScaleY:
    case AnimProperty::Scale:
    case AnimProperty::Rotation: return true;
    default: return false;
    }
}

void ApplyValue(GameObject& o, AnimProperty p, float v) {
    Transform& t = o.transform();
    switch (p) {
        case AnimProperty::PositionX: ApplyPosition(t, true, v); break;
        case AnimProperty::PositionY: ApplyPosition(t, false, v); break;
        case AnimProperty::ScaleX: t.LocalScale({v, t.LocalScale().y}); break;
        case AnimProperty::ScaleY: t.LocalScale({t.LocalScale().x, v}); break;
        case AnimProperty::Scale: t.LocalScale({v, v}); break;
        case AnimProperty::Rotation: t.LocalRotation(v); break;
        case AnimProperty::Active:
            if (o.ActiveSelf() != (v > 0.5f)) o.SetActive(v > 0.5f);
            break;
        default: ApplyColor(o, p, v); break;
    }
}

}  // namespace

// A clip without a set length ends at its last key or event, whichever is later, so that an event
// placed after the keys still fires.
float AnimationClip::Length() const {
    if (length > 0) return length;
    float end = 0;
    for (const AnimCurve& c : curves)
        for (const Keyframe& k : c.keys) end = std::max(end, k.time);
    for (const AnimEvent& e : events) end = std::max(end, e.time);
    return end;
}

// An unnamed clip is filed under its trigger, so that clips from the same builder never collide.
Animator& Animator::AddClip(AnimationClip clip, const std::string& trigger) {
    if (clip.name.empty()) clip.name = trigger;
    SortByTime(clip);
    const std::string name = clip.name;
    _triggerToClip[trigger] = name;
    _clips.insert_or_assign(name, std::move(clip));
    return *this;
}

Animator& Animator::DefaultClip(AnimationClip clip) {
    if (clip.name.empty()) clip.name = DEFAULT_CLIP_NAME;
    SortByTime(clip);
    const std::string name = clip.name;
    _defaultClip = name;
    _clips.insert_or_assign(name, std::move(clip));
    return *this;
}

void Animator::SetTrigger(const std::string& trigger) {
    if (!IsTriggerPending(trigger)) _pending.push_back(trigger);
}

void Animator::ResetTrigger(const std::string& trigger) {
    _pending.erase(std::remove(_pending.begin(), _pending.end(), trigger), _pending.end());
}

bool Animator::IsTriggerPending(const std::string& trigger) const {
    return std::find(_pending.begin(), _pending.end(), trigger) != _pending.end();
}

Animator& Animator::Enabled(bool enabled) {
    _enabled = enabled;
    return *this;
}

void Animator::Step(float dt) {
    if (!_enabled || _held) return;
    if (auto next = TakeMappedTrigger(_pending, _triggerToClip, _clips))
        Begin(*next);
    else if (_current.empty() && _defaultClip)
        Begin(*_defaultClip);
    if (_current.empty() || !_enabled) return;

    auto found = _clips.find(_current);
    if (found == _clips.end()) return;
    std::optional<AnimationClip> hold;
    const AnimationClip& clip = Stable(found->second, hold);
    const float len = clip.Length();
    const float to = _time + std::max(0.f, dt * clip.speed * Speed);
    if (!clip.loop && to >= len) return Finish();

    const Sweep sweep = clip.loop && len > 0 ? SweepLoop(_time, to, len) : Sweep{{{_time, to}}, to};
    const Playhead before(*this);
    for (const auto& [a, b] : sweep.spans) {
        FireEvents(clip, a, b);
        if (!before.Holds(*this)) return;
    }
    _time = sweep.end;
    Apply(clip, _time);
}

// A default clip that does not loop holds its last frame once played, rather than replaying.
void Animator::Finish() {
    if (_current.empty() || IsCompleting(this)) return;
    auto found = _clips.find(_current);
    if (found == _clips.end()) return;
    const std::string name = _current;
    const float len = found->second.Length();
    const bool isDefault = _defaultClip && *_defaultClip == name;
    if (isDefault && !found->second.loop && _time >= len) return;
    {
        std::optional<AnimationClip> hold;
        const AnimationClip& clip = Stable(found->second, hold);
        const Playhead before(*this);
        FireEvents(clip, _time, len);
        if (!before.Holds(*this)) return;
        _time = len;
        Apply(clip, len);
        if (_current != name || _time != len) return;
    }
    {
        CompletionGuard guard(this);
        Notify(_onComplete, name);
    }
    if (_current != name || _time != len || isDefault) return;
    if (_defaultClip) return Begin(*_defaultClip);
    _current.clear();
    _time = 0;
}

void Animator::Stop() {
    _pending.clear();
    _current.clear();
    _time = 0;
}

// Start listeners hear of the clip before its first frame; then its time-0 events fire and its
// first frame is written, so a clip started this frame never shows the previous pose.
void Animator::Begin(const std::string& clipName) {
    const std::string name = clipName;  // may alias a field that a listener changes
    _current = name;
    _time = 0;
    Notify(_onStart, name);
    if (_current != name || _time != 0) return;
    auto found = _clips.find(name);
    if (found == _clips.end()) return;
    std::optional<AnimationClip> hold;
    const AnimationClip& clip = Stable(found->second, hold);
    const Playhead started(*this);
    FireEvents(clip, BEFORE_START, 0);
    if (!started.Holds(*this)) return;
    Apply(clip, 0);
}

// With reduced motion a movement stands at its last key from the first frame: the change is made at
// once, and a loop (whose last key is its first) is held still; fades and colours run as they are.
void Animator::Apply(const AnimationClip& clip, float t) {
    const bool reduced = ReducedMotion();
    for (const AnimCurve& curve : clip.curves) {
        if (curve.keys.empty()) continue;
        GameObject* target = curve.target.empty() ? &gameObject() : gameObject().Find(curve.target);
        if (!target) continue;
        const float value = reduced && IsMovement(curve.property) ? curve.keys.back().value
                                                                  : engine::EvaluateCurve(curve.keys, t);
        ApplyValue(*target, curve.property, value);
    }
}

// Events in (from, to], in time order, to every behaviour of the object. A handler that moves the
// animator on (a new clip, a finish, switching it off) ends the run: the rest belong to a stale plan.
void Animator::FireEvents(const AnimationClip& clip, float from, float to) {
    if (clip.events.empty()) return;
    const Playhead before(*this);
    for (const AnimEvent& e : clip.events) {
        if (e.time > to) break;
        if (e.time <= from) continue;
        for (Behaviour* b : gameObject().GetComponents<Behaviour>()) b->InvokeAnimationEvent(e.name);
        if (!before.Holds(*this)) return;
    }
}

}  // namespace platform
