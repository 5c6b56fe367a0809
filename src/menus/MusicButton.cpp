#include "menus/MusicButton.h"

#include "services/S.h"
#include "services/VariableManager.h"

void MusicButton::ToggleAction() {
    if (VariableManager* variables = S::VariableManager()) {
        models::PlayerData& data = variables->PlayerData();
        data.MusicOn(!data.MusicOn());
    }
}

void MusicButton::ToggleSprite() {
    const VariableManager* variables = S::VariableManager();
    const bool on = !variables || variables->PlayerData().MusicOn();
    if (on) ShowOneOf(_on, _off);
    else ShowOneOf(_off, _on);
}
