#pragma once
// A short text on the screen layer that rises and fades: the "+5s" under Arcade's time display, or a
// penalty. Its template's clips (triggers "TimeAdd" and "Penalty") end by calling DestroySelf.
#include <string>

#include "platform/Animation.h"
#include "platform/UI.h"
#include "services/AnimationCallback.h"

class FloatingTextUI : public AnimationCallback {
public:
    const char* KindName() const override { return "FloatingTextUI"; }
    void Awake() override;

    FloatingTextUI& Init(const std::string& text);
    void AnimatePenalty();
    void AnimateTimeAdd();
    platform::Text* TextUi();

private:
    void Bind();

    platform::Text* _text = nullptr;
    platform::Animator* _animator = nullptr;
    bool _bound = false;
};
