#pragma once
// The frame loop and its one clock, behaviours and deferred tasks.
//
// One frame: events -> pointer presses on press areas -> per-frame steps -> deferred tasks resume ->
// animations -> layout -> render -> end-of-frame tasks -> destroyed objects torn down.
#include "platform/Behaviour.h"
#include "platform/Tasks.h"

namespace platform {

// Game time. In the window it follows real time (a stall is clamped to four frames); headless it
// advances exactly 1/60 s a frame so every scripted run is repeatable.
class Time {
public:
    static float DeltaTime();        // seconds since the previous frame
    static double Now();             // game seconds since start
    static long long FrameCount();   // frames run so far
    static constexpr float FIXED_STEP = 1.0f / 60.0f;
};

}  // namespace platform
