#include "platform/sdl/SdlApp.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "platform/AppServices.h"
#include "platform/FrameLoop.h"
#include "platform/engine/AppState.h"
#include "platform/engine/Backends.h"
#include "platform/engine/EngineSetup.h"
#include "platform/engine/IdleWait.h"
#include "platform/engine/ScrollSystem.h"
#include "platform/engine/TaskScheduler.h"
#include "platform/engine/InputState.h"
#include "platform/engine/World.h"
#include "platform/sdl/QuitSignals.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlText.h"
#if defined(__EMSCRIPTEN__)
#include "platform/sdl/WebBridge.h"
#endif

namespace platform::sdl {

struct SdlShell::Impl {
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlFonts> fonts;
    std::unique_ptr<SdlGraphics> graphics;
    std::unique_ptr<SdlAudioDevice> audio;
    bool headless = false;
    bool running = true;
    bool touchSeen = false;
    int endingSignal = 0;
    Uint64 lastCounter = 0;
    engine::IdleWait idle;
    double waited = 0;       // seconds the loop last waited for events on purpose
    bool mustDraw = true;    // the window's pixels were lost or made anew: draw the next frame in full

    Vec2 ToOutputPixels(int x, int y) const {
        // Mouse events come in window points; drawing uses output pixels (they differ on dense screens).
        if (!window || !graphics) return {static_cast<float>(x), static_cast<float>(y)};
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        const float sx = ww > 0 ? static_cast<float>(graphics->Width()) / static_cast<float>(ww) : 1;
        const float sy = wh > 0 ? static_cast<float>(graphics->Height()) / static_cast<float>(wh) : 1;
        return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
    }

    Vec2 FingerToPixels(float fx, float fy) const {
        return {fx * static_cast<float>(graphics->Width()), fy * static_cast<float>(graphics->Height())};
    }

    void Handle(const SDL_Event& e);
    void CheckQuitSignal();
    void WaitWhileIdle();
};

// Nothing has changed on screen for a while: sleep until an event comes or the next task is due.
void SdlShell::Impl::WaitWhileIdle() {
    waited = 0;
#if !defined(__EMSCRIPTEN__)
    // The browser calls a frame when it likes; a wait there would block its main thread.
    auto& world = engine::World::Get();
    const double seconds = idle.WaitSeconds(world.Tasks().NextDueIn(world.Now()));
    if (seconds <= 0) return;
    const Uint64 start = SDL_GetPerformanceCounter();
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(seconds * 1000.0 + 0.5))) Handle(e);
    waited = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
#endif
}

// A termination signal is a quit like any other: the game first hears it leave the foreground, as a
// phone app does before the system ends it, then the frame loop stops and everything is torn down in
// order. Every change of the player's data is already saved when it is made.
void SdlShell::Impl::CheckQuitSignal() {
    const int signal = ReceivedQuitSignal();
    if (signal == 0 || endingSignal != 0) return;
    endingSignal = signal;
    Log(std::string("Ending on ") + QuitSignalName(signal));
    engine::SetApplicationPaused(true);
    Application::Quit();
}

void SdlShell::Impl::Handle(const SDL_Event& e) {
    auto& input = engine::InputState::Get();
    switch (e.type) {
        case SDL_QUIT: running = false; break;
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as synthetic mouse events; the finger events are the ones taken.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            input.PointerDown(ToOutputPixels(e.button.x, e.button.y));
            input.TouchCount(1);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input.PointerMove(ToOutputPixels(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            input.PointerUp(ToOutputPixels(e.button.x, e.button.y));
            input.TouchCount(0);
            break;
        case SDL_FINGERDOWN:
            touchSeen = true;
            if (SDL_GetNumTouchFingers(e.tfinger.touchId) <= 1) {
                input.PointerDown(FingerToPixels(e.tfinger.x, e.tfinger.y));
                input.TouchCount(1);
            }
            break;
        case SDL_FINGERMOTION: input.PointerMove(FingerToPixels(e.tfinger.x, e.tfinger.y)); break;
        case SDL_FINGERUP:
            input.PointerUp(FingerToPixels(e.tfinger.x, e.tfinger.y));
            input.TouchCount(0);
            break;
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            engine::ScrollWheel(ToOutputPixels(mx, my), static_cast<float>(e.wheel.y));
            break;
        }
        case SDL_APP_WILLENTERBACKGROUND: engine::SetApplicationPaused(true); break;
        case SDL_APP_DIDENTERFOREGROUND: engine::SetApplicationPaused(false); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // Only minimising counts as leaving: a window manager may hide and show a window while
                // it maps it, which must not pause a game that has just started.
                case SDL_WINDOWEVENT_MINIMIZED: engine::SetApplicationPaused(true); break;
                case SDL_WINDOWEVENT_RESTORED:
                    engine::SetApplicationPaused(false);
                    mustDraw = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    int w = 0, h = 0;
                    SDL_GetRendererOutputSize(graphics->Native(), &w, &h);
                    graphics->Resized(w, h);
                    mustDraw = true;
                    break;
                }
                case SDL_WINDOWEVENT_EXPOSED: mustDraw = true; break;
                default: break;
            }
            break;
        default: HandleKeyOrPadEvent(e); break;
    }
}

