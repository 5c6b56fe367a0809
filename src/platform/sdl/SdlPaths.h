#pragma once
#include <string>

namespace platform::sdl {
// The platform's per-user folder for the game's files (created if needed); "" when there is none.
std::string DefaultDataDirectory();
// The folder holding the running program, with a trailing slash; "" when unknown.
std::string ProgramDirectory();
}  // namespace platform::sdl
