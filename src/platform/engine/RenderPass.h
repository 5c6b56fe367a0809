#pragma once
// Draws one frame: the world through the main camera (by drawing layer, order in layer, tree order),
// then every canvas over it (tree order, scroll views clipping their content), then overlays.
#include <functional>

#include "platform/engine/GraphicsDevice.h"

namespace platform::engine {

class World;
// Always draws the frame; IfChanged draws it only when its drawing calls differ from those of the frame
// drawn last (the device then still shows that one); Whole draws all of it, as after the window was
// exposed. Except for Whole, on a device that keeps its frame only the areas that differ from the frame
// drawn last are drawn again (unless HUESHAPE_FULL_REDRAW is set in the environment, which makes
// every frame drawn whole, to compare with). True when the device was drawn on.
enum class RenderMode { Always, IfChanged, Whole };
bool RenderFrame(World& world, RenderMode mode = RenderMode::Always);
// Extra drawing over everything (the simulated adverts); returns an id for removal.
int AddOverlayDrawer(std::function<void(GraphicsDevice&)> draw);
void RemoveOverlayDrawer(int id);
// Drops the screen snapshot and the frame last drawn (for a device being replaced, whose textures go
// with it).
void ForgetScreenSnapshot();

// Geometry helpers shared by the drawers.
void DrawQuad(GraphicsDevice& g, TextureId tex, const Vec2 cornersYDown[4], Color c, BlendMode blend = BlendMode::Alpha);
void DrawRoundedRect(GraphicsDevice& g, const PixelRect& r, float radius, Color c);
void DrawDisc(GraphicsDevice& g, Vec2 centreYDown, float radius, int segments, Color c);

}  // namespace platform::engine
