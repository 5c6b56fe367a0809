#pragma once
// The Level scene's graphics detail. With the player's graphics setting low, the background is drawn
// with the plain material and the scene's global light goes off, so a weak phone draws less; with the
// setting high the scene stays as built.
#include "platform/Behaviour.h"
#include "platform/Rendering.h"

// How a world picture is drawn: its tint over the picture and how it blends with what lies below.
struct SpriteMaterial {
    platform::Color tint{1, 1, 1, 1};
    platform::BlendMode blend = platform::BlendMode::Alpha;

    void ApplyTo(platform::SpriteRenderer& renderer) const { renderer.Tint(tint).Blend(blend); }
};

class LevelGraphicsManager : public platform::Behaviour {
public:
    LevelGraphicsManager(SpriteMaterial normal, platform::SpriteRenderer* background, platform::GameObject* globalLight)
        : _normal(normal), _background(background), _globalLight(globalLight) {}
    const char* KindName() const override { return "LevelGraphicsManager"; }
    void Awake() override;

private:
    SpriteMaterial _normal;
    platform::SpriteRenderer* _background = nullptr;
    platform::GameObject* _globalLight = nullptr;
};
