#include "services/S.h"

#include <cstdlib>
#include <iostream>

#include "services/AdMobManager.h"
#include "services/AudioManager.h"
#include "services/PrefabManager.h"
#include "services/VariableManager.h"

namespace {

// A missing manager means start-up never created it (or it is asked for after shutdown): carrying on
// would only move the fault somewhere harder to read.
template <class T>
T* Registered(T* manager, const char* name) {
    if (manager) return manager;
    // Straight to stderr: a log sink (the driver's, a test's) would not outlive the abort.
    std::cerr << "S::" << name << "(): " << name
              << " is not registered; CreateLongLivedManagers() must run before any scene\n" << std::flush;
    std::abort();
}

}  // namespace

::VariableManager* S::VariableManager() { return Registered(::VariableManager::Instance(), "VariableManager"); }
::PrefabManager* S::PrefabManager() { return Registered(::PrefabManager::Instance(), "PrefabManager"); }
::AudioManager* S::AudioManager() { return Registered(::AudioManager::Instance(), "AudioManager"); }
::AdMobManager* S::AdManager() { return Registered(::AdMobManager::Instance(), "AdMobManager"); }
