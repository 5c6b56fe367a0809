#pragma once
// Input: the primary pointer (mouse button or first touch), press areas on objects, and the back key.
#include "platform/Math.h"
#include "platform/SceneGraph.h"

namespace platform {

class Input {
public:
    static bool PointerWentDown();  // went down in this frame
    static bool PointerHeld();      // down now (including the frame it went down)
    static bool PointerWentUp();    // released in this frame
    static Vec2 PointerPosition();  // window pixels, y down from the top
    static int TouchCount();        // touches now down (0 or 1 for a mouse)
    static bool BackKeyPressed();   // the back key (Escape, the phone's back) was pressed this frame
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
