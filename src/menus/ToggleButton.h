#pragma once
// An on/off button for one player setting, showing the picture of the setting's current state. The
// order of a press is fixed: flip the setting, show its new picture, then the click sound, so that
// switching sound effects on is heard at once and switching them off is not. The same setting has a
// switch on more than one screen, so the picture is read again every time the button is shown.
//
// The button's object carries the Button.
#include "platform/Behaviour.h"
#include "platform/UI.h"

class ToggleButton : public platform::Behaviour {
public:
    const char* KindName() const override { return "ToggleButton"; }
    void Awake() override;
    void OnEnable() override { ToggleSprite(); }

    virtual void ToggleAction() = 0;
    virtual void ToggleSprite() = 0;

    platform::Button* ButtonUi() const { return _button; }

protected:
    // Shows one of the two pictures and hides the other.
    static void ShowOneOf(platform::GameObject* shown, platform::GameObject* hidden);

private:
    platform::Button* _button = nullptr;
};
