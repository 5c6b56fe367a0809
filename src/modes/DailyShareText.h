#pragma once
// The line a player posts about a finished daily challenge: the date, how many puzzles were solved,
// the time, the hints and the streak. It names no cell and no path, so it gives nothing of the
// puzzles away.
#include <cstdint>
#include <string>

#include "platform/Sharing.h"

namespace daily {

// "mm:ss" under an hour, "h:mm:ss" from an hour on; the milliseconds are dropped, never rounded up,
// so that the card and the clock on screen agree. A negative time reads as zero.
std::string ClockText(std::int64_t timeMs);

struct ShareFigures {
    std::string date;  // YYYY-MM-DD
    int solved = 0;
    int puzzles = 0;
    std::int64_t timeMs = 0;
    int hints = 0;
    int streak = 0;
};

// "Hueshape Daily 2026-12-24 · 5/5 · 01:23 · 0 hints · streak 4".
std::string ShareText(const ShareFigures& figures);

// The short notice after a share: "Copied", "Shared" or "Could not copy".
std::string ShareNotice(platform::ShareResult result);

}  // namespace daily
