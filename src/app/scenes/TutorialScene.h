#pragma once
// The Tutorial scene: two pages that demonstrate the move rule on small fixed grids, with the buttons
// that turn the pages and leave.

namespace app {

// Builds the scene: the long-lived managers, the camera and background, both pages' demonstration
// grids and lines, the canvas with its bands, captions, buttons and common overlays, and finally the
// screen manager, which starts page 1.
void BuildTutorialScene();
// Registers the scene as "Tutorial".
void RegisterTutorialScene();

}  // namespace app
