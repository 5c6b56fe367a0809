#pragma once
// Engine-internal steps that other engine parts add to the frame (input bookkeeping, the simulated
// advertising service, the driver's clock) without the world knowing them.
#include <functional>

namespace platform::engine {

enum class FrameStage { BeforeInput, AfterTasks, EndOfFrame };
int AddFrameHook(FrameStage stage, std::function<void()> hook);
void RemoveFrameHook(int id);
void RunHooks(FrameStage stage);

}  // namespace platform::engine
