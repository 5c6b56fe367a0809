#include "menus/SoundButton.h"

#include "services/S.h"
#include "services/VariableManager.h"

void SoundButton::ToggleAction() {
    if (VariableManager* variables = S::VariableManager()) {
        models::PlayerData& data = variables->PlayerData();
        data.SFXOn(!data.SFXOn());
    }
}

void SoundButton::ToggleSprite() {
    const VariableManager* variables = S::VariableManager();
    const bool on = !variables || variables->PlayerData().SFXOn();
    if (on) ShowOneOf(_on, _off);
    else ShowOneOf(_off, _on);
}
