#include "app/GameStateReport.h"

#include "core/LevelStateReport.h"
#include "menus/MainUIManager.h"
#include "tutorial/TutorialUIManager.h"
#include "platform/engine/World.h"
#include "core/vocabulary/Menus.h"
#include "services/ConfirmationPopup.h"
#include "services/StateReport.h"
#include "services/UIManager.h"

namespace app {

namespace {
UIManager* SceneUiManager() {
    for (platform::GameObject* root : platform::engine::World::Get().Roots()) {
        if (root->Destroyed()) continue;
        std::vector<UIManager*> found;
        root->GetComponentsInChildren<UIManager>(found, false);
        if (!found.empty()) return found.front();
    }
    return nullptr;
}

nlohmann::json PopupJson(UIManager& ui) {
    Popup* popup = ui.OpenPopup();
    if (!popup) return nullptr;
    // A popup on its way out (its exit animation playing, or switched off by its yes button) is still
    // the open one until it closes, but no longer stands between the player and the game.
    nlohmann::json p = {{"kind", popup->KindName()}, {"message", nullptr}, {"buttons", nlohmann::json::array()},
                        {"closing", !popup->IsOpen()}};
    if (auto* confirm = dynamic_cast<ConfirmationPopup*>(popup)) {
        p["message"] = confirm->MessageText();
        p["buttons"] = confirm->ButtonLabels();
    }
    return p;
}
}  // namespace

nlohmann::json GameStateJson() {
    nlohmann::json s = ServicesStateJson();
    if (UIManager* ui = SceneUiManager()) {
        s["popup"] = PopupJson(*ui);
        if (auto* main = dynamic_cast<MainUIManager*>(ui)) s["menu"] = MenuName(main->CurrentMenu());
        if (auto* tutorial = dynamic_cast<TutorialUIManager*>(ui))
            s["menu"] = MenuName(tutorial->CurrentPage() == 2 ? Menus::Tutorial_Page2 : Menus::Tutorial_Page1);
    }
    const nlohmann::json level = LevelStateJson();  // named: its items are walked below
    for (auto it = level.begin(); it != level.end(); ++it) s[it.key()] = it.value();
    return s;
}

}  // namespace app
