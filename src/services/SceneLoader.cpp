#include "services/SceneLoader.h"

#include "platform/SceneLoading.h"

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

    // A listener may come or go while the change is announced: those present at the start hear it.
    const auto listeners = _listeners;
    for (const auto& [id, listener] : listeners) listener(SceneChange{previous, scene});
}

SceneLoader::ListenerId SceneLoader::OnSceneChange(Listener listener) {
    _listeners.emplace_back(_nextListenerId, std::move(listener));
    return _nextListenerId++;
}

void SceneLoader::RemoveListener(ListenerId id) {
    std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
}
