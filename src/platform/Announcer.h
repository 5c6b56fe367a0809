#pragma once
// Spoken feedback for players who use a screen reader: short texts that say what a sighted player
// sees change (the screen, the focused cell, the path, penalties, warnings, popups). The browser reads
// them out through a live region beside the canvas; headless runs log "Announce: <text>"; the desktop
// build has no screen reader hook and drops them. Rich-text tags are removed and line breaks become
// spaces, so callers may pass a text as it stands on screen.
#include <cstddef>
#include <string>
#include <vector>

namespace platform {

enum class Urgency {
    Polite,     // read once the reader is idle: most feedback
    Assertive,  // interrupts: what needs an answer or is about to cost the player
};

void Announce(const std::string& text, Urgency urgency = Urgency::Polite);

// How many of the last announcements are kept for the driver's state line.
inline constexpr std::size_t RECENT_ANNOUNCEMENTS = 8;
// The last announcements as they were spoken, oldest first.
std::vector<std::string> RecentAnnouncements();

}  // namespace platform
