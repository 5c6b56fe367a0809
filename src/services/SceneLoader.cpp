#include "services/SceneLoader.h"

#include "platform/SceneLoading.h"
#include "services/AdMobManager.h"
#include "services/AudioManager.h"
#include "services/S.h"

platform::Task SceneLoader::LoadAsync(Scenes scene) {
    BeforeLoad(scene);
    // One frame for the loading screen's first picture before the old scene starts to go.
    co_await platform::NextFrame();
    const auto operation = platform::SceneManager::LoadAsync(ToString(scene));
    const auto loaded = [operation] { return operation->isDone; };  // named: see WaitUntil
    co_await platform::WaitUntil(loaded);
}

void SceneLoader::Load(Scenes scene) {
    BeforeLoad(scene);
    platform::SceneManager::Load(ToString(scene));
}

void SceneLoader::BeforeLoad(Scenes scene) {
    const Scenes previous = _currentScene;
    _currentScene = scene;
    ++_loadCount;
    // Restarting a level reloads the scene it is in: banner and music carry on.
    if (scene == previous) return;

    if (scene == Scenes::Main) S::AdManager()->ShowBannerAd();
    else S::AdManager()->HideBannerAd();
    // The tutorial keeps whatever track was playing when it was opened.
    if (previous == Scenes::Level && scene == Scenes::Main) S::AudioManager()->PlayMusic(Music::MainTheme);
    else if (previous == Scenes::Main && scene == Scenes::Level) S::AudioManager()->PlayMusic(Music::InGame);
}
