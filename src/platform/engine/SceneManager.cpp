/*
 * Switches scenes in two steps. A load request only records the wanted scene in a shared table,
 * and ApplyPendingSceneSwitch later clears the world and runs that scene's builder, so running
 * code is not torn down by its own request.
 */
#include <map>
#include <memory>

#include "platform/AppServices.h"
#include "platform/SceneLoading.h"
#include "platform/engine/SceneSwitch.h"
#include "platform/engine/World.h"

namespace platform {

namespace {
struct SceneTable {
    std::map<std::string, SceneManager::Builder> builders;
    std::string active;
    std::shared_ptr<SceneLoadOperation> pending;
};
SceneTable& Table() {
    static SceneTable t;
    return t;
}
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) { Table().builders[name] = std::move(builder); }
bool SceneManager::Has(const std::string& name) { return Table().builders.count(name) > 0; }
const std::string& SceneManager::ActiveScene() { return Table().active; }

// An unknown name gives an operation that is already done and leaves an earlier request pending.
std::shared_ptr<SceneLoadOperation> SceneManager::LoadAsync(const std::string& name) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->scene = name;
    if (!Has(name)) {
        Log("Unknown scene: " + name);
        op->isDone = true;
        return op;
    }
    Table().pending = op;  // a later request wins
    return op;
}

void SceneManager::Load(const std::string& name) { LoadAsync(name); }

}  // namespace platform

namespace platform::engine {

void ApplyPendingSceneSwitch() {
    auto& t = Table();
    if (!t.pending) return;
    auto op = t.pending;
    // Emptied before the builder runs, so a load requested by the builder is kept for the next
    // call.
    t.pending.reset();
    World& world = World::Get();
    world.Clear(true);
    t.active = op->scene;
    world.BeginBuild();
    try {
        t.builders[op->scene]();
    } catch (...) {
        world.EndBuild();
        throw;
    }
    world.EndBuild();
    // Reached only when the builder did not throw.
    op->isDone = true;
}

}  // namespace platform::engine
