/*
 * Fills in a short text and fires its animation triggers; Init, both triggers and TextUi bind
 * first, so they work even before Awake.
 */
#include "services/FloatingTextUI.h"

void FloatingTextUI::Awake() { Bind(); }

void FloatingTextUI::Bind() {
    // Parts are looked up once only; one not found stays null.
    if (_bound) return;
    _bound = true;
    _animator = gameObject().GetComponent<platform::Animator>();
    _text = gameObject().GetComponentInChildren<platform::Text>(true);
}

FloatingTextUI& FloatingTextUI::Init(const std::string& text) {
    Bind();
    if (_text) _text->Content(text);
    return *this;
}

void FloatingTextUI::AnimatePenalty() {
    Bind();
    if (_animator) _animator->SetTrigger("Penalty");
}

void FloatingTextUI::AnimateTimeAdd() {
    Bind();
    if (_animator) _animator->SetTrigger("TimeAdd");
}

platform::Text* FloatingTextUI::TextUi() {
    Bind();
    return _text;
}
