#include "app/Scenes.h"

#include <sys/stat.h>

#include "app/scenes/DemoScene.h"
#include "platform/Rendering.h"
#include "platform/SceneLoading.h"

namespace app {

bool LooksLikeResources(const std::string& dir) {
    struct stat st {};
    return stat((dir + "/Fonts").c_str(), &st) == 0 && stat((dir + "/Metadata").c_str(), &st) == 0;
}

void RegisterScenes(const Options&) {
    platform::SortingLayers::Define({"Background", "Default", "Cells", "Lines", "SelectedCells", "Effects"});
    platform::SceneManager::Register("Demo", BuildDemoScene);
}

void StartFirstScene(const Options&) { platform::SceneManager::Load("Demo"); }

}  // namespace app
