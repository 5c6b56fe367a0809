#pragma once
// The frame step behind KeyFocus: finds the buttons that take focus, moves and clicks by key, scrolls
// the focused one into view and keeps the ring drawn round it.
namespace platform::engine {

// Once a frame, after the pointer's presses.
void StepKeyFocus();
// Forgets the focus and the ring (tests).
void ResetKeyFocus();

}  // namespace platform::engine
