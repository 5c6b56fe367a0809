#pragma once
// The Main scene: every menu screen of the game on one canvas, a back bar over them, the loading
// screen and fade overlay, and the screen manager that binds and switches them.

namespace app {

void BuildMainScene();
// Registers the scene under its development name "MainMenus".
void RegisterMainScene();

}  // namespace app
