#pragma once
// The Level scene: the camera that the puzzles are laid out for, the background behind them, the
// level screen, and the controller that starts the mode the run-time state names (with its pack and
// level for Casual).

namespace app {

// The long-lived managers first, so the run-time state is there for everything after them.
void BuildLevelScene();
// Registers the scene as "Level", the name the scene loader uses.
void RegisterLevelScene();

}  // namespace app
