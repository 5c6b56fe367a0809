/*
 * Inverts the sound effects flag in the player's record and chooses the picture from the flag as
 * it then stands.
 */
#include "menus/SoundButton.h"

#include "services/S.h"
#include "services/VariableManager.h"

void SoundButton::ToggleAction() {
    models::PlayerData& data = S::VariableManager()->PlayerData();
    data.SFXOn(!data.SFXOn());
}

void SoundButton::ToggleSprite() {
    const bool on = S::VariableManager()->PlayerData().SFXOn();
    if (on) ShowOneOf(_on, _off);
    else ShowOneOf(_off, _on);
}
