/*
 * Keeps a list of the living cameras and converts between window pixels, where y grows downwards,
 * and world units, where y grows upwards. Both conversions are centred on the camera's position
 * and share one scale, UnitsPerPixel.
 */
#include "platform/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/UI.h"
#include "platform/engine/Backends.h"

namespace platform {

namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cams;
    return cams;
}
Vec2 WindowSize() {
    if (auto* g = engine::Graphics()) return {static_cast<float>(g->Width()), static_cast<float>(g->Height())};
    return Canvas::CanvasSize() * Canvas::ScaleFactor();
}
}  // namespace

Camera::Camera() { Cameras().push_back(this); }
Camera::~Camera() { Cameras().erase(std::remove(Cameras().begin(), Cameras().end(), this), Cameras().end()); }

// The earliest constructed camera still alive; when it goes, the next oldest takes over.
Camera* Camera::Main() { return Cameras().empty() ? nullptr : Cameras().front(); }

float Camera::Aspect() const {
    const Vec2 w = WindowSize();
    return w.y > 0 ? w.x / w.y : 9.f / 16.f;
}

float Camera::UnitsPerPixel() const {
    const Vec2 w = WindowSize();
    return w.y > 0 ? 2 * _size / w.y : 0;
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    const Vec2 w = WindowSize();
    const Vec3 c = transform().Position();
    const float upp = UnitsPerPixel();
    return {c.x + (screen.x - w.x / 2) * upp, c.y + (w.y / 2 - screen.y) * upp, 0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec2 w = WindowSize();
    const Vec3 c = transform().Position();
    const float upp = UnitsPerPixel();
    // Avoids dividing by zero when the window has no height.
    if (upp <= 0) return {};
    return {w.x / 2 + (world.x - c.x) / upp, w.y / 2 - (world.y - c.y) / upp};
}

}  // namespace platform
