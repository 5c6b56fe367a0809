#include "services/StateReport.h"

#include "data/SaveSystem.h"
#include "platform/Advertising.h"
#include "services/S.h"
#include "services/SceneLoader.h"
#include "services/VariableManager.h"

namespace {

// What covers the screen, as the advertising service shows it.
nlohmann::json AdvertJson() {
    const std::string kind = platform::ads::ShowingAdKind();
    if (kind == "Interstitial") return "interstitial";
    if (kind == "Rewarded") return "rewarded";
    return nullptr;
}

}  // namespace

nlohmann::json ServicesStateJson() {
    nlohmann::json state = {{"player", nullptr}, {"mode", nullptr}, {"advert", AdvertJson()},
                             {"sceneLoads", SceneLoader::LoadCount()}};
    const VariableManager& variables = *S::VariableManager();
    // The same names and values the player file stores.
    const nlohmann::ordered_json record = SaveSystem::Record(variables.PlayerData());
    if (auto fields = record.find("fields"); fields != record.end())
        state["player"] = nlohmann::json::parse(fields->dump());
    // The chosen mode is only being played inside a Level scene.
    if (SceneLoader::CurrentScene() == Scenes::Level) state["mode"] = ToString(variables.GameMode());
    return state;
}