SdlShell::SdlShell() : _impl(std::make_unique<Impl>()) {}

SdlShell::~SdlShell() {
    engine::SetGraphics(nullptr);
    engine::SetFonts(nullptr);
    engine::SetAudio(nullptr);
    // Objects may hold clips and textures: the world goes before the devices.
    engine::World::Get().Clear(false);
    _impl->audio.reset();
    _impl->graphics.reset();
    _impl->fonts.reset();
    if (_impl->window) SDL_DestroyWindow(_impl->window);
    IMG_Quit();
    SDL_Quit();
}

bool SdlShell::Init(const ShellOptions& o) {
    Impl& m = *_impl;
    m.headless = o.headless;
    engine::App().headless = o.headless;
    // Name the drivers so that no stray back end is probed: headless never touches a display.
    if (o.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    } else if (!SDL_getenv("SDL_VIDEODRIVER")) {
#if defined(__EMSCRIPTEN__)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "emscripten");
#elif defined(__linux__)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("DISPLAY") ? "wayland" : "x11");
#endif
    }
    // Our own handlers, which the frame loop answers in every state (SDL's would only queue an event).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    InstallQuitSignals();
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // No timer subsystem: the game adds no SDL timers, and its thread, started before the video driver,
    // would make the X input method's reading of the compose table (character by character, locked once
    // the process has a second thread) several times slower.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log(std::string("SDL could not start: ") + SDL_GetError());
        return false;
    }
    IMG_Init(IMG_INIT_PNG);
    // Headless runs take their keys from the script, and never probe devices.
    if (!o.headless) StartGameControllers();
    m.fonts = std::make_unique<SdlFonts>(o.resources);
    if (!o.headless) {
        m.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!m.window) {
            Log(std::string("Could not open a window: ") + SDL_GetError());
            return false;
        }
        SDL_SetWindowMinimumSize(m.window, 270, 480);
        engine::App().openUrl = [](const std::string& url) { SDL_OpenURL(url.c_str()); };
#if defined(__EMSCRIPTEN__)
        engine::App().shareText = ShareInBrowser;
        engine::App().announce = AnnounceInBrowser;
#else
        engine::App().shareText = [](const std::string& text) {
            if (SDL_SetClipboardText(text.c_str()) == 0) return ShareResult::Copied;
            Log(std::string("Could not copy the text to the clipboard: ") + SDL_GetError());
            return ShareResult::Failed;
        };
#endif
    }
    m.graphics = std::make_unique<SdlGraphics>(m.window, o.width, o.height, m.fonts.get());
    m.audio = std::make_unique<SdlAudioDevice>(o.headless ? SdlAudioDevice::Opening::AtOnce
                                                          : SdlAudioDevice::Opening::WhenAsked);
    engine::SetGraphics(m.graphics.get());
    engine::SetFonts(m.fonts.get());
    engine::SetAudio(m.audio.get());
    engine::App().platform = o.headless ? PlatformKind::Headless : PlatformKind::Desktop;
#if defined(__EMSCRIPTEN__)
    engine::App().platform = PlatformKind::Web;
#endif
    engine::InstallDefaultHooks();
    m.lastCounter = SDL_GetPerformanceCounter();
    return m.graphics->Native() != nullptr;
}

void SdlShell::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) _impl->Handle(e);
    _impl->CheckQuitSignal();
}

bool SdlShell::Running() const { return _impl->running && !Application::QuitRequested(); }

int SdlShell::EndingSignal() const { return _impl->endingSignal; }

bool SdlShell::Iterate() {
    Impl& m = *_impl;
    if (!engine::App().paused) m.WaitWhileIdle();
    PumpEvents();
    if (!Running()) return false;
    const Uint64 now = SDL_GetPerformanceCounter();
    const double elapsed = static_cast<double>(now - m.lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
    m.lastCounter = now;
    // A stall never fast-forwards the game: at most four frames' worth of time passes at once, beyond
    // the time spent waiting while idle, which is the game's time too (timers go on).
    const float dt = static_cast<float>(std::min(elapsed, 4.0 / 60.0 + m.waited));
    if (engine::App().paused) {
#if !defined(__EMSCRIPTEN__)
        // The browser stops calling a hidden tab by itself; a sleep there would block its main thread.
        SDL_Delay(50);
#endif
        return true;
    }
    const bool drew = engine::World::Get().RunFrame(dt, m.mustDraw ? engine::RenderMode::Whole
                                                                   : engine::RenderMode::IfChanged);
    m.mustDraw = false;
    // An unchanged frame is still on the screen: neither drawn nor presented again.
    if (drew) {
        m.graphics->Present();
        // Sounds asked for until now are kept, and start once the output is open.
        m.audio->OpenOutputSoon();
    }
    m.idle.FrameDone(drew);
    if (_paced) {
        const double target = 1.0 / std::max(1, Application::TargetFrameRate());
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(SDL_GetPerformanceFrequency());
        if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
    }
    return Running();
}

void SdlShell::StepHeadless(bool render) {
    PumpEvents();
    engine::World::Get().RunFrame(Time::FIXED_STEP, render);
}

void SdlShell::ResizeHeadless(int width, int height) {
    if (_impl->headless && _impl->graphics) _impl->graphics->Resized(width, height);
}

}  // namespace platform::sdl
