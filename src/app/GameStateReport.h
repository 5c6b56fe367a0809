#pragma once
// The driver's "state" line, built from what the game shows through its read-only accessors.
#include <nlohmann/json_fwd.hpp>

namespace app {

// The whole line: the services' share, the daily challenge ("daily"), the open popup and menu of the
// current scene, and the Level scene's share on top.
nlohmann::json GameStateJson();

// {"player": {every player-record field by its stored name},
//  "mode": "Arcade" | "Casual" | "TimeTrial" | "Zen" while a Level scene is current, else null,
//  "advert": "interstitial" | "rewarded" while a full-screen advert covers the screen, else null,
//  "sceneLoads": how many scene loads have begun,
//  "announcements": the last texts spoken to a screen reader, oldest first}
nlohmann::json ServicesStateJson();

// The daily challenge: {"today": the clock's UTC date, "date": the day being played (in a daily Level
// scene) or in progress (elsewhere), else null, "puzzleIndex" (0 to 4, 5 once finished), "timeMs",
// "time" (as the clock shows it), "cutBacks", "hints" (null without a day), "practice", "finished",
// "streak" (as of today), "longestStreak", "daysFinished", "puzzles": in a daily Level scene the day's
// five level-file lines, first to last, else null}. Dates are YYYY-MM-DD.
nlohmann::json DailyStateJson();

// {} outside the Level scene; in it:
// {"mode": "Arcade" | "Casual" | "TimeTrial" | "Zen", "gameState": "PLAYING" | "NOT_PLAYING", "menu": the level
//  screen's menu,
//  "grid": null or {"rows": R, "cols": K, "cells": [{"row", "col", "code" ("" for a node), "name",
//           "rect": [x, y, w, h] in window pixels, y down, "hint", "pointer", "marker"}, ...]},
//  "path": [[row, col], ...], "score", "time", "hints": the texts shown,
//  "cellFocus": null or {"row", "col", "shown"}: the cell the keys would press (on the row above the
//               path's end) and whether its ring is drawn (from the first key on)}
// The grid is the current one: while the camera glides to the next puzzle, the one just solved.
// "gameState" is PLAYING only when presses reach the grid: never under the pause menu, a popup or an
// advert, nor while the application is in the background.
nlohmann::json LevelStateJson();

}  // namespace app
