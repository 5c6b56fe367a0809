// The browser side of the platform: what the page tells the game (the tab hidden or shown, the safe
// area, the start-up finished), how saves reach the browser's lasting storage, where log lines go,
// what a screen reader speaks and how the game leaves its page. The data folder lives in an in-memory file system that the page mounts
// over IndexedDB and fills from it before the game starts; a save only lasts once that file system
// has been written back, so every Storage::Flush starts a write-back, and so does the page when it is
// hidden or closed.
#if defined(__EMSCRIPTEN__)

#include "platform/sdl/WebBridge.h"

#include <emscripten.h>

#include <exception>
#include <iostream>
#include <string>

#include "platform/AppServices.h"
#include "platform/Motion.h"
#include "platform/Storage.h"
#include "platform/engine/AppState.h"
#include "platform/engine/LayoutSystem.h"
#include "platform/engine/StorageHooks.h"
#include "platform/sdl/BrowserConsole.h"

namespace {

// One write-back at a time: a save that arrives while one runs asks for one more afterwards, so the
// last save always reaches the store and bursts of saves cost at most two write-backs. The page and
// the tests read Module.storageSyncs (write-backs finished) and Module.storageSyncBusy.
EM_JS(void, hueshape_write_back_storage, (), {
    if (Module.storageSyncBusy) {
        Module.storageSyncAgain = true;
        return;
    }
    Module.storageSyncBusy = true;
    Module.storageSyncAgain = false;
    FS.syncfs(false, function(error) {
        Module.storageSyncBusy = false;
        Module.storageSyncs = (Module.storageSyncs || 0) + 1;
        if (error) console.error('Could not keep the saved files in the browser: ' + error);
        if (Module.storageSyncAgain) _hueshape_write_back_storage_again();
    });
});

// The page's part in leaving: it writes the saves back and goes where its back button would.
EM_JS(void, hueshape_leave_page, (), {
    if (Module.onQuit) Module.onQuit();
});

// 1: the share sheet was asked for; 0: the clipboard was; -1: the browser offers neither (an
// address that is not secure has no clipboard). A sheet the player dismisses is their choice; one
// that fails otherwise falls back to the clipboard.
EM_JS(int, hueshape_share_text, (const char* utf8), {
    var text = UTF8ToString(utf8);
    var copy = function() {
        return navigator.clipboard.writeText(text).catch(function(error) {
            console.error('Could not copy the text: ' + error);
        });
    };
    if (navigator.share) {
        navigator.share({text: text}).catch(function(error) {
            if (error && error.name !== 'AbortError' && navigator.clipboard) copy();
        });
        return 1;
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
        copy();
        return 0;
    }
    return -1;
});

// The live regions beside the canvas (web/index.html). Texts that arrive together (a step and the
// focus that follows it) are spoken as one, and each burst first empties its region and fills it a
// moment later: a reader speaks a region only when its text changes, and a repeated text ("not
// allowed" twice) must be spoken again. The tests read Module.announcements, every text in order.
EM_JS(void, hueshape_announce, (const char* utf8, int assertive), {
    var text = UTF8ToString(utf8);
    var region = document.getElementById(assertive ? 'announce-assertive' : 'announce-polite');
    (Module.announcements = Module.announcements || []).push(text);
    if (!region) return;
    var burst = region.hueshapeBurst || (region.hueshapeBurst = {texts: [], timer: 0});
    burst.texts.push(text);
    region.textContent = "";
    clearTimeout(burst.timer);
    burst.timer = setTimeout(function() {
        // Sentences, so that a reader pauses between the texts of a burst.
        region.textContent = burst.texts.length === 1 ? burst.texts[0] : burst.texts.map(function(t) {
            return /[.!?]$/.test(t) ? t : t + '.';
        }).join(' ');
        burst.texts = [];
    }, 60);
});

// Standard output reaches the console as plain lines, standard error as warnings: ordinary log lines
// go to the first, failure reports to the second.
void ToConsole(const std::string& line) {
    using platform::sdl::ConsoleLevel;
    (platform::sdl::ConsoleLevelOf(line) == ConsoleLevel::Warning ? std::cerr : std::cout) << line << std::endl;
}

// Installed before main() runs, so that even the saves of the first scene's start reach the store and
// its first log lines the right console level.
struct BrowserHooksInstaller {
    BrowserHooksInstaller() {
        platform::engine::SetStorageFlushHook([] { hueshape_write_back_storage(); });
        platform::SetLogSink(ToConsole);
    }
};
const BrowserHooksInstaller installer;

// How many times this browser has started the game, kept in the data folder: the first thing the
// game saves, and the proof that the browser's storage lasts across visits.
const char* const LAUNCH_FILE = "launches";

}  // namespace

namespace platform::sdl {

void LeaveBrowserPage() {
    emscripten_cancel_main_loop();
    hueshape_leave_page();
}

ShareResult ShareInBrowser(const std::string& text) {
    switch (hueshape_share_text(text.c_str())) {
    case 1: return ShareResult::Shared;
    case 0: return ShareResult::Copied;
    default:
        platform::Log("Could not share the text: this browser has neither a share sheet nor a clipboard here");
        return ShareResult::Failed;
    }
}

void AnnounceInBrowser(const std::string& text, Urgency urgency) {
    hueshape_announce(text.c_str(), urgency == Urgency::Assertive ? 1 : 0);
}

}  // namespace platform::sdl

extern "C" {

EMSCRIPTEN_KEEPALIVE void hueshape_write_back_storage_again() { hueshape_write_back_storage(); }

// The page writes the saves back when it is hidden or closed, as a phone may end a hidden page at once.
EMSCRIPTEN_KEEPALIVE void hueshape_flush_storage() { hueshape_write_back_storage(); }

// The part of the game's area (CSS pixels, width by height) that the notch, the rounded corners and
// the home indicator leave free: the page calls this at start and whenever the insets change.
EMSCRIPTEN_KEEPALIVE void hueshape_set_safe_area(float width, float height, float top, float right, float bottom,
                                                 float left) {
    using namespace platform::engine;
    SetSafeArea(SafeAreaFromInsets({width, height}, Insets{top, right, bottom, left}));
}

// The browser's prefers-reduced-motion, read by the page at start; the player's own choice overrides it.
EMSCRIPTEN_KEEPALIVE void hueshape_set_prefers_reduced_motion(int prefers) {
    platform::SystemPrefersReducedMotion(prefers != 0);
}

// A hidden tab is a paused application: the page calls this on every visibility change.
EMSCRIPTEN_KEEPALIVE void hueshape_set_paused(int paused) { platform::engine::SetApplicationPaused(paused != 0); }
EMSCRIPTEN_KEEPALIVE int hueshape_paused() { return platform::Application::IsPaused() ? 1 : 0; }

// Called by the page once main() has set up the data folder and the first scene.
EMSCRIPTEN_KEEPALIVE void hueshape_web_started() {
    using platform::Storage;
    const std::string path = Storage::DataDirectory() + "/" + LAUNCH_FILE;
    int launches = 0;
    if (const auto text = Storage::ReadFile(path)) {
        try {
            launches = std::stoi(*text);
        } catch (const std::exception&) {
            platform::Log("Unreadable launch count in " + path + ": starting again from 0");
        }
    }
    ++launches;
    if (Storage::WriteFileAtomic(path, std::to_string(launches))) Storage::Flush();
    platform::Log("Browser launch " + std::to_string(launches));
}

}  // extern "C"

#endif  // __EMSCRIPTEN__
