/*
 * Fills the engine's registries with the game's sorting layers, templates and scenes, then opens
 * the first scene. RegisterScenes must run before StartFirstScene, which looks up a requested
 * scene among the registered names. It also connects the game's state report to the inspector.
 */
#include "app/Scenes.h"

#include <sys/stat.h>

#include "app/GameStateReport.h"
#include "app/Inspector.h"
#include "app/scenes/DemoScene.h"
#include "app/scenes/LevelScene.h"
#include "app/scenes/MainScene.h"
#include "app/scenes/MenusDemo.h"
#include "app/templates/MenuTemplates.h"
#include "app/scenes/UiDemoScene.h"
#include "app/templates/CommonTemplates.h"
#include "app/templates/LevelTemplates.h"
#include "app/templates/PuzzleTemplates.h"
#include "app/scenes/LevelScreenDemo.h"
#include "app/scenes/TutorialScene.h"
#include "platform/AppServices.h"
#include "platform/Rendering.h"
#include "platform/SceneLoading.h"
#include "services/SceneLoader.h"

namespace app {

// Both entries must exist, so a folder that merely holds one of them is not taken for the
// resources.
bool LooksLikeResources(const std::string& dir) {
    struct stat st {};
    return stat((dir + "/Fonts").c_str(), &st) == 0 && stat((dir + "/Metadata").c_str(), &st) == 0;
}

void RegisterScenes(const Options&) {
    platform::SortingLayers::Define({"Background", "Default", "Cells", "Lines", "SelectedCells", "Effects"});
    RegisterCommonTemplates();
    RegisterPuzzleTemplates();
    RegisterLevelTemplates();
    RegisterMenuTemplates();
    platform::SceneManager::Register("Main", BuildMainScene);
    RegisterMainScene();
    RegisterLevelScene();
    platform::SceneManager::Register("Demo", BuildDemoScene);
    RegisterUiDemoScene();
    RegisterLevelScreenDemo();
    RegisterTutorialScene();
    RegisterMenusDemo();
    // From here on CurrentState includes the game's facts.
    SetStateProvider(GameStateJson);
}

// An empty choice, "Main" and an unknown name all end at SceneLoader; a registered development
// scene returns before reaching it.
void StartFirstScene(const Options& options) {
    if (!options.scene.empty() && options.scene != "Main") {
        // Development scenes have no place in the game's own scene list; they open directly.
        if (platform::SceneManager::Has(options.scene)) {
            platform::SceneManager::Load(options.scene);
            return;
        }
        platform::Log("Unknown scene " + options.scene + ": opening Main");
    }
    SceneLoader::Load(Scenes::Main);
}

}  // namespace app
