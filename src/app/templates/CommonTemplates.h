#pragma once
// Scene data shared by every scene: the confirmation popup, the fade overlay, the loading screen and
// the floating texts, registered as templates under the names the prefab roles use.
#include "platform/SceneGraph.h"
#include "services/ConfirmationPopup.h"

namespace app {

// Registers "ConfirmationPopup", "FadeTransition", "LoadingScreen", "FloatingText", "FloatingTextUI".
void RegisterCommonTemplates();

// The confirmation popup's objects without its behaviour, and the parts to hand whichever behaviour
// goes on root: the popups built on it (second chance, marking tutorial) add their pieces and their
// own behaviour instead of ConfirmationPopup.
struct ConfirmationPopupPieces {
    platform::GameObject* root = nullptr;
    ConfirmationPopup::Parts parts;
};
ConfirmationPopupPieces BuildConfirmationPopupPieces(platform::GameObject* parent);

// Builders behind those templates.
platform::GameObject& BuildConfirmationPopup(platform::GameObject* parent);
platform::GameObject& BuildFadeTransition(platform::GameObject* parent);
platform::GameObject& BuildLoadingScreen(platform::GameObject* parent);
platform::GameObject& BuildFloatingText(platform::GameObject* parent);
platform::GameObject& BuildFloatingTextUI(platform::GameObject* parent);

// Puts a hidden loading screen and the fade overlay on a scene's UI root, above its screens.
void AddCommonOverlays(platform::GameObject& canvas);

}  // namespace app
