#pragma once
// The part through which animations report back: a clip calls the named operations below through its
// animation events ("OnAnimationStarted", "OnAnimationComplete", "DestroySelf", ...), and whoever set
// up the animated object hears of it once.
#include <functional>

#include "platform/Behaviour.h"

class AnimationCallback : public platform::Behaviour {
public:
    using Action = std::function<void()>;

    AnimationCallback();
    const char* KindName() const override { return "AnimationCallback"; }

    // Each runs its one-shot action, if one is set, and forgets it.
    void OnAnimationStarted();
    void OnAnimationComplete();
    void OnDestroySelf();
    // Each sets the one-shot action for that moment, replacing an earlier one.
    AnimationCallback& OnAnimationStarted(Action action);
    AnimationCallback& OnAnimationComplete(Action action);
    AnimationCallback& OnDestroySelf(Action action);

    // Runs the destroy action, then removes the object (at the end of the frame).
    void DestroySelf();
    void DisableSelf();
    void DestroyParent();

private:
    Action _onAnimationComplete;
    Action _onDestroySelf;
    Action _onAnimationStarted;
};

// Runs a one-shot action and clears it first, so that the action may set a new one of its own.
inline void RunOnce(std::function<void()>& action) {
    if (!action) return;
    auto run = std::move(action);
    action = nullptr;
    run();
}
