/*
 * Translates SDL events through two look-ups, one for keys and one for pad buttons, and passes
 * what they find to the shared engine::InputState. StartGameControllers turns on the controller
 * events; from then on HandleKeyOrPadEvent opens and closes pads as they come and go. Its result
 * tells whether the event type is dealt with here, not whether a key was mapped.
 */
#include "platform/sdl/SdlInput.h"

#include <optional>

#include "platform/engine/InputState.h"

namespace platform::sdl {

namespace {
std::optional<NavKey> KeyOf(const SDL_Keysym& k) {
    switch (k.sym) {
        case SDLK_LEFT: return NavKey::Left;
        case SDLK_RIGHT: return NavKey::Right;
        case SDLK_UP: return NavKey::Up;
        case SDLK_DOWN: return NavKey::Down;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return NavKey::Enter;
        case SDLK_SPACE: return NavKey::Space;
        // Either Shift key counts: KMOD_SHIFT holds both the left and the right bit.
        case SDLK_TAB: return (k.mod & KMOD_SHIFT) ? NavKey::ShiftTab : NavKey::Tab;
        case SDLK_ESCAPE: return NavKey::Escape;
        case SDLK_h: return NavKey::H;
        case SDLK_m: return NavKey::M;
        case SDLK_p: return NavKey::P;
        default: return std::nullopt;
    }
}

std::optional<NavKey> ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return NavKey::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return NavKey::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return NavKey::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return NavKey::Down;
        case SDL_CONTROLLER_BUTTON_A: return NavKey::PadA;
        case SDL_CONTROLLER_BUTTON_B: return NavKey::PadB;
        case SDL_CONTROLLER_BUTTON_START: return NavKey::PadStart;
        default: return std::nullopt;
    }
}
}  // namespace

void StartGameControllers() {
    // Controllers already plugged in also arrive as "added" events once the subsystem runs.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    SDL_GameControllerEventState(SDL_ENABLE);
}

bool HandleKeyOrPadEvent(const SDL_Event& e) {
    auto& input = engine::InputState::Get();
    switch (e.type) {
        case SDL_KEYDOWN: {
            const bool repeat = e.key.repeat != 0;
            const SDL_Keycode sym = e.key.keysym.sym;
            // Holding the back key must not walk back through every screen.
            if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) {
                // A fresh Escape press reaches the input state twice, as back and then as a
                // navigation key; SDLK_AC_BACK gives only the back.
                if (!repeat) input.BackKey();
                if (!repeat && sym == SDLK_ESCAPE) input.NavKeyDown(NavKey::Escape);
                return true;
            }
            // Repeats pass through here, so a held arrow keeps sending its key; an unmapped key
            // sends nothing.
            if (auto k = KeyOf(e.key.keysym)) input.NavKeyDown(*k);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here "which" is a device index, but on removal it is an instance id. The opened
            // handle is not kept, as SDL finds it again by that id.
            if (SDL_IsGameController(e.cdevice.which)) SDL_GameControllerOpen(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which)) SDL_GameControllerClose(pad);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
            if (auto k = ButtonOf(e.cbutton.button)) input.NavKeyDown(*k);
            return true;
        default: return false;
    }
}

}  // namespace platform::sdl
