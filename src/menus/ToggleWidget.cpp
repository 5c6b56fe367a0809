#include "menus/ToggleWidget.h"

void ToggleWidget::Bind() {
    if (_bound) return;
    _bound = true;
    _check = gameObject().FindDescendant("check");
    _animator = _check ? _check->GetComponent<platform::Animator>() : nullptr;
    if (!_animator) _animator = gameObject().GetComponent<platform::Animator>();
}

ToggleWidget& ToggleWidget::Active(bool active) {
    _active = active;
    UpdateCheck();
    return *this;
}

ToggleWidget& ToggleWidget::Toggle() { return Active(!_active); }

void ToggleWidget::UpdateCheck() {
    Bind();
    if (!_check) return;
    _check->SetActive(_active);
    if (_active && _animator) _animator->SetTrigger(TOGGLE_ON_TRIGGER);
}
