// The animation step of the frame, and the curve arithmetic behind every animator.
#include "platform/engine/AnimationSystem.h"

#include <algorithm>

namespace platform::engine {

namespace {

// The children to visit are taken before the walk goes down, as an animation event may create, move
// or hide objects; they wait on one stack kept from frame to frame, so the walk allocates nothing.
std::vector<GameObject*>& PendingChildren() {
    static std::vector<GameObject*> pending;
    return pending;
}

}  // namespace

void StepAnimators(GameObject& root, float dt) {
    if (root.AnimatorsBelow() == 0 || !root.ActiveSelf() || root.Destroyed()) return;
    // An event may add parts here, which rebuilds the list: it is asked again for each animator, and
    // only those there before the step are stepped (parts are only ever appended).
    const std::size_t animators = root.Parts<Animator>().size();
    for (std::size_t k = 0; k < animators; ++k)
        if (Animator* a = root.Parts<Animator>()[k]; a->Enabled()) a->Step(dt);
    if (!root.ActiveSelf()) return;  // its own animation may have just hidden it
    std::vector<GameObject*>& pending = PendingChildren();
    const std::size_t from = pending.size();
    for (std::size_t i = 0; i < root.ChildCount(); ++i) pending.push_back(&root.Child(i));
    const std::size_t to = pending.size();
    for (std::size_t i = from; i < to; ++i) StepAnimators(*pending[i], dt);
    pending.resize(from);
}

float Ease(Easing easing, float u) {
    u = std::clamp(u, 0.f, 1.f);
    switch (easing) {
        case Easing::Linear: return u;
        case Easing::EaseIn: return u * u;
        case Easing::EaseOut: return 1 - (1 - u) * (1 - u);
        case Easing::EaseInOut: return u * u * (3 - 2 * u);
        case Easing::Step: return u < 1 ? 0.f : 1.f;
        case Easing::BackOut: {
            // The classic overshoot constant: about 10% past the target at u = 0.6.
            constexpr float S = 1.70158f;
            const float v = u - 1;
            return 1 + v * v * ((S + 1) * v + S);
        }
    }
    return u;
}

float EvaluateCurve(const std::vector<Keyframe>& keys, float t) {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    const auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                       [](float time, const Keyframe& k) { return time < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    return a.value + (b.value - a.value) * Ease(b.easing, (t - a.time) / span);
}

}  // namespace platform::engine
