#include "core/LevelBackground.h"

#include <string>

#include "core/Constants.h"
#include "data/ResourceLoader.h"
#include "services/S.h"
#include "services/VariableManager.h"

void LevelBackground::Awake() {
    if (!_background) return;
    const VariableManager* variables = S::VariableManager();
    const std::string theme = variables ? variables->ColorTheme() : std::string(Constants::DEFAULT_STRING);
    _background->Sprite(ResourceLoader::LoadBackground(theme));
}
