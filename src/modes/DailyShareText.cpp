/*
 * Builds the texts for a finished day's figures: the share line formats its time with the same
 * clock function as the screen, and a share's outcome becomes a short notice.
 */
#include "modes/DailyShareText.h"

namespace daily {

namespace {

// The middle dot between the figures, in UTF-8.
constexpr const char* SEPARATOR = " \xC2\xB7 ";

std::string TwoDigits(std::int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

std::string ClockText(std::int64_t timeMs) {
    const std::int64_t total = timeMs > 0 ? timeMs / 1000 : 0;
    // For 3725000 ms the total is 3725 s: 1 hour, 62 % 60 = 2 minutes and 5 seconds, shown as
    // "1:02:05".
    const std::int64_t hours = total / 3600, minutes = total / 60 % 60, seconds = total % 60;
    if (hours > 0) return std::to_string(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
    return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

std::string ShareText(const ShareFigures& figures) {
    return "Hueshape Daily " + figures.date + SEPARATOR + std::to_string(figures.solved) + "/" +
           std::to_string(figures.puzzles) + SEPARATOR + ClockText(figures.timeMs) + SEPARATOR +
           std::to_string(figures.hints) + (figures.hints == 1 ? " hint" : " hints") + SEPARATOR + "streak " +
           std::to_string(figures.streak);
}

std::string ShareNotice(platform::ShareResult result) {
    switch (result) {
        case platform::ShareResult::Copied: return "Copied";
        case platform::ShareResult::Shared: return "Shared";
        // Leaves the switch for the return below it, which also covers a value matching no case.
        case platform::ShareResult::Failed: break;
    }
    return "Could not copy";
}

}  // namespace daily
