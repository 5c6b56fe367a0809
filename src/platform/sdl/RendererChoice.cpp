#include "platform/sdl/RendererChoice.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/AppServices.h"

namespace platform::sdl {

namespace {

std::string Env(const char* name) {
    const char* v = SDL_getenv(name);
    return v ? v : "";
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
// Whether the kernel offers a graphics device at all: without one, OpenGL can only be a software one.
bool GpuDeviceNodes() {
    std::error_code error;
    for (std::filesystem::directory_iterator it("/dev/dri", error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidiactl", error);
}
#endif

// GL_RENDERER of the context an OpenGL renderer made; "" when it is not one.
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string(info.name).rfind("opengl", 0) != 0) return "";
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
    const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

SDL_Renderer* SoftwareRenderer(SDL_Window* window) {
    // The software renderer draws into the window's surface; without this SDL would present that
    // surface through an OpenGL texture, paying for the very context this choice avoids.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

GlMachine ProbeGlMachine() {
    GlMachine m;
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    m.onLinux = true;
    m.gpuDevice = GpuDeviceNodes();
#endif
    m.alwaysSoftware = Env("LIBGL_ALWAYS_SOFTWARE");
    m.galliumDriver = Env("GALLIUM_DRIVER");
    m.renderDriverHint = Env("SDL_RENDER_DRIVER");
    return m;
}

bool SoftwareGlExpected(const GlMachine& m) {
    if (!m.onLinux || !m.renderDriverHint.empty()) return false;
    if (!m.alwaysSoftware.empty() && m.alwaysSoftware != "0" && Lower(m.alwaysSoftware) != "false") return true;
    const std::string gallium = Lower(m.galliumDriver);
    if (gallium == "llvmpipe" || gallium == "softpipe" || gallium == "swr") return true;
    // Mesa's hardware drivers all need a DRM device, NVIDIA's its own: without one GL is software.
    return !m.gpuDevice;
}

bool SoftwareGlRenderer(const std::string& glRenderer) {
    const std::string r = Lower(glRenderer);
    for (const char* software : {"llvmpipe", "softpipe", "software rasterizer", "swrast"})
        if (r.find(software) != std::string::npos) return true;
    return false;
}

SDL_Renderer* CreateWindowRenderer(SDL_Window* window) {
    const GlMachine machine = ProbeGlMachine();
    // Asked for by name, the software renderer draws on the window's own framebuffer too.
    if (Lower(machine.renderDriverHint) == "software")
        if (SDL_Renderer* r = SoftwareRenderer(window)) return r;
    if (SoftwareGlExpected(machine)) {
        if (SDL_Renderer* r = SoftwareRenderer(window)) {
            Log("Renderer: software (OpenGL here is a software rasteriser)");
            return r;
        }
    }
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    // A GPU device is there but the context still fell back to a software rasteriser.
    if (r && machine.onLinux && machine.renderDriverHint.empty()) {
        const std::string gl = GlRendererName(r);
        if (SoftwareGlRenderer(gl)) {
            SDL_DestroyRenderer(r);
            r = SoftwareRenderer(window);
            Log("Renderer: software (OpenGL here is " + gl + ")");
            if (r) return r;
            r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        }
    }
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return r;
}

}  // namespace platform::sdl
