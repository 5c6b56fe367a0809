#pragma once
// The pointer, back key and navigation keys as the back end (or the driver) reports them, folded into per-frame facts.
#include <bitset>

#include "platform/Input.h"
#include "platform/Math.h"

namespace platform::engine {

class InputState {
public:
    static InputState& Get();
    // Event side, between frames. Positions are window pixels, y down.
    void PointerDown(Vec2 p);
    void PointerMove(Vec2 p);
    void PointerUp(Vec2 p);
    void TouchCount(int n) { _touches = n; }
    void BackKey() { _back = true; }
    void NavKeyDown(NavKey k) { _nav.set(static_cast<std::size_t>(k)); }
    // Frame side.
    bool WentDown() const { return _wentDown; }
    bool WentUp() const { return _wentUp; }
    bool Held() const { return _held; }
    bool Moved() const { return _moved; }
    Vec2 Position() const { return _position; }
    Vec2 DownPosition() const { return _downPosition; }
    int Touches() const { return _touches; }
    bool Back() const { return _back; }
    bool NavPressed(NavKey k) const { return _nav.test(static_cast<std::size_t>(k)); }
    bool AnyNavPressed() const { return _nav.any(); }
    // After each frame: the one-frame facts are cleared.
    void EndFrame();
    void Reset();

private:
    bool _wentDown = false, _wentUp = false, _held = false, _moved = false, _back = false;
    std::bitset<static_cast<std::size_t>(NavKey::Count)> _nav;
    int _touches = 0;
    Vec2 _position{}, _downPosition{};
};

}  // namespace platform::engine
