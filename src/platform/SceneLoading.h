#pragma once
// Scenes by name. A load is requested, then applied between frames: every object not kept across scenes
// is destroyed and the scene's builder runs. The operation's flag says when it is done.
#include <functional>
#include <memory>
#include <string>

namespace platform {

struct SceneLoadOperation {
    bool isDone = false;
    std::string scene;
};

class SceneManager {
public:
    using Builder = std::function<void()>;
    static void Register(const std::string& name, Builder builder);
    static bool Has(const std::string& name);
    // Loads in the background: the old scene keeps running until the next frame boundary.
    static std::shared_ptr<SceneLoadOperation> LoadAsync(const std::string& name);
    // Loads at the next frame boundary (the same as LoadAsync without the handle).
    static void Load(const std::string& name);
    static const std::string& ActiveScene();
};

}  // namespace platform
