#pragma once
// Keyboard and game controller events turned into the game's navigation keys.
#include <SDL.h>

namespace platform::sdl {

// Opens controllers as they are plugged in and closes them as they go; call once SDL is running.
void StartGameControllers();
// Feeds a key or controller event to the input state; false for any other event.
bool HandleKeyOrPadEvent(const SDL_Event& e);

}  // namespace platform::sdl
