#pragma once
// What the driver sees of the running game: shown objects with their window rectangles, and the game
// facts that the game's own code reports.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/Math.h"
#include "platform/SceneGraph.h"

namespace app {

// Window rectangle of an object (x, y from the top-left, in pixels): its screen rectangle on a canvas,
// or the bounds of its picture, press area or line in the world. Nothing for objects with neither.
std::optional<platform::Rect> WindowRectOf(platform::GameObject& o);
// The first shown object whose name, or whose path's tail ("A/B/NAME"), matches; depth first, canvases
// topmost first so what the player sees on top is what is found.
platform::GameObject* FindShown(const std::string& nameOrPath);
nlohmann::json DumpObjects();

// The game's facts for the driver's "state" line. The game installs a provider when its services start.
using StateProvider = nlohmann::json (*)();
void SetStateProvider(StateProvider provider);
nlohmann::json CurrentState();

}  // namespace app
