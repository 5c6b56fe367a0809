#pragma once
// A button that opens one of the game's pages on an outside service, in the browser or the service's
// app. The addresses are settings of the build (Metadata/Settings), so they can change without code;
// only web addresses are ever opened.
//
// The button's object carries the Button.
#include <string>

#include "platform/Behaviour.h"
#include "platform/UI.h"

class SocialMediaLink : public platform::Behaviour {
public:
    const char* KindName() const override { return "SocialMediaLink"; }
    void Awake() override;

    // The address to open.
    virtual std::string Link() const = 0;
    // Opens Link() when it is an http or https address; false (with a log line) otherwise.
    bool OpenLink() const;

    platform::Button* ButtonUi() const { return _button; }

private:
    platform::Button* _button = nullptr;
};
