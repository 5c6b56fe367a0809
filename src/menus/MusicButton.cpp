/*
 * Flips the music setting in the player's record and picks the picture by reading that record
 * again, keeping no copy here.
 */
#include "menus/MusicButton.h"

#include "services/S.h"
#include "services/VariableManager.h"

void MusicButton::ToggleAction() {
    models::PlayerData& data = S::VariableManager()->PlayerData();
    data.MusicOn(!data.MusicOn());
}

void MusicButton::ToggleSprite() {
    const bool on = S::VariableManager()->PlayerData().MusicOn();
    if (on) ShowOneOf(_on, _off);
    else ShowOneOf(_off, _on);
}
