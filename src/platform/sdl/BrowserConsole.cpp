#include "platform/sdl/BrowserConsole.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace platform::sdl {

namespace {

// Words of the game's failure reports, found anywhere in a line, in lower case.
constexpr std::string_view TROUBLE_WORDS[] = {
    "could not", "cannot", "can't", "not found", "missing", "unreadable", "unavailable", "refused",
    "not saved", "failed", "error", "unknown", "not valid", "is not in", "skipped",
};

// "No template for ...", "No sound: ...": a line that opens on a lone "No" names something absent.
constexpr std::string_view ABSENCE_OPENING = "no ";

std::string Lowered(std::string_view line) {
    std::string lower(line);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

ConsoleLevel ConsoleLevelOf(std::string_view line) {
    const std::string lower = Lowered(line);
    if (lower.rfind(ABSENCE_OPENING, 0) == 0) return ConsoleLevel::Warning;
    for (std::string_view word : TROUBLE_WORDS)
        if (lower.find(word) != std::string::npos) return ConsoleLevel::Warning;
    return ConsoleLevel::Log;
}

}  // namespace platform::sdl
