/*
 * Lowers the scene's drawing detail once, in Awake, when the player's graphics setting is low.
 */
#include "core/LevelGraphicsManager.h"

#include "services/S.h"
#include "services/VariableManager.h"

void LevelGraphicsManager::Awake() {
    if (S::VariableManager()->PlayerData().IsGraphicsHigh()) return;
    if (_background) _normal.ApplyTo(*_background);
    if (_globalLight) _globalLight->SetActive(false);
}
