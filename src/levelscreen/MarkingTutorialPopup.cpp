/*
 * Triggers the three pins' animations one after another, PIN_INTERVAL apart, once the popup's own
 * animation reports that it is complete.
 */
#include "levelscreen/MarkingTutorialPopup.h"

#include "levelscreen/LevelScreenParts.h"

void MarkingTutorialPopup::Awake() {
    ConfirmationPopup::Awake();
    OnAnimationComplete([this] {
        // A completion reported while the pins are still appearing must not start a second
        // sequence.
        if (!_showPins.Running()) _showPins = StartTask(ShowPins());
    });
}

platform::Task MarkingTutorialPopup::ShowPins() {
    if (_pin1Animator) _pin1Animator->SetTrigger(SHOW);
    co_await platform::WaitSeconds(PIN_INTERVAL);
    if (_pin2Animator) _pin2Animator->SetTrigger(SHOW);
    co_await platform::WaitSeconds(PIN_INTERVAL);
    if (_pin3Animator) _pin3Animator->SetTrigger(SHOW);
}
