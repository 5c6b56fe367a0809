#pragma once
// Which of SDL's renderers a window draws with. Where OpenGL is only a software rasteriser (a Linux
// machine without a GPU driver: Mesa's llvmpipe), SDL's own software renderer starts far faster and
// maps far less memory, so it is the one taken there.
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace platform::sdl {

// What is known of the machine before any renderer is made.
struct GlMachine {
    bool onLinux = false;
    bool gpuDevice = false;           // a DRM or NVIDIA device node exists
    std::string alwaysSoftware;       // LIBGL_ALWAYS_SOFTWARE
    std::string galliumDriver;        // GALLIUM_DRIVER
    std::string renderDriverHint;     // SDL_RENDER_DRIVER: the player's choice, always honoured
};

GlMachine ProbeGlMachine();
// True when the software renderer should be made without trying OpenGL first.
bool SoftwareGlExpected(const GlMachine& machine);
// True for the GL_RENDERER strings of software rasterisers.
bool SoftwareGlRenderer(const std::string& glRenderer);

// The renderer for a window: the accelerated one, unless OpenGL is (or turns out to be) a software
// rasteriser, in which case SDL's software renderer on the window's own framebuffer.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window);

}  // namespace platform::sdl
