#pragma once
// When the window's loop may stop running frames and wait for events instead: once a few frames in a
// row have drawn nothing new. It then waits until the next task is due, and never longer than a short
// poll, so that what changes without an event (a timer shown on screen, a background job finishing,
// an advert loading) is still seen soon.
#include <optional>

namespace platform::engine {

class IdleWait {
public:
    // Frames in a row that draw nothing new before the loop waits (an animation may hold a pose for a
    // frame or two).
    static constexpr int QUIET_FRAMES = 3;
    // The longest wait between frames while idle, in seconds: each wake runs one frame and compares
    // what it would draw, so fewer wakes cost less; a quarter second still shows a change without an
    // event (an advert loaded, a job done) soon.
    static constexpr double POLL_SECONDS = 0.25;

    // After each frame: whether it drew anything.
    void FrameDone(bool drew);
    // Seconds the loop may wait for an event before the next frame: 0 while the screen changes.
    // `nextTaskIn` is the time until the next task is due (0 for a task stepping every frame).
    double WaitSeconds(std::optional<double> nextTaskIn) const;
    bool Idle() const { return _quietFrames >= QUIET_FRAMES; }

private:
    int _quietFrames = 0;
};

}  // namespace platform::engine
