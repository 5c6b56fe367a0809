#pragma once
// Switches the music on and off (the record starts or stops the music itself).
//
// The template hands it "on" and "off", the two pictures.
#include "menus/ToggleButton.h"

class MusicButton : public ToggleButton {
public:
    struct Parts {
        platform::GameObject* on = nullptr;
        platform::GameObject* off = nullptr;
    };

    explicit MusicButton(const Parts& parts) : _on(parts.on), _off(parts.off) {}
    const char* KindName() const override { return "MusicButton"; }

    void ToggleAction() override;
    void ToggleSprite() override;

private:
    platform::GameObject* _on = nullptr;
    platform::GameObject* _off = nullptr;
};
