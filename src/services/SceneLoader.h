#pragma once
// Every scene change goes through here and is announced to whoever follows the scene (the banner and
// the music), so the loader knows none of them. The scene remembered is the one most recently
// requested, not the one on screen while a load still runs.
#include <functional>
#include <utility>
#include <vector>

#include "core/vocabulary/GameEnums.h"
#include "platform/Tasks.h"

// A load of another scene than the one requested before; a restart that reloads its own scene is none.
struct SceneChange {
    Scenes leaving;
    Scenes loaded;
};

class SceneLoader {
public:
    using Listener = std::function<void(const SceneChange&)>;
    using ListenerId = int;

    // Listeners hear each change, in the order they were added, before the scene starts to go.
    static ListenerId OnSceneChange(Listener listener);
    static void RemoveListener(ListenerId id);

    // Announces the change, waits a frame, then loads the scene in the background and waits
    // until it is in place. Start it as a task; its first step (the announcement) runs at once.
    static platform::Task LoadAsync(Scenes scene);
    // The same announcement, then the scene at the next frame boundary.
    static void Load(Scenes scene);
    static Scenes CurrentScene() { return _currentScene; }
    // How many scene loads were requested since start: a restart reloads the scene it is in, which a
    // look at CurrentScene alone cannot tell.
    static int LoadCount() { return _loadCount; }

private:
    static void BeforeLoad(Scenes scene);

    static inline Scenes _currentScene = Scenes::Main;
    static inline int _loadCount = 0;
    static inline std::vector<std::pair<ListenerId, Listener>> _listeners;
    static inline ListenerId _nextListenerId = 1;
};
