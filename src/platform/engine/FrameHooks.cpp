/*
 * Keeps one process-wide list of callbacks, each tied to a frame stage and a number that later
 * removes it, and runs those of a stage in the order added.
 */
#include "platform/engine/FrameHooks.h"

#include <algorithm>
#include <vector>

namespace platform::engine {

namespace {
struct Hook {
    int id;
    FrameStage stage;
    std::function<void()> fn;
};
std::vector<Hook>& Hooks() {
    static std::vector<Hook> hooks;
    return hooks;
}
int nextId = 1;
}  // namespace

int AddFrameHook(FrameStage stage, std::function<void()> hook) {
    Hooks().push_back({nextId, stage, std::move(hook)});
    return nextId++;
}

void RemoveFrameHook(int id) {
    auto& h = Hooks();
    h.erase(std::remove_if(h.begin(), h.end(), [id](const Hook& x) { return x.id == id; }), h.end());
}

void RunHooks(FrameStage stage) {
    // A hook added during the run waits for the next call; one removed during it may still run
    // once more.
    const std::vector<Hook> copy = Hooks();  // a hook may add or remove hooks
    for (const Hook& h : copy)
        if (h.stage == stage) h.fn();
}

}  // namespace platform::engine
