#pragma once
// The banner of Arcade's time-up moment. It comes in with the trigger "PopOut" on its own animator; the
// scene data hands it that animator and its words.
#include "platform/Animation.h"
#include "platform/UI.h"
#include "services/AnimationCallback.h"

class LevelTimeUpText : public AnimationCallback {
public:
    static constexpr const char* POP_OUT = "PopOut";

    struct Parts {
        platform::Animator* animator = nullptr;
        platform::Text* text = nullptr;
    };

    explicit LevelTimeUpText(const Parts& parts) : _animator(parts.animator), _text(parts.text) {}
    const char* KindName() const override { return "LevelTimeUpText"; }

    // Shows the banner if hidden and pops it out, drawn above the grey that comes with it.
    void Show();
    void Hide();
    bool IsShowing() const { return gameObject().ActiveSelf(); }
    platform::Text* TextUi();

private:
    platform::Animator* _animator = nullptr;
    platform::Text* _text = nullptr;
};
