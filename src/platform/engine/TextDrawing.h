#pragma once
// Draws a laid-out rich text as textured quads, one per run, under the text object's transform.
#include "platform/Math.h"
#include "platform/UI.h"
#include "platform/engine/GraphicsDevice.h"

namespace platform::engine {

// world maps the text object's local canvas units to window pixels, y up; the rectangle of rectSize
// sits around the local origin as pivot places it. tint multiplies everything (fades, pressed buttons).
// The layout is made at the canvas's pixel scale, so texts keep their line breaks while they scale.
void DrawText(GraphicsDevice& device, const Text& text, const Affine& world, Vec2 rectSize, Vec2 pivot, Color tint);
// The same, laid out at an explicit pixel scale (window pixels per local unit), for texts off a canvas.
void DrawText(GraphicsDevice& device, const Text& text, const Affine& world, Vec2 rectSize, Vec2 pivot, Color tint,
              float pixelScale);

}  // namespace platform::engine
