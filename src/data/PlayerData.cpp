/*
 * Changes the player's record, saving it from the setters, and works out completion counts and
 * medals from it. A setter stores the new value, calls NotifyPropertyChanged, which hands the
 * whole record to SaveSystem, and returns the same object so that calls can be chained; a chain of
 * three setters therefore saves three times. The counts are worked out afresh from the list of
 * completed levels, with pack data from MetadataLoader where needed, and are not cached. The music
 * hook is static and so shared by all PlayerData objects.
 */
#include "data/PlayerData.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "data/MetadataLoader.h"
#include "data/SaveSystem.h"
#include "platform/AppServices.h"

namespace models {

std::function<void(bool)> PlayerData::_musicSwitched;

namespace {

bool IsFlawless(const LevelCompletionStatus& record) { return record.LeastMistakes <= 0; }

// The pack's fast-solve threshold; nothing for a pack the catalogue no longer lists, whose records then
// earn no fast-solve medal (reported once per key: counting runs every time a menu opens).
std::optional<float> FastSolveTime(const std::string& packId) {
    if (auto pack = MetadataLoader::LevelPack(packId)) return pack->fastSolveTime;
    static std::set<std::string> reported;
    if (reported.insert(packId).second)
        platform::Log("Completion records of level pack \"" + packId +
                      "\" name a pack that is not in the catalogue; they count no fast-solve medal");
    return std::nullopt;
}

// With a threshold of 30, a time of 29.9 earns the medal and 30 does not; without a threshold no
// time does.
bool IsFastSolve(const LevelCompletionStatus& record, std::optional<float> threshold) {
    return threshold && record.BestTime < *threshold;
}

}  // namespace

void PlayerData::NotifyPropertyChanged() { SaveSystem::SaveData(*this); }

PlayerData& PlayerData::AdsWatchedTimestamps(std::optional<std::vector<std::int64_t>> timestamps) {
    _adsWatchedTimestamps = std::move(timestamps);
    NotifyPropertyChanged();
    return *this;
}

// Replaces the whole list; to add one record, copy the list from the getter, extend the copy and
// pass it in.
PlayerData& PlayerData::CompletedLevels(std::vector<LevelCompletionStatus> levels) {
    _completedLevels = std::move(levels);
    NotifyPropertyChanged();
    return *this;
}

PlayerData& PlayerData::AdsEnabled(bool on) {
    _adsEnabled = on;
    NotifyPropertyChanged();
    return *this;
}

PlayerData& PlayerData::NoOfHints(int hints) {
    _noOfHints = hints;
    NotifyPropertyChanged();
    return *this;
}

PlayerData& PlayerData::SFXOn(bool on) {
    _sfxOn = on;
    NotifyPropertyChanged();
    return *this;
}

PlayerData& PlayerData::MusicOn(bool on) {
    _musicOn = on;
    // The hook runs after the field is set, so it sees the new value through MusicOn() too, and it
    // runs even when the value is unchanged. Calling an empty std::function would throw, hence the
    // test.
    if (_musicSwitched) _musicSwitched(on);
    NotifyPropertyChanged();
    return *this;
}

PlayerData& PlayerData::ActiveShapeTheme(std::string key) {
    _activeShapeTheme = std::move(key);
    NotifyPropertyChanged();
    return *this;
}

PlayerData& PlayerData::ActiveColourTheme(std::string key) {
    _activeColourTheme = std::move(key);
    NotifyPropertyChanged();
    return *this;
}

PlayerData& PlayerData::ArcadeHighscore(int score) {
    _arcadeHighscore = score;
    NotifyPropertyChanged();
    return *this;
}

PlayerData& PlayerData::FirstLaunch(bool on) {
    _firstLaunch = on;
    NotifyPropertyChanged();
    return *this;
}

PlayerData& PlayerData::IsColorblindModeOn(bool on) {
    _isColorblindModeOn = on;
    NotifyPropertyChanged();
    return *this;
}

// After the first call the optional holds a value, so the device's preference no longer decides;
// no setter here empties it again.
PlayerData& PlayerData::ReducedMotion(bool on) {
    _reducedMotion = on;
    NotifyPropertyChanged();
    return *this;
}

PlayerData& PlayerData::ShowWhatsNewPopup(bool on) {
    _showWhatsNewPopup = on;
    NotifyPropertyChanged();
    return *this;
}

PlayerData& PlayerData::IsGraphicsHigh(bool on) {
    _isGraphicsHigh = on;
    NotifyPropertyChanged();
    return *this;
}

PlayerData& PlayerData::CasualFirstLaunch(bool on) {
    _casualFirstLaunch = on;
    NotifyPropertyChanged();
    return *this;
}

PlayerData& PlayerData::IsFirstPlay(bool on) {
    _isFirstPlay = on;
    NotifyPropertyChanged();
    return *this;
}

bool PlayerData::IsTextScale(int percent) {
    return std::find(std::begin(TEXT_SCALES), std::end(TEXT_SCALES), percent) != std::end(TEXT_SCALES);
}

PlayerData& PlayerData::TextScale(int percent) {
    // A percent of 130 is not in TEXT_SCALES and is stored as 100.
    _textScale = IsTextScale(percent) ? percent : TEXT_SCALES[0];
    NotifyPropertyChanged();
    return *this;
}

PlayerData& PlayerData::CycleTextScale() {
    const int* at = std::find(std::begin(TEXT_SCALES), std::end(TEXT_SCALES), _textScale);
    // Steps run 100, 125, 150 and back to 100; a stored value outside the list also goes to 100.
    // The end test comes first, so at + 1 is not formed from the end pointer.
    const bool last = at == std::end(TEXT_SCALES) || at + 1 == std::end(TEXT_SCALES);
    return TextScale(last ? TEXT_SCALES[0] : *(at + 1));
}

PlayerData& PlayerData::DailyResults(std::vector<DailyResult> results) {
    _dailyResults = std::move(results);
    NotifyPropertyChanged();
    return *this;
}

PlayerData& PlayerData::DailyInProgress(std::optional<DailyProgress> progress) {
    _dailyInProgress = std::move(progress);
    NotifyPropertyChanged();
    return *this;
}

PlayerData& PlayerData::ToggleColorblindMode() { return IsColorblindModeOn(!_isColorblindModeOn); }

PlayerData& PlayerData::ToggleGraphicsHigh() { return IsGraphicsHigh(!_isGraphicsHigh); }

// Goes through the setters, so the record is saved six times, and the early saves hold a partly
// reset record.
PlayerData& PlayerData::Reset() {
    ActiveShapeTheme(Constants::DEFAULT_STRING);
    ActiveColourTheme(Constants::DEFAULT_STRING);
    ArcadeHighscore(0);
    DailyResults({});
    DailyInProgress(std::nullopt);
    return CompletedLevels({});
}

int PlayerData::CountCompletedLevelsForLevelPack(const std::string& levelPackId) const {
    return GetLevelPackCompletionStats(levelPackId).completed;
}

int PlayerData::CountFastSolveMedalsForLevelPack(const std::string& levelPackId) const {
    return GetLevelPackCompletionStats(levelPackId).fastSolveMedals;
}

int PlayerData::CountFlawlessMedalsForLevelPack(const std::string& levelPackId) const {
    return GetLevelPackCompletionStats(levelPackId).flawlessMedals;
}

PackCompletionStats PlayerData::GetLevelPackCompletionStats(const std::string& levelPackId) const {
    PackCompletionStats stats;
    std::optional<float> threshold;
    // The threshold alone cannot show whether the lookup was made, since an unlisted pack also
    // yields nothing; this flag keeps it to one lookup per call.
    bool thresholdKnown = false;
    for (const LevelCompletionStatus& record : _completedLevels) {
        if (record.PackId != levelPackId) continue;
        // Looked up only when the pack has records, so an unknown pack with none logs nothing.
        if (!thresholdKnown) {
            threshold = FastSolveTime(levelPackId);
            thresholdKnown = true;
        }
        ++stats.completed;
        if (IsFastSolve(record, threshold)) ++stats.fastSolveMedals;
        if (IsFlawless(record)) ++stats.flawlessMedals;
    }
    return stats;
}

std::pair<int, int> PlayerData::CountCompletedPacks() const {
    const MetadataTable& packs = *MetadataLoader::LoadTable(MetadataTypes::LevelPacks);
    int completed = 0;
    for (const auto& [key, record] : packs) {
        const auto& pack = static_cast<const LevelPackDetails&>(*record);
        // This walks all completion records once for each pack, so the cost grows with packs times
        // records.
        if (CountCompletedLevelsForLevelPack(key) == pack.NoOfLevels) ++completed;
    }
    return {completed, static_cast<int>(packs.size())};
}

// Includes records of packs the catalogue no longer lists, so it can exceed the sum over the
// listed packs.
int PlayerData::CountCompletedLevels() const { return static_cast<int>(_completedLevels.size()); }

int PlayerData::CountFastSolveMedals() const {
    int medals = 0;
    for (const LevelCompletionStatus& record : _completedLevels)
        if (IsFastSolve(record, FastSolveTime(record.PackId))) ++medals;
    return medals;
}

// Needs no catalogue, so records of unlisted packs earn flawless medals here although they earn no
// fast-solve medal.
int PlayerData::CountFlawlessMedals() const {
    int medals = 0;
    for (const LevelCompletionStatus& record : _completedLevels)
        if (IsFlawless(record)) ++medals;
    return medals;
}

// Replaces any earlier hook without calling the new one, so the installer has to apply the current
// MusicOn() value itself.
void PlayerData::OnMusicSwitched(std::function<void(bool on)> hook) { _musicSwitched = std::move(hook); }

}  // namespace models
