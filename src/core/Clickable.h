#pragma once
// Turns a press on its object's press area into a plain callback, so that whoever builds the object
// decides what a press means.
#include <functional>

#include "platform/Behaviour.h"

namespace models {

class Clickable : public platform::Behaviour {
public:
    const char* KindName() const override { return "Clickable"; }

    // Replaces the callback; an empty one makes presses do nothing.
    Clickable& OnPress(std::function<void()> onPress) {
        _onPress = std::move(onPress);
        return *this;
    }
    void OnPointerDown() override;

private:
    std::function<void()> _onPress;
};

}  // namespace models
