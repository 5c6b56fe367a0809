#pragma once
// The long-lived managers, created by every scene before anything else in it. In the first scene they
// register and start; in a later scene the new copies find the first ones registered and destroy
// themselves, so the first instances carry on with their state.
#include "platform/SceneGraph.h"

// The object that holds them ("LongLivedManagers"): VariableManager first, so the player record is
// loaded before the audio and advert managers start, then PrefabManager, AudioManager, AdMobManager.
platform::GameObject& CreateLongLivedManagers();
