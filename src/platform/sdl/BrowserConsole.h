#pragma once
// How the browser's console shows the game's log lines. The log has no levels, so a line that reports
// a failure (a file missing or unreadable, something that could not be done) is told from the
// ordinary diagnostic lines by its wording; only those show as warnings, so that a clean start leaves
// none and a real fault stands out.
#include <string_view>

namespace platform::sdl {

enum class ConsoleLevel { Log, Warning };

ConsoleLevel ConsoleLevelOf(std::string_view line);

}  // namespace platform::sdl
