#pragma once
// The long-lived managers, created once at start-up before any scene runs (main, and every test that
// runs the game's classes), so the registry's getters always find them. They stay across scene loads;
// a second set finds the first registered and destroys itself, leaving the first one's state alone.
#include "platform/SceneGraph.h"

// The object that holds them ("LongLivedManagers"): VariableManager first, so the player record is
// loaded before the audio and advert managers start, then PrefabManager, AudioManager, AdMobManager.
platform::GameObject& CreateLongLivedManagers();
