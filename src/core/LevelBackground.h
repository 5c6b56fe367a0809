#pragma once
// The Level scene's background picture: the active colour theme's own, or the default one when the
// theme has none or the colour-blind palette is on (the palette is shown on the plain background).
#include "platform/Behaviour.h"
#include "platform/Rendering.h"

class LevelBackground : public platform::Behaviour {
public:
    // The picture is the scene's; it is set when the part is created.
    explicit LevelBackground(platform::SpriteRenderer& background) : _background(&background) {}
    const char* KindName() const override { return "LevelBackground"; }
    void Awake() override;

    platform::SpriteRenderer* Background() const { return _background; }

private:
    platform::SpriteRenderer* _background = nullptr;
};
