#pragma once
// Scenes for looking at the level screen without a puzzle: the overlays of one mode with sample
// values, and every menu and popup of the screen a tap away.
//
//   pauseButton       the pause menu (resumeButton goes back)
//   hintsButton       Casual: the level-clear popup with both medals; Arcade: time-up, then the
//                     second chance (No: the game-over menu); Zen: the added-hint indicator
//   clearMarkingButton  the marking tutorial popup
//   quitButton        the game-over menu;  restartButton  the reveal overlay (backButton returns)
//   addHintButton     the added-hint indicator
//   the back key      the pause menu, or back to play from it
#include "core/vocabulary/GameEnums.h"

namespace app {

void BuildLevelScreenDemo(GameModes mode);
// "LevelScreenDemo" (Casual), "LevelScreenDemoArcade" and "LevelScreenDemoZen", with the templates
// they need.
void RegisterLevelScreenDemo();

}  // namespace app
