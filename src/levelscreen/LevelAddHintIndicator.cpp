/*
 * Plays a pop-up in two stages: Animate triggers the indicator's own clip, and that clip's event
 * comes back through the handler set in the constructor to fade the picture and the text.
 */
#include "levelscreen/LevelAddHintIndicator.h"

#include "levelscreen/LevelScreenParts.h"

LevelAddHintIndicator::LevelAddHintIndicator(const Parts& parts)
    : _iconAnimator(parts.iconAnimator), _textAnimator(parts.textAnimator), _animator(parts.animator) {
    // The name has to match the event in the clip, or the children never fade.
    OnAnimationEvent("AnimateChildren", [this] { AnimateChildren(); });
}

void LevelAddHintIndicator::Enable() {
    if (!gameObject().ActiveSelf()) gameObject().SetActive(true);
}

void LevelAddHintIndicator::Animate() {
    if (_animator) _animator->SetTrigger(POP_UP);
}

void LevelAddHintIndicator::AnimateChildren() {
    if (_iconAnimator) _iconAnimator->SetTrigger(FADE_IN_OUT);
    if (_textAnimator) _textAnimator->SetTrigger(FADE_IN_OUT);
}
