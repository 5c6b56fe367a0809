#pragma once
// The Level scene's share of the driver's "state" line.
#include <nlohmann/json.hpp>

// {} outside the Level scene; in it:
// {"mode": "Arcade" | "Casual" | "Zen", "gameState": "PLAYING" | "NOT_PLAYING", "menu": the level
//  screen's menu,
//  "grid": null or {"rows": R, "cols": K, "cells": [{"row", "col", "code" ("" for a node), "name",
//           "rect": [x, y, w, h] in window pixels, y down, "hint", "pointer", "marker"}, ...]},
//  "path": [[row, col], ...], "score", "time", "hints": the texts shown}
// The grid is the current one: while the camera glides to the next puzzle, the one just solved.
// "gameState" is PLAYING only when presses reach the grid: never under the pause menu, a popup or an
// advert, nor while the application is in the background.
nlohmann::json LevelStateJson();
