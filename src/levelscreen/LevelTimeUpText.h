#pragma once
// The banner of Arcade's time-up moment. It comes in with the trigger "PopOut" on its own animator; its
// words are the descendant text "text".
#include "platform/Animation.h"
#include "platform/UI.h"
#include "services/AnimationCallback.h"

class LevelTimeUpText : public AnimationCallback {
public:
    static constexpr const char* POP_OUT = "PopOut";

    const char* KindName() const override { return "LevelTimeUpText"; }
    void Awake() override { Bind(); }

    // Shows the banner if hidden and pops it out, drawn above the grey that comes with it.
    void Show();
    void Hide();
    bool IsShowing() const { return gameObject().ActiveSelf(); }
    platform::Text* TextUi();

private:
    void Bind();

    platform::Animator* _animator = nullptr;
    platform::Text* _text = nullptr;
    bool _bound = false;
};
