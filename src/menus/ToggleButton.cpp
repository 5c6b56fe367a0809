/*
 * Runs the shared press sequence, leaving the setting and its pictures to the subclass.
 */
#include "menus/ToggleButton.h"

#include "services/AudioManager.h"
#include "core/vocabulary/AudioTypes.h"
#include "services/S.h"

void ToggleButton::Awake() {
    _button = gameObject().GetComponent<platform::Button>();
    // Drawn before the button check, so an object without a Button still shows the setting's
    // state.
    ToggleSprite();
    if (!_button) return;
    _button->AddListener([this] {
        ToggleAction();
        ToggleSprite();
        S::AudioManager()->PlaySound(Sounds::ButtonPress);
    });
}

void ToggleButton::ShowOneOf(platform::GameObject* shown, platform::GameObject* hidden) {
    if (hidden) hidden->SetActive(false);
    if (shown) shown->SetActive(true);
}
