#pragma once
// The time-trial screen. The mode has nothing to offer yet, so the screen is only a title under the
// back bar, which leads back to the play menu.
#include "services/Menu.h"

class MainTimeTrialMenu : public Menu {
public:
    const char* KindName() const override { return "MainTimeTrialMenu"; }
};
