// The browser's console levels for the game's log lines: the lines of an ordinary start and play stay
// plain, the failure reports the game and engine write show as warnings.
#include <gtest/gtest.h>

#include "platform/sdl/BrowserConsole.h"

namespace {

using platform::sdl::ConsoleLevel;
using platform::sdl::ConsoleLevelOf;

// The level is worked out from the text alone, so rewording a log line can change how it shows in
// the browser. Both lists hold whole messages, with paths and names filled in as they would be.
TEST(BrowserConsoleTest, ordinary_lines_are_logged_and_failure_reports_are_warnings) {
    // Some lines sit close to the failures: "Nodes joined" and "Not Time to play ad" begin with
    // the same two letters as "No template for levelClearPopup", so matching a bare "No" would
    // fail. The empty line must stay plain too.
    const char* const ordinary[] = {
        "Audio driver: emscripten", "Ads enabled? True", "Local Ver. 7", "FIRST LAUNCH", "Browser launch 3",
        "Advertising service started", "Interstitial(...0001) is loaded", "Not Time to play ad",
        "Loading level: dlp01, levelNo: 1", "Loading player data: /persistent/player.dat", "Level clear",
        "Player Data Updating..", "Open address: https://example.org/", "Nodes joined", "",
    };
    // The telling words stand at the start, in the middle or near the end of the line, so a check
    // of the opening words alone has to know each report's beginning.
    const char* const failures[] = {
        "Missing picture: UI/nothing", "Could not load sound Sounds/x.ogg: bad header",
        "Font could not be read: Fonts/DejaVuSans.ttf", "Font not found: Fonts/a.ttf (nor /usr/a.ttf)",
        "Player file /persistent/player.dat is unreadable (truncated); kept as player.dat.bad",
        "Player data not saved; the game keeps it and writes it again with the next change",
        "Audio output unavailable (no device): using the dummy driver", "No template for levelClearPopup",
        "No sound: the audio device could not open", "Unknown scene: Elsewhere", "Refused resource path: ../x",
        "Catalogue Metadata/LevelPacks.json is not valid JSON; its table stays empty",
        "Colour theme \"x\" is not in the catalogue; using the default background",
        "Catalogue Metadata/LevelPacks.json: record 3 has no \"Key\"; skipped",
    };
    for (const char* line : ordinary) EXPECT_EQ(ConsoleLevelOf(line), ConsoleLevel::Log) << line;
    for (const char* line : failures) EXPECT_EQ(ConsoleLevelOf(line), ConsoleLevel::Warning) << line;
}

}  // namespace
