/*
 * Reduces a text to one plain line, records it in a short history, and hands it on: to the log
 * when headless, otherwise to the screen reader callback if one is set.
 */
#include "platform/Announcer.h"

#include <deque>

#include "platform/AppServices.h"
#include "platform/engine/AppState.h"
#include "platform/engine/RichText.h"

namespace platform {

namespace {

std::deque<std::string>& Recent() {
    static std::deque<std::string> recent;
    return recent;
}

// One line of plain words: what a reader speaks, and what the log and the state line hold.
std::string Spoken(const std::string& text) {
    std::string plain = engine::StripRichText(text);
    std::string spoken;
    spoken.reserve(plain.size());
    for (const char c : plain) {
        const bool gap = c == '\n' || c == '\t';
        if (gap || c == ' ') {
            // A run of gaps becomes one space and leading gaps vanish, so "  Level\n\n 2" becomes
            // "Level 2"; one trailing space can remain and is trimmed after the loop.
            if (!spoken.empty() && spoken.back() != ' ') spoken.push_back(' ');
            continue;
        }
        spoken.push_back(c);
    }
    while (!spoken.empty() && spoken.back() == ' ') spoken.pop_back();
    return spoken;
}

}  // namespace

void Announce(const std::string& text, Urgency urgency) {
    const std::string spoken = Spoken(text);
    if (spoken.empty()) return;
    auto& recent = Recent();
    // Recorded before the output is chosen, so the history also holds lines that no callback
    // received.
    recent.push_back(spoken);
    while (recent.size() > RECENT_ANNOUNCEMENTS) recent.pop_front();

    auto& app = engine::App();
    if (app.headless) {
        Log("Announce: " + spoken);
        return;
    }
    if (app.announce) app.announce(spoken, urgency);
}

std::vector<std::string> RecentAnnouncements() { return {Recent().begin(), Recent().end()}; }

}  // namespace platform
