#pragma once
// The Level scene's background picture: the active colour theme's own, or the default one when the
// theme has none or the colour-blind palette is on (the palette is shown on the plain background).
//
// It rides on the camera and covers the whole view at the picture's own shape, whatever the window's:
// scaled up and cropped, never stretched. The backgrounds draw a floor (the neon theme's horizon) near
// their lower edge; it is kept at the level screen's grid anchor, under the start node, zooming in
// further where the view would otherwise show the picture's edge.
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Rendering.h"

class LevelBackground : public platform::Behaviour {
public:
    // Where the floor of our backgrounds lies: this share of the picture's height above its lower edge.
    static constexpr float FLOOR_LINE = 460.f / 1920.f;

    // The picture's size and its centre's offset from the view's centre, in view units.
    struct Placement {
        platform::Vec2 size;
        platform::Vec2 offset;
    };
    // A picture of that aspect (width over height) covering a view of that size, its floor at floorY
    // (from the view's centre, up) as near as covering allows.
    static Placement Cover(float pictureAspect, platform::Vec2 view, float floorY);
    // The same, centred, for a view without a floor to keep.
    static Placement Cover(float pictureAspect, platform::Vec2 view);

    // The picture is the scene's; it is set when the part is created.
    explicit LevelBackground(platform::SpriteRenderer& background) : _background(&background) {}
    const char* KindName() const override { return "LevelBackground"; }
    void Awake() override;
    // Follows the view's shape (a resized window) and the anchor.
    void Update() override;

    // The screen element whose lower edge the floor stays at (the level screen's grid anchor).
    LevelBackground& FloorAt(const platform::Transform* anchor);
    platform::SpriteRenderer* Background() const { return _background; }

private:
    void Fit();

    platform::SpriteRenderer* _background = nullptr;
    const platform::Transform* _floorAnchor = nullptr;
};
