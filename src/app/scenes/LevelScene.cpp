#include "app/scenes/LevelScene.h"

#include "app/templates/CommonTemplates.h"
#include "app/templates/LevelTemplates.h"
#include "app/templates/PuzzleTemplates.h"
#include "core/vocabulary/GameEnums.h"
#include "core/GameManager.h"
#include "core/LevelBackground.h"
#include "core/LevelGraphicsManager.h"
#include "core/MovementController.h"
#include "levelscreen/LevelUIManager.h"
#include "modes/ArcadeMode.h"
#include "modes/ChallengeMode.h"
#include "modes/DailyChallengeMode.h"
#include "modes/ZenMode.h"
#include "platform/Camera.h"
#include "platform/Rendering.h"
#include "platform/SceneLoading.h"

namespace app {

using platform::Color;
using platform::GameObject;

namespace {

constexpr Color BACKDROP{0.05f, 0.06f, 0.09f, 1};
// Half the view's height in world units: ten units from bottom to top, which the grid layout fills.
constexpr float VIEW_HALF_HEIGHT = 5;
// The background is drawn a little darker, so the scene's light can lift it where the puzzle is.
constexpr Color LIT_BACKGROUND{0.82f, 0.82f, 0.86f, 1};
constexpr Color LIGHT_COLOR{0.55f, 0.62f, 0.9f, 0.35f};

void EnsureTemplates() {
    if (!platform::Templates::Has("ConfirmationPopup")) RegisterCommonTemplates();
    if (!platform::Templates::Has("Cell")) RegisterPuzzleTemplates();
    if (!platform::Templates::Has("LevelClearPopup")) RegisterLevelTemplates();
}

// The background and the light ride on the camera, so they stay behind every puzzle as it glides up.
platform::Camera& BuildCamera() {
    GameObject& cameraObject = GameObject::Create("Main Camera");
    auto& camera = cameraObject.AddComponent<platform::Camera>().OrthographicSize(VIEW_HALF_HEIGHT).BackgroundColor(BACKDROP);
    cameraObject.AddComponent<models::MovementController>();
    return camera;
}

// Sized and placed by its LevelBackground, which covers the view at the picture's own shape.
LevelBackground& BuildBackground(platform::Camera& camera) {
    GameObject& background = GameObject::Create("background", &camera.gameObject());
    auto& picture = background.AddComponent<platform::SpriteRenderer>();
    picture.Tint(LIT_BACKGROUND).SortingLayerName("Background");
    return background.AddComponent<LevelBackground>(picture);
}

// Two wide glows, one low and one high, that the low graphics setting switches off.
GameObject& BuildGlobalLight(platform::Camera& camera) {
    GameObject& light = GameObject::Create("globalLight", &camera.gameObject());
    const float half = camera.OrthographicSize();
    for (float y : {-0.55f * half, 0.6f * half}) {
        GameObject& glow = GameObject::Create("glow", &light);
        glow.transform().LocalPosition({0, y, 0});
        glow.AddComponent<platform::Light2D>().LightColor(LIGHT_COLOR).OuterRadius(1.1f * half).SortingLayerName("Background");
    }
    return light;
}

template <class Mode>
GameModeManager& AddMode(GameObject& holder) {
    return holder.AddComponent<Mode>();
}

// The game modes that have a Level scene, each with the class that plays it.
GameManager::ModeTable LevelModes() {
    return {{GameModes::Arcade, AddMode<ArcadeMode>},
            {GameModes::Casual, AddMode<ChallengeMode>},
            {GameModes::TimeTrial, AddMode<DailyChallengeMode>},
            {GameModes::Zen, AddMode<ZenMode>}};
}

}  // namespace

void BuildLevelScene() {
    EnsureTemplates();
    platform::Camera& camera = BuildCamera();
    LevelBackground& background = BuildBackground(camera);
    GameObject& light = BuildGlobalLight(camera);
    GameObject::Create("levelGraphicsManager").AddComponent<LevelGraphicsManager>(SpriteMaterial{}, background.Background(), &light);

    // The screen comes before the controller: the grid layout reads its overlays.
    GameObject& canvas = BuildLevelScreen();
    LevelUIManager* screen = canvas.GetComponent<LevelUIManager>();
    if (!screen) return;
    if (screen->Grid) background.FloorAt(screen->Grid);
    GameObject::Create("GameManager").AddComponent<GameManager>(*screen, LevelModes());
}

void RegisterLevelScene() { platform::SceneManager::Register(ToString(Scenes::Level), BuildLevelScene); }

}  // namespace app
