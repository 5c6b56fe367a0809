// The browser side of the platform: what the page tells the game (the tab hidden or shown, the start-up
// finished) and how saves reach the browser's lasting storage. The data folder lives in an in-memory
// file system that the page mounts over IndexedDB and fills from it before the game starts; a save
// only lasts once that file system has been written back, so every Storage::Flush starts a write-back.
#if defined(__EMSCRIPTEN__)

#include <emscripten.h>

#include <exception>
#include <string>

#include "platform/AppServices.h"
#include "platform/Storage.h"
#include "platform/engine/AppState.h"
#include "platform/engine/StorageHooks.h"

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

// Installed before main() runs, so that even the saves of the first scene's start reach the store.
struct StorageFlushInstaller {
    StorageFlushInstaller() { platform::engine::SetStorageFlushHook([] { hueshape_write_back_storage(); }); }
};
const StorageFlushInstaller installer;

// How many times this browser has started the game, kept in the data folder: the first thing the
// game saves, and the proof that the browser's storage lasts across visits.
const char* const LAUNCH_FILE = "launches";

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void hueshape_write_back_storage_again() { hueshape_write_back_storage(); }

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
