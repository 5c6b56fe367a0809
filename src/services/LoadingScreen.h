#pragma once
// The screen shown while a scene loads. It has no behaviour of its own beyond taking the still its
// backdrop shows (the screen it replaces) and staying on top of the other screens, under the fade
// overlay and any popup.
#include "services/Menu.h"

class LoadingScreen : public Menu {
public:
    const char* KindName() const override { return "LoadingScreen"; }
    void OnEnable() override;
};
