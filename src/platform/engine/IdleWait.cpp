/*
 * Counts frames in a row without drawing, then bounds the wait by that count.
 */
#include "platform/engine/IdleWait.h"

#include <algorithm>

namespace platform::engine {

void IdleWait::FrameDone(bool drew) { _quietFrames = drew ? 0 : std::min(_quietFrames + 1, QUIET_FRAMES); }

double IdleWait::WaitSeconds(std::optional<double> nextTaskIn) const {
    if (!Idle()) return 0;
    // Overdue tasks (-0.1) give 0; no task gives 0.25.
    return std::clamp(nextTaskIn.value_or(POLL_SECONDS), 0.0, POLL_SECONDS);
}

}  // namespace platform::engine
