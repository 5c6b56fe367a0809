#include "data/PlayerDataUpgrade.h"

#include <map>

#include "data/Metadata.h"
#include "platform/AppServices.h"

namespace {

// Version 2 named the paid packs without the underscore.
void RenameOldPackKeys(std::vector<models::LevelCompletionStatus>& levels) {
    static const std::map<std::string, std::string> RENAMED = {
        {"blp01", "blp_01"}, {"blp02", "blp_02"}, {"blp03", "blp_03"}, {"blp04", "blp_04"}, {"blp05", "blp_05"},
        {"blp06", "blp_06"}, {"blp07", "blp_07"}, {"blp08", "blp_08"}, {"blp09", "blp_09"}};
    for (models::LevelCompletionStatus& level : levels) {
        auto it = RENAMED.find(level.PackId);
        if (it != RENAMED.end()) level.PackId = it->second;
    }
}

// A theme name longer than any catalogue key can name no theme; kept, it would only carry its length
// into every path and log line built from it. The default serves in memory; the file keeps the name
// until the next save.
void ForgetOverlongThemeName(const char* kind, std::string& name) {
    const std::size_t length = CharacterCount(name);
    if (length <= Metadata::MAX_KEY_LENGTH) return;
    platform::Log(std::string("Player file: the ") + kind + " theme name is " + std::to_string(length) +
                  " characters long, longer than any catalogue key; using \"" + Constants::DEFAULT_STRING + "\"");
    name = Constants::DEFAULT_STRING;
}

// Daily records that cannot be true (a damaged file, or one edited by hand) are dropped in memory, the
// rest of the record kept; the file is rewritten with the next save.
void MendDailyRecords(std::vector<models::DailyResult>& results, std::optional<models::DailyProgress>& progress) {
    if (const int dropped = models::MendDailyResults(results))
        platform::Log("Player file: " + std::to_string(dropped) +
                      " daily results were impossible or repeated a day; they are left out");
    if (progress && !models::IsPlausible(*progress)) {
        platform::Log("Player file: the daily challenge in progress is impossible; no day is in progress");
        progress.reset();
    }
}

}  // namespace

void UpgradePlayerData(models::PlayerData& data) {
    ForgetOverlongThemeName("shape", data._activeShapeTheme);
    ForgetOverlongThemeName("colour", data._activeColourTheme);
    MendDailyRecords(data._dailyResults, data._dailyInProgress);
    platform::Log("Local Ver. " + std::to_string(data.Version));
    platform::Log("Latest Ver. " + std::to_string(Constants::PLAYERDATA_VERSION));
    if (data.Version == Constants::PLAYERDATA_VERSION) return;
    platform::Log("Player Data Updating..");
    // Each step runs only from its own starting version, so an old record climbs them all in order.
    if (data.Version == 0) {
        data.ActiveColourTheme(Constants::DEFAULT_STRING);
        data.ActiveShapeTheme(Constants::DEFAULT_STRING);
        data.Version = 1;
    }
    if (data.Version == 1) {
        // Players of older versions have not seen the marking-mode tutorial either.
        data.CasualFirstLaunch(true);
        data.Version = 2;
    }
    if (data.Version == 2) {
        RenameOldPackKeys(data._completedLevels);
        data.Version = 3;
    }
    // Versions 4 to 7 brought new features to announce.
    for (int from : {3, 4, 5, 6}) {
        if (data.Version != from) continue;
        data.ShowWhatsNewPopup(true);
        data.Version = from + 1;
    }
    if (data.Version == 7) {
        // The daily challenge arrived; its fields start empty.
        data.Version = 8;
    }
    if (data.Version == 8) {
        // The text size arrived; an older record reads as the texts as built.
        data.Version = 9;
    }
    platform::Log("Updated Ver. " + std::to_string(data.Version));
}
