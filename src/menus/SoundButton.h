#pragma once
// Switches sound effects on and off.
//
// The template hands it "on" and "off", the two pictures.
#include "menus/ToggleButton.h"

class SoundButton : public ToggleButton {
public:
    struct Parts {
        platform::GameObject* on = nullptr;
        platform::GameObject* off = nullptr;
    };

    explicit SoundButton(const Parts& parts) : _on(parts.on), _off(parts.off) {}
    const char* KindName() const override { return "SoundButton"; }

    void ToggleAction() override;
    void ToggleSprite() override;

private:
    platform::GameObject* _on = nullptr;
    platform::GameObject* _off = nullptr;
};
