#pragma once
// Scene data shared by every scene: the confirmation popup, the fade overlay, the loading screen and
// the floating texts, registered as templates under the names the prefab roles use.
#include "platform/SceneGraph.h"

namespace app {

// Registers "ConfirmationPopup", "FadeTransition", "LoadingScreen", "FloatingText", "FloatingTextUI".
void RegisterCommonTemplates();

// Builders behind those templates. The confirmation popup's is public so that the popups built on it
// (second chance, marking tutorial) can add their pieces and their own behaviour instead of
// ConfirmationPopup: pass addBehaviour = false and add yours to the root it returns.
platform::GameObject& BuildConfirmationPopup(platform::GameObject* parent, bool addBehaviour = true);
platform::GameObject& BuildFadeTransition(platform::GameObject* parent);
platform::GameObject& BuildLoadingScreen(platform::GameObject* parent);
platform::GameObject& BuildFloatingText(platform::GameObject* parent);
platform::GameObject& BuildFloatingTextUI(platform::GameObject* parent);

// Puts a hidden loading screen and the fade overlay on a scene's UI root, above its screens.
void AddCommonOverlays(platform::GameObject& canvas);

}  // namespace app
