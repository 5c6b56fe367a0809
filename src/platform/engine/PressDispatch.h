#pragma once
// Turns the frame's pointer facts into presses: canvas buttons and scroll views first (topmost drawn
// wins and shields what lies under it), then press areas in the world.
#include "platform/Math.h"
#include "platform/SceneGraph.h"

namespace platform::engine {

void DispatchPointer();
// The topmost shown canvas element under a window pixel that takes presses, or nullptr.
GameObject* CanvasHitTest(Vec2 windowPixel);
// Canvas roots in drawing order (lowest sort order first).
std::vector<GameObject*> CanvasRootsInOrder();
// Whether a window pixel lies inside an object's screen rectangle (canvas objects).
bool RectContainsPixel(const GameObject& o, Vec2 windowPixel);
// The button under a held pointer that went down on it (drawn pressed), or nullptr.
GameObject* PressedButton();

}  // namespace platform::engine
