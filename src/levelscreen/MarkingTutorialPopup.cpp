#include "levelscreen/MarkingTutorialPopup.h"

#include "levelscreen/LevelScreenParts.h"

using levelscreen::PartNamed;

void MarkingTutorialPopup::Awake() {
    ConfirmationPopup::Awake();
    BindPins();
    OnAnimationComplete([this] {
        if (!_showPins.Running()) _showPins = StartTask(ShowPins());
    });
}

void MarkingTutorialPopup::BindPins() {
    _pin1Animator = PartNamed<platform::Animator>(gameObject(), "pin1Animator");
    _pin2Animator = PartNamed<platform::Animator>(gameObject(), "pin2Animator");
    _pin3Animator = PartNamed<platform::Animator>(gameObject(), "pin3Animator");
}

platform::Task MarkingTutorialPopup::ShowPins() {
    if (_pin1Animator) _pin1Animator->SetTrigger(SHOW);
    co_await platform::WaitSeconds(PIN_INTERVAL);
    if (_pin2Animator) _pin2Animator->SetTrigger(SHOW);
    co_await platform::WaitSeconds(PIN_INTERVAL);
    if (_pin3Animator) _pin3Animator->SetTrigger(SHOW);
}
