#include "services/LoadingScreen.h"

#include "services/FadeTransition.h"

void LoadingScreen::OnEnable() {
    if (platform::GameObject* canvas = gameObject().Parent()) FadeTransition::Restack(*canvas);
}
