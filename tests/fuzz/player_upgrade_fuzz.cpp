// The start-up upgrade of the player record. An input that is itself a player file is used as it is;
// any other is read as a recipe for a record (its version, its flags, completion records with old and
// new pack keys, daily results and a day in progress, possible or not, fields of a newer version),
// which then goes through the game's own reader. The upgrade
// must bring every record from 0 to 6 up to the current version and leave a newer or negative one as
// it is, apply exactly the steps its version calls for, leave out exactly the daily records that
// cannot be true, change nothing it has no step for (the fields of a newer version included), run a second time without changing anything, and leave a file that
// reads back as the record once it is saved.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "core/vocabulary/Constants.h"
#include "data/PlayerDataUpgrade.h"
#include "data/SaveSystem.h"
#include "platform/Storage.h"

namespace {

using Json = nlohmann::json;

// Reads the recipe byte by byte; past its end every value is 0.
class Recipe {
public:
    Recipe(const std::uint8_t* data, std::size_t size) : _data(data), _size(size) {}
    std::uint8_t Byte() { return _at < _size ? _data[_at++] : 0; }
    bool Flag() { return Byte() & 1; }
    std::int32_t Int() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | Byte();
        return static_cast<std::int32_t>(v);
    }
    std::string Text(std::size_t longest) {
        std::string text;
        for (std::size_t n = Byte() % (longest + 1); n > 0; --n) text += static_cast<char>('a' + Byte() % 26);
        return text;
    }

private:
    const std::uint8_t* _data;
    std::size_t _size;
    std::size_t _at = 0;
};

const char* const PACK_KEYS[] = {"blp01", "blp02", "blp03", "blp04", "blp05", "blp06", "blp07", "blp08", "blp09",
                                 "blp_01", "blp_09", "dlp01", "blp10", "BLP01", "blp0", ""};

Json LevelFrom(Recipe& r) {
    Json fields = {{"PackId", PACK_KEYS[r.Byte() % std::size(PACK_KEYS)]}, {"Level", r.Int()}, {"NoOfStars", r.Byte() % 4},
                   {"BestTime", r.Byte() * 0.5}, {"Version", static_cast<int>(r.Byte() % 4) - 1}, {"LeastMistakes", r.Int()}};
    if (r.Flag()) fields["BestMoves"] = r.Int();
    return {{"class", SaveSystem::LEVELSTATUS_CLASS}, {"fields", fields}};
}

// Days and counts near the edges of what is possible, on either side.
std::int64_t DailyNumber(Recipe& r) {
    static const std::int64_t NEAR_EDGES[] = {-1, 0, 1, 20811, 2932896, 2932897, 360000000, 360000001, 1000000, 1000001};
    const std::uint8_t pick = r.Byte();
    return pick < 160 ? NEAR_EDGES[pick % std::size(NEAR_EDGES)] : r.Int();
}

Json DailyResultFrom(Recipe& r) {
    return {{"class", SaveSystem::DAILYRESULT_CLASS},
            {"fields", {{"Day", DailyNumber(r)}, {"TimeMs", DailyNumber(r)}, {"CutBacks", DailyNumber(r)}, {"Hints", DailyNumber(r)}}}};
}

Json DailyProgressFrom(Recipe& r) {
    return {{"class", SaveSystem::DAILYPROGRESS_CLASS},
            {"fields", {{"Day", DailyNumber(r)}, {"PuzzleIndex", static_cast<int>(r.Byte() % 8) - 1}, {"TimeMs", DailyNumber(r)},
                        {"CutBacks", DailyNumber(r)}, {"Hints", DailyNumber(r)}}}};
}

std::string RecordFrom(Recipe& r) {
    // Mostly the versions that have steps, now and then any number at all.
    const std::uint8_t pick = r.Byte();
    const std::int32_t version = pick < 224 ? static_cast<std::int32_t>(pick % 11) - 1 : r.Int();
    Json fields = Json::object();
    fields["Version"] = version;
    for (const char* flag : {"_adsEnabled", "_sfxOn", "_musicOn", "_firstLaunch", "_isColorblindModeOn",
                             "_showWhatsNewPopup", "_isGraphicsHigh", "_casualFirstLaunch", "_isFirstPlay"})
        if (r.Flag()) fields[flag] = r.Flag();
    if (r.Flag()) fields["_noOfHints"] = r.Int();
    if (r.Flag()) fields["_arcadeHighscore"] = r.Int();
    if (r.Flag()) fields["_activeShapeTheme"] = r.Text(8);
    if (r.Flag()) fields["_activeColourTheme"] = r.Text(8);
    if (r.Flag()) fields["_adsWatchedTimestamps"] = {r.Int(), r.Int(), r.Int(), r.Int(), r.Int()};
    Json levels = Json::array();
    for (int n = r.Byte() % 12; n > 0; --n) levels.push_back(LevelFrom(r));
    fields["_completedLevels"] = levels;
    Json daily = Json::array();
    for (int n = r.Byte() % 6; n > 0; --n) daily.push_back(DailyResultFrom(r));
    fields["_dailyResults"] = daily;
    if (r.Flag()) fields["_dailyInProgress"] = DailyProgressFrom(r);
    for (int n = r.Byte() % 3; n > 0; --n) fields["_future" + r.Text(4)] = {{"nested", {r.Int(), r.Text(6)}}};
    const std::vector<std::uint8_t> bytes = Json::to_cbor({{"class", SaveSystem::PLAYERDATA_CLASS}, {"fields", fields}});
    return std::string(bytes.begin(), bytes.end());
}

