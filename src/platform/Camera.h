#pragma once
// The orthographic camera that shows the world. Its object's position is the view's centre.
#include "platform/Math.h"
#include "platform/SceneGraph.h"

namespace platform {

class Camera : public Component {
public:
    const char* KindName() const override { return "Camera"; }
    // The camera marked main in the current scene (the first one created), or nullptr.
    static Camera* Main();
    Camera();
    ~Camera() override;

    // Half the visible height in world units.
    float OrthographicSize() const { return _size; }
    Camera& OrthographicSize(float s) { _size = s; return *this; }
    // Width over height of the view; follows the window.
    float Aspect() const;
    Color BackgroundColor() const { return _background; }
    Camera& BackgroundColor(Color c) { _background = c; return *this; }

    // Window pixels (y down from the top) to world units and back.
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;
    // World units per window pixel.
    float UnitsPerPixel() const;

private:
    float _size = 5;
    Color _background{0.05f, 0.06f, 0.09f, 1};
};

}  // namespace platform
