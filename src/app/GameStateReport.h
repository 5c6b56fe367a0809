#pragma once
#include <nlohmann/json.hpp>

namespace app {
// The game's facts for the driver's "state" line: the services' share (player record, mode) and the
// scene's screen manager's (the open popup with its message and button labels).
nlohmann::json GameStateJson();
}  // namespace app