std::string Renamed(const std::string& key) {
    static const std::map<std::string, std::string> RENAMED = {
        {"blp01", "blp_01"}, {"blp02", "blp_02"}, {"blp03", "blp_03"}, {"blp04", "blp_04"}, {"blp05", "blp_05"},
        {"blp06", "blp_06"}, {"blp07", "blp_07"}, {"blp08", "blp_08"}, {"blp09", "blp_09"}};
    const auto it = RENAMED.find(key);
    return it == RENAMED.end() ? key : it->second;
}

// Records compare by their bytes: a kept field may hold NaN, which never equals itself as a value.
std::vector<std::uint8_t> Bytes(const nlohmann::ordered_json& value) { return nlohmann::ordered_json::to_cbor(value); }

// The stored fields without those the upgrade may change.
std::vector<std::uint8_t> Untouched(const models::PlayerData& data) {
    nlohmann::ordered_json fields = SaveSystem::Record(data)["fields"];
    for (const char* name : {"Version", "_activeShapeTheme", "_activeColourTheme", "_casualFirstLaunch",
                             "_showWhatsNewPopup", "_completedLevels", "_dailyResults", "_dailyInProgress"})
        fields.erase(name);
    return Bytes(fields);
}

// Field by field, a NaN time matching a NaN time.
bool SameLevel(const models::LevelCompletionStatus& a, const models::LevelCompletionStatus& b) {
    const bool sameTime = a.BestTime == b.BestTime || (std::isnan(a.BestTime) && std::isnan(b.BestTime));
    return a.PackId == b.PackId && a.Level == b.Level && a.NoOfStars == b.NoOfStars && sameTime && a.Version == b.Version &&
           a.LeastMistakes == b.LeastMistakes && a.UnknownFields() == b.UnknownFields();
}

const std::string& DataFolder() {
    static const std::string folder = [] {
        const std::string dir = fuzz::ScratchFolder() + "/data";
        fuzz::MakeFolder(dir);
        platform::Storage::DataDirectory(dir);
        return dir;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    DataFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    std::optional<models::PlayerData> read = SaveSystem::FromBytes(std::string(reinterpret_cast<const char*>(data), size), why);
    if (!read) {
        Recipe recipe(data, size);
        read = SaveSystem::FromBytes(RecordFrom(recipe), why);
        FUZZ_CHECK(read.has_value());
    }
    platform::Storage::Remove(SaveSystem::PlayerDataPath());
    const models::PlayerData before = *read;
    models::PlayerData record = *read;
    const int from = before.Version;
    UpgradePlayerData(record);

    const bool climbs = from >= 0 && from < Constants::PLAYERDATA_VERSION;
    FUZZ_CHECK(record.Version == (climbs ? Constants::PLAYERDATA_VERSION : from));
    FUZZ_CHECK(Untouched(record) == Untouched(before));
    FUZZ_CHECK(record.ShowWhatsNewPopup() == (climbs && from <= 6 ? true : before.ShowWhatsNewPopup()));
    FUZZ_CHECK(record.CasualFirstLaunch() == (climbs && from <= 1 ? true : before.CasualFirstLaunch()));
    if (climbs && from == 0) FUZZ_CHECK(record.ActiveShapeTheme() == "default" && record.ActiveColourTheme() == "default");
    else FUZZ_CHECK(record.ActiveShapeTheme() == before.ActiveShapeTheme() && record.ActiveColourTheme() == before.ActiveColourTheme());
    FUZZ_CHECK(record.CompletedLevels().size() == before.CompletedLevels().size());
    for (std::size_t i = 0; i < record.CompletedLevels().size(); ++i) {
        models::LevelCompletionStatus expected = before.CompletedLevels()[i];
        if (climbs && from <= 2) expected.PackId = Renamed(expected.PackId);
        FUZZ_CHECK(SameLevel(record.CompletedLevels()[i], expected));
    }

    std::vector<models::DailyResult> possible;
    for (const models::DailyResult& result : before.DailyResults())
        if (IsPlausible(result)) RecordFinishedDay(possible, result);
    FUZZ_CHECK(record.DailyResults() == possible);
    const bool progressKept = before.DailyInProgress() && IsPlausible(*before.DailyInProgress());
    FUZZ_CHECK(record.DailyInProgress() == (progressKept ? before.DailyInProgress() : std::nullopt));

    // A second pass has nothing left to do.
    models::PlayerData twice = record;
    UpgradePlayerData(twice);
    FUZZ_CHECK(SaveSystem::ToBytes(twice) == SaveSystem::ToBytes(record));

    // What the steps saved reads back, and once the record is saved whole the file is the record.
    if (const auto bytes = platform::Storage::ReadFile(SaveSystem::PlayerDataPath()))
        FUZZ_CHECK(SaveSystem::FromBytes(*bytes, why).has_value());
    FUZZ_CHECK(SaveSystem::SaveData(record));
    FUZZ_CHECK(SaveSystem::ToBytes(SaveSystem::LoadData()) == SaveSystem::ToBytes(record));
    return 0;
}
