/*
 * Ties animation event names to methods of the same name, which either run an action stored
 * earlier through the chainable setters or act on the game object directly.
 */
#include "services/AnimationCallback.h"

#include "platform/AppServices.h"

AnimationCallback::AnimationCallback() {
    OnAnimationEvent("OnAnimationStarted", [this] { OnAnimationStarted(); });
    OnAnimationEvent("OnAnimationComplete", [this] { OnAnimationComplete(); });
    OnAnimationEvent("OnDestroySelf", [this] { OnDestroySelf(); });
    OnAnimationEvent("DestroySelf", [this] { DestroySelf(); });
    OnAnimationEvent("DisableSelf", [this] { DisableSelf(); });
    OnAnimationEvent("DestroyParent", [this] { DestroyParent(); });
}

void AnimationCallback::OnAnimationStarted() { RunOnce(_onAnimationStarted); }
void AnimationCallback::OnAnimationComplete() { RunOnce(_onAnimationComplete); }
void AnimationCallback::OnDestroySelf() { RunOnce(_onDestroySelf); }

AnimationCallback& AnimationCallback::OnAnimationStarted(Action action) {
    _onAnimationStarted = std::move(action);
    return *this;
}

AnimationCallback& AnimationCallback::OnAnimationComplete(Action action) {
    _onAnimationComplete = std::move(action);
    return *this;
}

AnimationCallback& AnimationCallback::OnDestroySelf(Action action) {
    _onDestroySelf = std::move(action);
    return *this;
}

void AnimationCallback::DestroySelf() {
    // Runs before the removal is requested. If the clip has already fired "OnDestroySelf", the
    // action is used up and this call does nothing, so it cannot run twice.
    OnDestroySelf();
    gameObject().Destroy();
}

void AnimationCallback::DisableSelf() { gameObject().SetActive(false); }

void AnimationCallback::DestroyParent() {
    platform::Log("Destroy parent");
    // The destroy action is not run on this path, and an object without a parent only leaves the
    // log line.
    if (platform::GameObject* parent = gameObject().Parent()) parent->Destroy();
}
