#pragma once
// The base of every game class that lives on an object and takes the engine's calls.
#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/SceneGraph.h"
#include "platform/Tasks.h"

namespace platform {

namespace engine {
class World;
}

class Behaviour : public Component {
public:
    Behaviour();
    ~Behaviour() override;
    const char* KindName() const override { return "Behaviour"; }

    // Engine calls, in the order an object meets them.
    virtual void Awake() {}                        // when the part is attached (the object is being built)
    virtual void OnEnable() {}                     // each time the object becomes shown in the tree
    virtual void Start() {}                        // before the first per-frame step while shown
    virtual void Update() {}                       // every frame while shown and enabled
    virtual void OnDisable() {}                    // each time the object stops being shown
    virtual void OnDestroy() {}                    // once, when the object is torn down
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    // The primary pointer went down on this object's press area.
    virtual void OnPointerDown() {}

    bool Enabled() const { return _enabled; }
    Behaviour& Enabled(bool enabled) { _enabled = enabled; return *this; }
    bool Started() const { return _started; }
    bool Awoken() const { return _awoken; }

    // A task owned by this object.
    TaskHandle StartTask(Task task) { return platform::StartTask(std::move(task), &gameObject()); }

    // Named operations that animation events call by name.
    void OnAnimationEvent(const std::string& name, std::function<void()> handler) {
        _animationEvents[name] = std::move(handler);
    }
    bool InvokeAnimationEvent(const std::string& name);

private:
    friend class engine::World;
    static constexpr std::size_t NO_SLOT = static_cast<std::size_t>(-1);
    bool _enabled = true;
    bool _started = false;
    bool _awoken = false;
    // Where the world lists this behaviour, so that it leaves in constant time.
    std::size_t _worldSlot = NO_SLOT;
    std::size_t _wakeSlot = NO_SLOT;
    std::unordered_map<std::string, std::function<void()>> _animationEvents;
};

}  // namespace platform
