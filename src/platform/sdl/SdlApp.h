#pragma once
// The SDL2 application shell: video and audio set-up (a window, or headless with the dummy drivers and
// a software-rendered surface), events turned into the engine's input and pause notifications, and one
// frame-loop iteration function that the desktop calls in a loop and a browser calls once a frame.
#include <cstdint>
#include <memory>
#include <string>

namespace platform::sdl {

struct ShellOptions {
    bool headless = false;
    int width = 540, height = 960;
    std::string resources;
    std::string title = "Hueshape";
};

class SdlShell {
public:
    SdlShell();
    ~SdlShell();
    // Sets up SDL, the fonts, the graphics and audio devices and installs them in the engine.
    bool Init(const ShellOptions& options);
    // One iteration in real time: events, one frame with the elapsed (clamped) time, draw and present
    // when the frame differs from the one on screen, and pacing to the target frame rate on the
    // desktop; once the screen has stopped changing, the desktop waits for events between frames.
    // Returns false once the game should end.
    bool Iterate();
    // One headless frame of exactly 1/60 s; draws only when asked (screenshots, benchmarks).
    void StepHeadless(bool render);
    // The headless frame takes a new size, as a resized window's would.
    void ResizeHeadless(int width, int height);
    // Pumps and applies pending window events without running a frame.
    void PumpEvents();
    bool Running() const;
    // The termination signal (SIGTERM, SIGINT) that ended the game, or 0.
    int EndingSignal() const;
    // Real-time pacing is off in the browser, which paces frames itself.
    void Paced(bool paced) { _paced = paced; }

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    bool _paced = true;
};

}  // namespace platform::sdl
