#pragma once
// Handing a text to the player's other apps: the system's share sheet where the platform has one (the
// browser's Web Share), else the clipboard. A headless run only logs "Shared: <text>".
#include <functional>
#include <string>

namespace platform {

enum class ShareOutcome {
    Copied,     // on the clipboard
    Shared,     // taken by the share sheet
    Cancelled,  // the player closed the share sheet
    Failed,     // neither a share sheet nor the clipboard took it
};

// done runs on the main thread once the platform has answered: at once for the clipboard, later for a
// share sheet. Only the last share waits for its answer: a new one replaces it.
void ShareText(const std::string& text, std::function<void(ShareOutcome)> done);

}  // namespace platform
