#pragma once
// Scene data of the Level scene: its screen (overlays, menus, the reveal overlay, the time-up banner)
// and the popups the modes spawn there, registered as templates under the names the prefab roles use.
#include "platform/SceneGraph.h"

namespace app {

// Registers "LevelClearPopup", "ArcadeContinuePopup", "MarkingTutorialPopup" and "DailyResultPopup".
void RegisterLevelTemplates();

platform::GameObject& BuildLevelClearPopup(platform::GameObject* parent);
platform::GameObject& BuildArcadeContinuePopup(platform::GameObject* parent);
platform::GameObject& BuildDailyResultPopup(platform::GameObject* parent);
platform::GameObject& BuildMarkingTutorialPopup(platform::GameObject* parent);

// The Level scene's UI root "Canvas": the top and bottom overlays, the pause and game-over menus with
// their row of buttons, the reveal overlay, the time-up banner, the hint indicator, the loading screen
// and fade overlay, and last the LevelUIManager that finds them all. Fitted to the window at once, so
// the grid layout can read positions before the first frame. Call it before the scene's controller
// is created: the manager's creation step shows the play screen for the run-time state's mode.
platform::GameObject& BuildLevelScreen();

}  // namespace app
