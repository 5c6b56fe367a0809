#pragma once
// Numbers typed on the command line or in a driver script.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace app {

// The whole text as one finite number. "nan", "inf", an overflow such as "1e999" and a trailing unit
// ("5s") are refused: a run length or a coordinate that is not a real number would never end a wait
// or would land nowhere.
inline bool ParseFiniteNumber(const std::string& text, double& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && errno == 0 && std::isfinite(out);
}

}  // namespace app
