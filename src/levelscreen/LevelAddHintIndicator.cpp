#include "levelscreen/LevelAddHintIndicator.h"

#include "levelscreen/LevelScreenParts.h"

LevelAddHintIndicator::LevelAddHintIndicator() {
    OnAnimationEvent("AnimateChildren", [this] { AnimateChildren(); });
}

void LevelAddHintIndicator::Bind() {
    if (_bound) return;
    _bound = true;
    _animator = gameObject().GetComponent<platform::Animator>();
    _iconAnimator = levelscreen::PartNamed<platform::Animator>(gameObject(), "iconAnimator");
    _textAnimator = levelscreen::PartNamed<platform::Animator>(gameObject(), "textAnimator");
}

void LevelAddHintIndicator::Enable() {
    if (!gameObject().ActiveSelf()) gameObject().SetActive(true);
}

void LevelAddHintIndicator::Animate() {
    Bind();
    if (_animator) _animator->SetTrigger(POP_UP);
}

void LevelAddHintIndicator::AnimateChildren() {
    Bind();
    if (_iconAnimator) _iconAnimator->SetTrigger(FADE_IN_OUT);
    if (_textAnimator) _textAnimator->SetTrigger(FADE_IN_OUT);
}
