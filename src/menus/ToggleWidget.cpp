/*
 * Keeps an on/off flag and mirrors it onto the tick, pulling the animator trigger only for on.
 */
#include "menus/ToggleWidget.h"

ToggleWidget& ToggleWidget::Active(bool active) {
    _active = active;
    UpdateCheck();
    return *this;
}

ToggleWidget& ToggleWidget::Toggle() { return Active(!_active); }

void ToggleWidget::UpdateCheck() {
    if (!_check) return;
    _check->SetActive(_active);
    if (_active && _animator) _animator->SetTrigger(TOGGLE_ON_TRIGGER);
}
