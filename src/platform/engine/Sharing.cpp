#include "platform/Sharing.h"

#include "platform/AppServices.h"
#include "platform/engine/AppState.h"

namespace platform {

ShareResult ShareText(const std::string& text) {
    auto& app = engine::App();
    // Headless runs stand for a clipboard that always takes the text; the log is how tests read it.
    if (app.headless || !app.shareText) {
        Log("Shared: " + text);
        return ShareResult::Copied;
    }
    return app.shareText(text);
}

}  // namespace platform
