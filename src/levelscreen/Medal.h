#pragma once
// One medal of the level-clear popup. It waits hidden until Show, and its clip starts by itself as soon
// as it is shown, calling OnAnimationStarted (the medal sound) and OnAnimationComplete (whatever comes
// next in the popup's sequence).
#include "platform/Animation.h"
#include "services/AnimationCallback.h"

class Medal : public AnimationCallback {
public:
    const char* KindName() const override { return "Medal"; }
    // Before the clip first starts: the sound belongs to the moment the medal appears.
    void Awake() override;

    void Show();
    bool IsShowing() const { return gameObject().ActiveSelf(); }

private:
    platform::Animator* _animator = nullptr;
};
