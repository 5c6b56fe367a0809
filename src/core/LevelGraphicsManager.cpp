#include "core/LevelGraphicsManager.h"

#include "services/S.h"
#include "services/VariableManager.h"

void LevelGraphicsManager::Awake() {
    const VariableManager* variables = S::VariableManager();
    if (!variables || variables->PlayerData().IsGraphicsHigh()) return;
    if (_background) _normal.ApplyTo(*_background);
    if (_globalLight) _globalLight->SetActive(false);
}
