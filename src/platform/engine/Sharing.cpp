#include "platform/Sharing.h"

#include "platform/AppServices.h"
#include "platform/engine/AppState.h"

namespace platform {

void ShareText(const std::string& text, std::function<void(ShareOutcome)> done) {
    auto& app = engine::App();
    if (app.headless || !app.shareText) {
        Log("Shared: " + text);
        if (done) done(ShareOutcome::Copied);
        return;
    }
    app.shareText(text, std::move(done));
}

}  // namespace platform
