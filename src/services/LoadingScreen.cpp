#include "services/LoadingScreen.h"

#include "platform/UI.h"
#include "services/FadeTransition.h"

// Its backdrop is a still of the screen it covers, so a scene change never goes through black.
void LoadingScreen::OnEnable() {
    platform::ScreenSnapshot::Take();
    if (platform::GameObject* canvas = gameObject().Parent()) FadeTransition::Restack(*canvas);
}
