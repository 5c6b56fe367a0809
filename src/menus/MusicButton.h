#pragma once
// Switches the music on and off (the record starts or stops the music itself).
//
// Template parts: "on" and "off", the two pictures.
#include "menus/ToggleButton.h"

class MusicButton : public ToggleButton {
public:
    const char* KindName() const override { return "MusicButton"; }
    void Awake() override;

    void ToggleAction() override;
    void ToggleSprite() override;

private:
    platform::GameObject* _on = nullptr;
    platform::GameObject* _off = nullptr;
};
