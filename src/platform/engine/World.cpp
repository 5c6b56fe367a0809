/*
 * Drives the engine frame by frame and looks after the lives of objects and behaviours. Step runs
 * both RunFrame forms and hands one clock value to the workers, the tasks and the behaviours.
 * Behaviours enter through ComponentAdded, get Awake at once or when the outermost build ends, and
 * are then called from the _behaviours list by index. Destruction is split in two: RequestDestroy
 * only queues, and TearDownDestroyed frees late in the frame, so the objects stay alive through
 * the steps before it.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <unordered_set>

#include "platform/FrameLoop.h"
#include "platform/engine/AnimationSystem.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/LayoutSystem.h"
#include "platform/engine/KeyFocusSystem.h"
#include "platform/engine/PressDispatch.h"
#include "platform/engine/RenderPass.h"
#include "platform/engine/SceneSwitch.h"
#include "platform/engine/TaskScheduler.h"
#include "platform/engine/WorkerPool.h"

namespace platform {

float Time::DeltaTime() { return engine::World::Get().DeltaTime(); }
double Time::Now() { return engine::World::Get().Now(); }
long long Time::FrameCount() { return engine::World::Get().FrameCount(); }

}  // namespace platform

namespace platform::engine {

World& World::Get() {
    static World world;
    return world;
}

// Defined here because the header only declares TaskScheduler, and the unique_ptr needs the full
// type to create and delete it.
World::World() : _tasks(std::make_unique<TaskScheduler>()) {}
World::~World() {
    // Objects go while the behaviour list they unregister from still exists.
    _roots.clear();
}

void World::AddRoot(std::unique_ptr<GameObject> object) { _roots.push_back(std::move(object)); }

// Ownership passes to the caller, and the remaining roots keep their order. An object that is not
// a root gives null and changes nothing.
std::unique_ptr<GameObject> World::TakeRoot(GameObject& object) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](const auto& r) { return r.get() == &object; });
    if (it == _roots.end()) return nullptr;
    std::unique_ptr<GameObject> taken = std::move(*it);
    _roots.erase(it);
    return taken;
}

std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> out;
    out.reserve(_roots.size());
    for (const auto& r : _roots) out.push_back(r.get());
    return out;
}

void World::RequestDestroy(GameObject& object) { _pendingDestroy.push_back(&object); }

// The doomed roots are first copied to a list of their own, since freeing them changes _roots. All
// are torn down before the first is freed.
void World::Clear(bool keepMarked) {
    std::vector<GameObject*> doomed;
    for (auto& r : _roots)
        if (!keepMarked || !r->KeptAcrossScenes()) doomed.push_back(r.get());
    for (GameObject* o : doomed) o->DestroyNow();
    // Pending destroys inside the cleared trees would dangle once those trees are freed.
    auto rootOf = [](GameObject* o) { while (o->Parent()) o = o->Parent(); return o; };
    const std::unordered_set<GameObject*> doomedRoots(doomed.begin(), doomed.end());
    // The test climbs parent links, so it has to run before the trees are freed below. A queued
    // child of a doomed root is dropped here, while one under a kept root stays queued.
    _pendingDestroy.erase(std::remove_if(_pendingDestroy.begin(), _pendingDestroy.end(),
                                         [&](GameObject* o) { return doomedRoots.count(rootOf(o)) > 0; }),
                          _pendingDestroy.end());
    for (GameObject* o : doomed) o->DetachFromParent();  // frees it
    _pendingWake.clear();
    if (!keepMarked) _tasks->Clear();
}

void World::BeginBuild() { ++_buildDepth; }

// Builds nest: with a depth of 2 the first call only lowers it to 1, and the second wakes
// everything collected.
void World::EndBuild() {
    if (--_buildDepth > 0) return;
    std::vector<Behaviour*> waking;
    // An Awake may start another build, which then fills a fresh list instead of the one being
    // walked.
    waking.swap(_pendingWake);
    for (Behaviour* b : waking)
        if (b) b->_wakeSlot = Behaviour::NO_SLOT;
    for (Behaviour* b : waking)
        if (b && !b->gameObject().Destroyed()) Wake(*b);
}

void World::ComponentAdded(Component& part) {
    auto* b = dynamic_cast<Behaviour*>(&part);
    if (!b) return;
    b->_worldSlot = _behaviours.size();
    _behaviours.push_back(b);
    if (_buildDepth > 0) {
        b->_wakeSlot = _pendingWake.size();
        _pendingWake.push_back(b);
    } else {
        Wake(*b);
    }
}

// Awake once the object is first shown in the tree, then OnEnable while it is.
void World::Wake(Behaviour& b) {
    // An object still inactive is left unawoken; ActivationChanged comes back here when it is
    // shown.
    if (b._awoken || !b.gameObject().ActiveInHierarchy()) return;
    b._awoken = true;
    b.Awake();
    // Checked again because Awake itself may hide, disable or destroy the object.
    if (b.gameObject().ActiveInHierarchy() && b.Enabled() && !b.gameObject().Destroyed()) b.OnEnable();
}

// Called as the object is torn down and again from its destructor; each slot is checked to hold this
// very behaviour, so a second call, or a slot left from a list since emptied, changes nothing.
void World::BehaviourRemoved(Behaviour& b) {
    if (b._worldSlot < _behaviours.size() && _behaviours[b._worldSlot] == &b) _behaviours[b._worldSlot] = nullptr;
    if (b._wakeSlot < _pendingWake.size() && _pendingWake[b._wakeSlot] == &b) _pendingWake[b._wakeSlot] = nullptr;
    b._worldSlot = b._wakeSlot = Behaviour::NO_SLOT;
}

// Packs in place, as the write index never passes the read position: [A, null, C] becomes [A, C]
// and C's slot goes from 2 to 1. It must not run while a loop is walking the list by index.
void World::CompactBehaviours() {
    std::size_t kept = 0;
    for (Behaviour* b : _behaviours) {
        if (!b) continue;
        b->_worldSlot = kept;
        _behaviours[kept++] = b;
    }
    _behaviours.resize(kept);
}

// A child switched off itself is skipped with its whole subtree, because a change above it does
// not alter whether it is shown.
static void ForEachBehaviour(GameObject& o, const std::function<void(Behaviour&)>& f) {
    for (auto* b : o.GetComponents<Behaviour>()) f(*b);
    for (GameObject* c : o.Children())
        if (c->ActiveSelf()) ForEachBehaviour(*c, f);
}

void World::ActivationChanged(GameObject& object, bool nowActive) {
    ForEachBehaviour(object, [&](Behaviour& b) {
        if (nowActive) {
            if (!b._awoken) {
                // During a build the waking is left to EndBuild.
                if (_buildDepth == 0) Wake(b);
            } else if (b.Enabled()) {
                b.OnEnable();
            }
        } else if (b._awoken && b.Enabled()) {
            b.OnDisable();
        }
    });
}

void World::ResetClock() {
    _now = 0;
    _dt = 0;
    _frame = 0;
}

// The pointer first: its press hides the key focus before this frame's keys are read.
void World::DispatchPresses() {
    engine::DispatchPointer();
    engine::StepKeyFocus();
}

void World::UpdateBehaviours() {
    // The count is taken once, so behaviours added during the pass get their first Update next
    // frame. Indexing survives the reallocation such an addition can cause.
    const std::size_t count = _behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = _behaviours[i];
        if (!b || !b->_awoken || !b->Enabled()) continue;
        GameObject& o = b->gameObject();
        if (o.Destroyed() || !o.ActiveInHierarchy()) continue;
        if (!b->_started) {
            b->_started = true;
            b->Start();
            // Start may have removed this behaviour. The slot is compared first, so that neither b
            // nor o is touched once it has gone.
            if (_behaviours[i] != b || !b->Enabled() || o.Destroyed() || !o.ActiveInHierarchy()) continue;
        }
        b->Update();
    }
}

void World::StepAnimators() {
    for (GameObject* r : Roots())  // a copy: an animation event may add or take roots
        if (r->ActiveSelf()) engine::StepAnimators(*r, _dt);
}

void World::TearDownDestroyed() {
    // Tearing down one batch may queue further objects, so this repeats until none are left.
    while (!_pendingDestroy.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(_pendingDestroy);
        // A child destroyed together with its parent goes with the parent.
        const std::unordered_set<GameObject*> doomed(batch.begin(), batch.end());
        std::vector<GameObject*> tops;
        for (GameObject* o : batch) {
            bool underDoomed = false;
            // With a parent and its child both queued, only the parent reaches tops; the child
            // would otherwise be used after its parent had freed it.
            for (GameObject* p = o->Parent(); p && !underDoomed; p = p->Parent()) underDoomed = doomed.count(p) > 0;
            if (!underDoomed) tops.push_back(o);
        }
        for (GameObject* o : tops) o->DestroyNow();
        for (GameObject* o : tops) o->DetachFromParent();
    }
    CompactBehaviours();
}

void World::BroadcastPause(bool paused) {
    // Disabled and hidden behaviours are told too, provided they have been awoken.
    const std::size_t count = _behaviours.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Behaviour* b = _behaviours[i]; b && b->_awoken && !b->gameObject().Destroyed())
            b->OnApplicationPause(paused);
}

void World::RunFrame(float dt, bool render) {
    Step(dt, render ? std::optional(RenderMode::Always) : std::nullopt);
}

bool World::RunFrame(float dt, RenderMode mode) { return Step(dt, mode); }

bool World::Step(float dt, std::optional<RenderMode> render) {
    ApplyPendingSceneSwitch();
    _dt = dt;
    _now += dt;
    // Counted before any behaviour runs, so the first frame after ResetClock is number 1.
    ++_frame;
    WorkerPool::Get().Publish(_now);
    RunHooks(FrameStage::BeforeInput);
    DispatchPresses();
    UpdateBehaviours();
    _tasks->Resume(_now, _frame, false);
    RunHooks(FrameStage::AfterTasks);
    StepAnimators();
    RunLayoutStep(*this);
    // Without a render mode RenderFrame is not called at all, and the frame counts as not drawn.
    const bool drew = render && RenderFrame(*this, *render);
    _tasks->Resume(_now, _frame, true);
    // Comes after the late tasks, so what they destroy goes in this same frame; requests from the
    // EndOfFrame hooks wait for the next.
    TearDownDestroyed();
    RunHooks(FrameStage::EndOfFrame);
    return drew;
}

}  // namespace platform::engine
