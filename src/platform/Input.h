#pragma once
// Input: the primary pointer (mouse button or first touch), press areas on objects, the back key, and the
// keys and gamepad buttons that play the game without a pointer.
#include "platform/Math.h"
#include "platform/SceneGraph.h"

namespace platform {

// Keys and gamepad buttons for playing without a pointer. The gamepad's D-pad arrives as the arrow keys
// (Left, Right, Up, Down): moving is the same whatever moves. Its face buttons stay their own (PadA, PadB,
// PadStart), because B means "back one step" in a level and "back" in a menu, unlike any one key.
enum class NavKey { Left, Right, Up, Down, Enter, Space, Tab, ShiftTab, Escape, H, M, P, PadA, PadB, PadStart, Count };

class Input {
public:
    static bool PointerWentDown();  // went down in this frame
    static bool PointerHeld();      // down now (including the frame it went down)
    static bool PointerWentUp();    // released in this frame
    static Vec2 PointerPosition();  // window pixels, y down from the top
    static int TouchCount();        // touches now down (0 or 1 for a mouse)
    static bool BackKeyPressed();   // the back key (Escape, the phone's back) was pressed this frame
    // The key or button was pressed this frame; a held key's repeats count as presses, except Escape's.
    static bool NavKeyPressed(NavKey key);
    static bool AnyNavKeyPressed();  // any of them
};

// A box-shaped press area in its object's local units. A pointer going down inside it tells every
// behaviour of the object (OnPointerDown) before the frame's per-frame steps run.
class PressArea : public Component {
public:
    const char* KindName() const override { return "PressArea"; }
    Vec2 Size() const { return _size; }
    PressArea& Size(Vec2 s) { _size = s; return *this; }
    Vec2 Offset() const { return _offset; }
    PressArea& Offset(Vec2 o) { _offset = o; return *this; }
    bool Enabled() const { return _enabled; }
    PressArea& Enabled(bool v) { _enabled = v; return *this; }

    // The area's world bounds (axis-aligned around its transformed corners).
    Rect Bounds() const;
    // The point of the area nearest to a world point (the point itself when inside).
    Vec2 ClosestPoint(Vec2 world) const;

private:
    Vec2 _size{1, 1};
    Vec2 _offset{};
    bool _enabled = true;
};

}  // namespace platform
