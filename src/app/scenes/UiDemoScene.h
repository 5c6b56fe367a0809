#pragma once
// A scene for looking at the shared popups and overlays: it opens a confirmation popup on start.

namespace app {

void BuildUiDemoScene();
// Registers the scene as "UiDemo" (and the common templates it needs).
void RegisterUiDemoScene();

}  // namespace app
