#pragma once
// The little "+1" with a hint picture that pops up when a rewarded advert has bought a hint. Its own
// clip (trigger "PopUp") calls AnimateChildren, which fades the picture and the text in and out
// (trigger "FadeInOut" on the animators of "iconAnimator" and "textAnimator").
#include "platform/Animation.h"
#include "services/AnimationCallback.h"

class LevelAddHintIndicator : public AnimationCallback {
public:
    static constexpr const char* POP_UP = "PopUp";
    static constexpr const char* FADE_IN_OUT = "FadeInOut";

    // The indicator's own animator and those of the picture and the text.
    struct Parts {
        platform::Animator* animator = nullptr;
        platform::Animator* iconAnimator = nullptr;
        platform::Animator* textAnimator = nullptr;
    };

    explicit LevelAddHintIndicator(const Parts& parts);
    const char* KindName() const override { return "LevelAddHintIndicator"; }

    void Enable();
    void Animate();
    void AnimateChildren();

private:
    platform::Animator* _iconAnimator = nullptr;
    platform::Animator* _textAnimator = nullptr;
    platform::Animator* _animator = nullptr;
};
