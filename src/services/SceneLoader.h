#pragma once
// Every scene change goes through here, so that the banner and the music follow the scene. The scene
// remembered is the one most recently requested, not the one on screen while a load still runs.
#include "core/vocabulary/GameEnums.h"
#include "platform/Tasks.h"

class SceneLoader {
public:
    // Runs the banner and music rules, waits a frame, then loads the scene in the background and waits
    // until it is in place. Start it as a task; its first step (the rules) runs at once.
    static platform::Task LoadAsync(Scenes scene);
    // The same rules, then the scene at the next frame boundary.
    static void Load(Scenes scene);
    static Scenes CurrentScene() { return _currentScene; }
    // How many scene loads were requested since start: a restart reloads the scene it is in, which a
    // look at CurrentScene alone cannot tell.
    static int LoadCount() { return _loadCount; }

private:
    static void BeforeLoad(Scenes scene);

    static inline Scenes _currentScene = Scenes::Main;
    static inline int _loadCount = 0;
};
