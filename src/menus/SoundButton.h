#pragma once
// Switches sound effects on and off.
//
// Template parts: "on" and "off", the two pictures.
#include "menus/ToggleButton.h"

class SoundButton : public ToggleButton {
public:
    const char* KindName() const override { return "SoundButton"; }
    void Awake() override;

    void ToggleAction() override;
    void ToggleSprite() override;

private:
    platform::GameObject* _on = nullptr;
    platform::GameObject* _off = nullptr;
};
