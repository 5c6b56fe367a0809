#pragma once
// The tick at the right-hand end of a theme row: shown, with a little pop, on the chosen theme only.
//
// The template hands it "check" (the tick, shown or hidden) and its Animator with the trigger "ToggleOn".
#include "menus/ListViewWidget.h"
#include "platform/Animation.h"

class ToggleWidget : public ListViewWidget {
public:
    static constexpr const char* TOGGLE_ON_TRIGGER = "ToggleOn";

    struct Parts {
        platform::GameObject* check = nullptr;
        platform::Animator* animator = nullptr;
    };

    explicit ToggleWidget(const Parts& parts) : _check(parts.check), _animator(parts.animator) {}
    const char* KindName() const override { return "ToggleWidget"; }

    // Setting a tick that is already on replays its pop, so a repeated choice still answers the tap.
    ToggleWidget& Active(bool active);
    bool Active() const { return _active; }
    ToggleWidget& Toggle();

    platform::GameObject* Check() { return _check; }

private:
    void UpdateCheck();

    platform::GameObject* _check = nullptr;
    platform::Animator* _animator = nullptr;
    bool _active = false;
};
