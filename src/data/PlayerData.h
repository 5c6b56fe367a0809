#pragma once
// Everything the game remembers between runs: settings, progress, one-time flags and the rewarded
// advert history. Every setter writes the whole record to the player file at once, so there is no
// save step anywhere in the game; the only other writer is the start-up upgrade (UpgradePlayerData).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/vocabulary/Constants.h"
#include "data/DailyRecord.h"
#include "data/LevelCompletionStatus.h"

class SaveSystem;

namespace models {

class PlayerData;
}
void UpgradePlayerData(models::PlayerData& data);

namespace models {

// One pass over a pack's completion records.
struct PackCompletionStats {
    int completed = 0;
    int fastSolveMedals = 0;
    int flawlessMedals = 0;
};

class PlayerData {
public:
    // A new player's record.
    PlayerData() = default;

    // Absent until start-up fills five zeros; oldest first.
    const std::optional<std::vector<std::int64_t>>& AdsWatchedTimestamps() const { return _adsWatchedTimestamps; }
    PlayerData& AdsWatchedTimestamps(std::optional<std::vector<std::int64_t>> timestamps);
    const std::vector<LevelCompletionStatus>& CompletedLevels() const { return _completedLevels; }
    PlayerData& CompletedLevels(std::vector<LevelCompletionStatus> levels);
    bool AdsEnabled() const { return _adsEnabled; }
    PlayerData& AdsEnabled(bool on);
    int NoOfHints() const { return _noOfHints; }
    PlayerData& NoOfHints(int hints);
    bool SFXOn() const { return _sfxOn; }
    PlayerData& SFXOn(bool on);
    bool MusicOn() const { return _musicOn; }
    // Also starts or stops the music (see OnMusicSwitched) before saving.
    PlayerData& MusicOn(bool on);
    const std::string& ActiveShapeTheme() const { return _activeShapeTheme; }
    PlayerData& ActiveShapeTheme(std::string key);
    const std::string& ActiveColourTheme() const { return _activeColourTheme; }
    PlayerData& ActiveColourTheme(std::string key);
    int ArcadeHighscore() const { return _arcadeHighscore; }
    PlayerData& ArcadeHighscore(int score);
    bool FirstLaunch() const { return _firstLaunch; }
    PlayerData& FirstLaunch(bool on);
    bool IsColorblindModeOn() const { return _isColorblindModeOn; }
    PlayerData& IsColorblindModeOn(bool on);
    // Reduced motion as the player chose it; nothing until they first switch it, so the device's wish
    // decides until then.
    const std::optional<bool>& ReducedMotion() const { return _reducedMotion; }
    PlayerData& ReducedMotion(bool on);
    bool IsReducedMotionOn(bool devicePrefers) const { return _reducedMotion.value_or(devicePrefers); }
    PlayerData& ToggleReducedMotion(bool devicePrefers) { return ReducedMotion(!IsReducedMotionOn(devicePrefers)); }
    bool ShowWhatsNewPopup() const { return _showWhatsNewPopup; }
    PlayerData& ShowWhatsNewPopup(bool on);
    bool IsGraphicsHigh() const { return _isGraphicsHigh; }
    PlayerData& IsGraphicsHigh(bool on);
    bool CasualFirstLaunch() const { return _casualFirstLaunch; }
    PlayerData& CasualFirstLaunch(bool on);
    bool IsFirstPlay() const { return _isFirstPlay; }
    PlayerData& IsFirstPlay(bool on);
    // The text size in percent of the texts as built: one of TEXT_SCALES; any other value sets 100.
    int TextScale() const { return _textScale; }
    PlayerData& TextScale(int percent);
    // The next of TEXT_SCALES, after the largest the first.
    PlayerData& CycleTextScale();
    inline static constexpr int TEXT_SCALES[] = {100, 125, 150};
    static bool IsTextScale(int percent);
    // The daily challenge: the days finished, sorted by day, one result a day (see DailyRecord.h).
    const std::vector<DailyResult>& DailyResults() const { return _dailyResults; }
    PlayerData& DailyResults(std::vector<DailyResult> results);
    // The day started and not finished yet; nothing when no day is in progress.
    const std::optional<DailyProgress>& DailyInProgress() const { return _dailyInProgress; }
    PlayerData& DailyInProgress(std::optional<DailyProgress> progress);

    // Format version of the record. Raising it does not save: the next setter call writes it.
    int Version = Constants::PLAYERDATA_VERSION;

    PlayerData& ToggleColorblindMode();
    PlayerData& ToggleGraphicsHigh();
    // Back to a new player's progress: themes, Arcade high score, completed levels and the daily
    // challenge (days finished and the day in progress). Hints, sound,
    // colour-blind mode, reduced motion, graphics, the one-time flags and the advert history stay.
    PlayerData& Reset();

    // Counting; pack keys compare exactly. A fast-solve medal needs a BestTime strictly below the
    // pack's fastSolveTime; a record of a pack missing from the catalogue earns none.
    int CountCompletedLevelsForLevelPack(const std::string& levelPackId) const;
    int CountFastSolveMedalsForLevelPack(const std::string& levelPackId) const;
    int CountFlawlessMedalsForLevelPack(const std::string& levelPackId) const;
    PackCompletionStats GetLevelPackCompletionStats(const std::string& levelPackId) const;
    // (completed packs, packs in the catalogue). A pack is completed when its record count equals its
    // NoOfLevels exactly, so a pack shortened after it was played does not count.
    std::pair<int, int> CountCompletedPacks() const;
    int CountCompletedLevels() const;
    int CountFastSolveMedals() const;
    int CountFlawlessMedals() const;

    // Who plays and stops the music when MusicOn changes: the audio side installs it at start-up. It is
    // called with the new value before the record is saved. An empty function removes it.
    static void OnMusicSwitched(std::function<void(bool on)> hook);

private:
    friend class ::SaveSystem;
    friend void ::UpgradePlayerData(PlayerData& data);

    // Writes the whole record; every setter ends here.
    void NotifyPropertyChanged();

    std::optional<std::vector<std::int64_t>> _adsWatchedTimestamps;
    std::vector<LevelCompletionStatus> _completedLevels;
    bool _adsEnabled = true;
    int _noOfHints = 5;
    bool _sfxOn = true;
    bool _musicOn = true;
    std::string _activeShapeTheme = Constants::DEFAULT_STRING;
    std::string _activeColourTheme = Constants::DEFAULT_STRING;
    int _arcadeHighscore = 0;
    bool _firstLaunch = true;
    bool _isColorblindModeOn = false;
    std::optional<bool> _reducedMotion;
    bool _showWhatsNewPopup = false;
    bool _isGraphicsHigh = true;
    bool _casualFirstLaunch = true;
    bool _isFirstPlay = true;
    int _textScale = 100;
    std::vector<DailyResult> _dailyResults;
    std::optional<DailyProgress> _dailyInProgress;
    // Fields a newer version of the game wrote, kept as read (a CBOR map; "" for none) and written back
    // with every save, so that playing an older copy does not strip them.
    std::string _unknownFields;

    static std::function<void(bool)> _musicSwitched;
};

}  // namespace models
