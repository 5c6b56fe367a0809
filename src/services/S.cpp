#include "services/S.h"

#include "services/AdMobManager.h"
#include "services/AudioManager.h"
#include "services/PrefabManager.h"
#include "services/VariableManager.h"

::VariableManager* S::VariableManager() { return ::VariableManager::Instance(); }
::PrefabManager* S::PrefabManager() { return ::PrefabManager::Instance(); }
::AudioManager* S::AudioManager() { return ::AudioManager::Instance(); }
::AdMobManager* S::AdManager() { return ::AdMobManager::Instance(); }
