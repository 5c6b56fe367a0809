#pragma once
// Handing a short text to the player's other apps: the system's share sheet where the platform has
// one, else the clipboard. Headless runs log the text instead ("Shared: <text>").
#include <string>

namespace platform {

enum class ShareResult {
    Copied,  // on the clipboard
    Shared,  // handed to the share sheet, which the player may still dismiss
    Failed,  // neither was possible; the log says why
};

ShareResult ShareText(const std::string& text);

}  // namespace platform
