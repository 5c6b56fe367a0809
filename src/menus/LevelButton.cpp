/*
 * Dresses a level button from a LevelDetails and wires its click. Init sets the number, medals and
 * background without touching the click handlers, which OnClick replaces as a set. A piece the
 * scene left out is skipped.
 */
#include "menus/LevelButton.h"

#include <string>

#include "services/AudioManager.h"
#include "services/S.h"

LevelButton& LevelButton::Init(const models::LevelDetails& levelDetails) {
    // LevelNo counts from 0 and the label from 1, so level 0 reads "1".
    if (_text) _text->Content(std::to_string(levelDetails.LevelNo() + 1));
    // An unplayed level shows no medal shapes at all; a played one shows each medal lit or as a shadow.
    platform::Color fast = MEDAL_NONE, flawless = MEDAL_NONE;
    platform::Color background = UNPLAYED_BACKGROUND;
    if (levelDetails.IsPlayed()) {
        background = PLAYED_BACKGROUND;
        fast = levelDetails.HasFastSolveMedal() ? MEDAL_EARNED : MEDAL_MISSING;
        flawless = levelDetails.HasFlawlessMedal() ? MEDAL_EARNED : MEDAL_MISSING;
    }
    if (_fastSolveMedal) _fastSolveMedal->Tint(fast);
    if (_flawlessMedal) _flawlessMedal->Tint(flawless);
    if (_buttonContainer) _buttonContainer->Tint(background);
    return *this;
}

LevelButton& LevelButton::OnClick(Action action) {
    if (!_button) return *this;
    // This takes off the sound handler too, so both are added again below, the sound first.
    _button->RemoveAllListeners();
    _button->AddListener([] {
        S::AudioManager()->PlaySound(Sounds::ButtonPress);
    });
    // With an empty action the button still sounds but does nothing more.
    _button->AddListener([action = std::move(action)] {
        if (action) action();
    });
    return *this;
}

void LevelButton::Show() {
    if (!gameObject().ActiveSelf()) gameObject().SetActive(true);
}

void LevelButton::Hide() {
    if (gameObject().ActiveSelf()) gameObject().SetActive(false);
}
