#pragma once
// Scene changes are requested during a frame and applied at the start of the next one, so no scene is
// torn down while its own code runs.
namespace platform::engine {
void ApplyPendingSceneSwitch();
}
