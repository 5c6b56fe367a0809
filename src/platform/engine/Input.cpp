#include "platform/Input.h"

#include <algorithm>

#include "platform/Advertising.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/InputState.h"

namespace platform {

namespace engine {

InputState& InputState::Get() {
    static InputState state;
    static const int hook = AddFrameHook(FrameStage::EndOfFrame, [] { state.EndFrame(); });
    (void)hook;
    return state;
}

void InputState::PointerDown(Vec2 p) {
    _wentDown = true;
    _held = true;
    _position = p;
    _downPosition = p;
}

void InputState::PointerMove(Vec2 p) {
    if (!(p == _position)) _moved = true;
    _position = p;
}

void InputState::PointerUp(Vec2 p) {
    _wentUp = true;
    _held = false;
    _position = p;
}

void InputState::EndFrame() {
    _wentDown = _wentUp = _moved = _back = false;
    _nav.reset();
}

void InputState::Reset() { *this = InputState(); }

}  // namespace engine

// A press on a full-screen advert is the advert's: the game never sees it begin, so it cannot turn
// into a swipe once the advert has gone.
bool Input::PointerWentDown() { return engine::InputState::Get().WentDown() && ads::ShowingAdKind().empty(); }
bool Input::PointerHeld() { return engine::InputState::Get().Held(); }
bool Input::PointerWentUp() { return engine::InputState::Get().WentUp(); }
Vec2 Input::PointerPosition() { return engine::InputState::Get().Position(); }
int Input::TouchCount() { return engine::InputState::Get().Touches(); }
// A full-screen advert takes the back key too: nothing behind it hears it.
bool Input::BackKeyPressed() { return engine::InputState::Get().Back() && ads::ShowingAdKind().empty(); }
// Keys reach the game only when no advert covers it, like presses.
bool Input::NavKeyPressed(NavKey key) {
    return engine::InputState::Get().NavPressed(key) && ads::ShowingAdKind().empty();
}
bool Input::AnyNavKeyPressed() { return engine::InputState::Get().AnyNavPressed() && ads::ShowingAdKind().empty(); }

Rect PressArea::Bounds() const {
    const Affine m = transform().WorldMatrix();
    const Vec2 h = _size * 0.5f;
    const Vec2 corners[4] = {m.Apply(_offset + Vec2{-h.x, -h.y}), m.Apply(_offset + Vec2{-h.x, h.y}),
                             m.Apply(_offset + Vec2{h.x, h.y}), m.Apply(_offset + Vec2{h.x, -h.y})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x); x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y); y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 PressArea::ClosestPoint(Vec2 world) const {
    const Rect b = Bounds();
    return {std::clamp(world.x, b.x, b.XMax()), std::clamp(world.y, b.y, b.YMax())};
}

}  // namespace platform
