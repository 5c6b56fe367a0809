#include "services/Bootstrap.h"

#include "services/AdMobManager.h"
#include "services/AudioManager.h"
#include "services/PrefabManager.h"
#include "services/VariableManager.h"

platform::GameObject& CreateLongLivedManagers() {
    platform::GameObject& holder = platform::GameObject::Create("LongLivedManagers");
    // The order matters: the others' start-up reads the player record, which VariableManager loads.
    holder.AddComponent<VariableManager>();
    holder.AddComponent<PrefabManager>();
    holder.AddComponent<AudioManager>();
    holder.AddComponent<AdMobManager>();
    return holder;
}
