/*
 * Sizes and places one background picture so that it fills the main camera's view. Awake picks the
 * picture for the colour theme, and Fit runs there, on each Update and when the floor anchor is
 * set. Fit measures picture, camera and window, gets a placement from the static Cover functions
 * and writes it to the renderer.
 */
#include "core/LevelBackground.h"

#include <algorithm>
#include <string>

#include "core/vocabulary/Constants.h"
#include "core/ExtensionMethods.h"
#include "data/ResourceLoader.h"
#include "platform/Camera.h"
#include "platform/UI.h"
#include "services/S.h"
#include "services/VariableManager.h"

using platform::Vec2;

void LevelBackground::Awake() {
    if (!_background) return;
    const std::string theme = S::VariableManager()->ColorTheme();
    _background->Sprite(ResourceLoader::LoadBackground(theme));
    Fit();
}

void LevelBackground::Update() { Fit(); }

LevelBackground& LevelBackground::FloorAt(const platform::Transform* anchor) {
    _floorAnchor = anchor;
    Fit();
    return *this;
}

LevelBackground::Placement LevelBackground::Cover(float pictureAspect, Vec2 view) {
    if (pictureAspect <= 0 || view.y <= 0) return {view, {0, 0}};
    // Both axes scale together, so the shape is kept: aspect 0.5 over a 6 by 10 view gives 6 by
    // 12.
    return {{std::max(view.x, view.y * pictureAspect), std::max(view.y, view.x / pictureAspect)}, {0, 0}};
}

// Lowering the picture to bring its floor down opens a gap at the top, which a larger picture closes;
// raising it keeps the top covered and needs the bottom edge to stay below the view's.
LevelBackground::Placement LevelBackground::Cover(float pictureAspect, Vec2 view, float floorY) {
    Placement p = Cover(pictureAspect, view);
    if (pictureAspect <= 0 || view.y <= 0) return p;
    const float top = view.y / 2, bottom = -view.y / 2;
    // The share 1 - FLOOR_LINE of the height lies above the floor and must reach the view's top:
    // with view height 10 and floorY -3, that is 8 / 0.76, about 10.5.
    const float needed = (top - floorY) / (1 - FLOOR_LINE);
    if (p.size.y < needed) p.size = {needed * pictureAspect, needed};
    const float centre = floorY + (0.5f - FLOOR_LINE) * p.size.y;
    // The picture is at least as high as the view here, so the lower bound cannot pass the upper
    // one, which std::clamp requires.
    p.offset.y = std::clamp(centre, top - p.size.y / 2, bottom + p.size.y / 2);
    return p;
}

void LevelBackground::Fit() {
    const platform::Camera* camera = platform::Camera::Main();
    if (!_background || !camera) return;
    const platform::Picture& picture = _background->Sprite();
    if (!picture || picture->width <= 0 || picture->height <= 0) return;
    const float aspect = static_cast<float>(picture->width) / static_cast<float>(picture->height);
    const Vec2 view{ExtensionMethods::Width(*camera), ExtensionMethods::Height(*camera)};
    Placement p = Cover(aspect, view);
    const float windowHeight = platform::Canvas::CanvasSize().y * platform::Canvas::ScaleFactor();
    if (_floorAnchor && windowHeight > 0) {
        // Canvas elements sit in window pixels, y up from the bottom.
        const float floorY = (_floorAnchor->Position().y / windowHeight - 0.5f) * view.y;
        // An anchor at 200 in a window 1000 high, with view height 10, gives floorY -3.
        p = Cover(aspect, view, floorY);
    }
    _background->Size(p.size);
    _background->transform().LocalPosition({p.offset.x, p.offset.y, 0});
}
