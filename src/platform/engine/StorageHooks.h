#pragma once
// Platform hooks behind Storage. The web build persists its in-browser file store here after saves.
#include <functional>

namespace platform::engine {

// Called by Storage::Flush after every save; an empty function removes the hook.
void SetStorageFlushHook(std::function<void()> hook);

}  // namespace platform::engine
