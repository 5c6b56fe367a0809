#pragma once
// The world: owner of every root object, the behaviours, the task scheduler and the one clock, and the
// frame loop's fixed order of steps.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/SceneGraph.h"
#include "platform/Tasks.h"
#include "platform/engine/RenderPass.h"

namespace platform::engine {

class TaskScheduler;

class World {
public:
    static World& Get();

    // Objects.
    void AddRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> TakeRoot(GameObject& object);
    std::vector<GameObject*> Roots() const;
    // The same without a copy, for the frame's own walks (which add and take no roots).
    std::size_t RootCount() const { return _roots.size(); }
    GameObject& Root(std::size_t i) const { return *_roots[i]; }
    void RequestDestroy(GameObject& object);
    // Destroys every root object (kept ones too unless keepMarked), now.
    void Clear(bool keepMarked);
    // Components added while a template or scene is being built wake up together once it is complete.
    void BeginBuild();
    void EndBuild();
    void ComponentAdded(Component& part);
    void BehaviourRemoved(Behaviour& b);
    void ActivationChanged(GameObject& object, bool nowActive);

    // Clock. Real-time runs pass the elapsed seconds; headless runs pass Time::FIXED_STEP.
    double Now() const { return _now; }
    float DeltaTime() const { return _dt; }
    long long FrameCount() const { return _frame; }
    void ResetClock();

    // One frame, in order: scene switch, clock, presses, per-frame steps, tasks, animations, layout,
    // render (when asked), end-of-frame tasks, teardown.
    void RunFrame(float dt, bool render);
    // The same, drawing as `mode` says; true when the frame was drawn.
    bool RunFrame(float dt, RenderMode mode);

    // Application pause notifications to every behaviour.
    void BroadcastPause(bool paused);

    TaskScheduler& Tasks() { return *_tasks; }

    World();
    ~World();

private:
    void DispatchPresses();
    void UpdateBehaviours();
    void StepAnimators();
    void TearDownDestroyed();
    void Wake(Behaviour& b);
    bool Step(float dt, std::optional<RenderMode> render);

    std::vector<std::unique_ptr<GameObject>> _roots;
    void CompactBehaviours();

    // In the order they were added, which is the order of their calls. A behaviour that goes leaves a
    // null in its slot (found through its own index), so no list is searched and no iteration in
    // progress shifts; the nulls are swept out after each frame.
    std::vector<Behaviour*> _behaviours;
    std::vector<GameObject*> _pendingDestroy;
    std::vector<Behaviour*> _pendingWake;
    int _buildDepth = 0;
    double _now = 0;
    float _dt = 0;
    long long _frame = 0;
    std::unique_ptr<TaskScheduler> _tasks;
};

}  // namespace platform::engine
