#pragma once
// A scene for looking at the shared popups and overlays: it opens a confirmation popup once it has
// faded in, and again on the back key or its button.

namespace app {

void BuildUiDemoScene();
// Registers the scene as "UiDemo" (and the common templates it needs).
void RegisterUiDemoScene();

}  // namespace app
