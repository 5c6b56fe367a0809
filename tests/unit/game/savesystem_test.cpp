// The player file: its byte format, reading older and damaged files, and saving when storage fails.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <limits>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/MetadataLoader.h"
#include "data/PlayerData.h"
#include "data/PlayerDataUpgrade.h"
#include "data/SaveSystem.h"
#include "platform/AppServices.h"
#include "platform/Storage.h"
#include "platform/engine/StorageHooks.h"
#include "FullStorage.h"
#include "LogCapture.h"
#include "ReadOnlyFolder.h"
#include "Required.h"

using models::LevelCompletionStatus;
using models::PlayerData;

namespace {

// Encodes with the JSON library alone, not through SaveSystem, so tests can write records that the
// game itself would never save. A plain nlohmann::json object keeps its keys sorted, so the fields
// arrive in another order than the stored one and the reader has to find them by name.
std::string Cbor(const nlohmann::json& value) {
    const std::vector<std::uint8_t> bytes = nlohmann::json::to_cbor(value);
    return std::string(bytes.begin(), bytes.end());
}

// Wraps bare fields in the envelope that the reader expects around a player: a class name next to
// a "fields" object.
nlohmann::json PlayerRecord(const nlohmann::json& fields) {
    return {{"class", "models.PlayerData"}, {"fields", fields}};
}

// A record with every field away from its default, so a field that is not written or not read shows.
PlayerData Veteran() {
    // The setters used below each save the record to the player file, so this must run after SetUp
    // has pointed storage at the test's folder. Version is a plain member and saves nothing by
    // itself; it reaches the file with the setters that follow.
    PlayerData data;
    data.Version = 8;
    // The last value is 2^53 + 1, which a double cannot hold, so a reader or writer that passed
    // whole numbers through floating point would show here.
    data.AdsWatchedTimestamps(std::vector<std::int64_t>{0, 1, -5, 1700000000, 9007199254740993});
    // The smallest int is spelled -2147483647 - 1 because 2147483648 does not fit an int, and the
    // minus sign is applied only after the literal has its type.
    data.CompletedLevels({LevelCompletionStatus("dlp01", 0, 2, 3.25f, 0), LevelCompletionStatus("blp_04", 17, 0.1f, 4),
                          LevelCompletionStatus("ünïcode", 2147483647, -1.5f, -2147483647 - 1)});
    data.AdsEnabled(false).NoOfHints(-3).SFXOn(false).MusicOn(false).ActiveShapeTheme("soft");
    data.ActiveColourTheme("neon").ArcadeHighscore(42).FirstLaunch(false).IsColorblindModeOn(true);
    data.ShowWhatsNewPopup(true).IsGraphicsHigh(false).CasualFirstLaunch(false).IsFirstPlay(false);
    // The numbers follow the stored order of the fields: Day, TimeMs, CutBacks and Hints here, and
    // Day, PuzzleIndex, TimeMs, CutBacks and Hints for the day in progress.
    data.DailyResults({{20809, 83250, 2, 0}, {20810, 61000, 0, 1}});
    data.DailyInProgress(models::DailyProgress{20811, 3, 45500, 1, 2});
    data.TextScale(150);
    return data;
}

// Gives each test an empty folder of its own as the game's data folder, so no test sees a file
// left by another. The tests share no other state than the process-wide storage settings, which
// SetUp and TearDown handle.
class SaveSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable string that ends
        // in them.
        std::string pattern = ::testing::TempDir() + "/savesystem-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // The data folder has to be set before the path is asked for, because the path is built
        // from it.
        platform::Storage::DataDirectory(dir);
        path = SaveSystem::PlayerDataPath();
    }
    void TearDown() override {
        // A test may have installed a hook that refers to its own local variables. Those are gone
        // by now, so the hook must not outlive the test.
        platform::engine::SetStorageFlushHook(nullptr);
        std::system(("rm -rf '" + dir + "'").c_str());
    }
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file before the next call reads it.
    void WriteRaw(const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    // A file that cannot be read reaches Required as a null pointer, together with a text naming
    // the path.
    std::string FileBytes() const {
        const std::optional<std::string> bytes = platform::Storage::ReadFile(path);
        return Required(bytes ? &*bytes : nullptr, "the player file " + path);
    }

    std::string dir, path;
};

TEST_F(SaveSystemTest, path_is_the_data_folder_plus_player_dat) { EXPECT_EQ(path, dir + "/player.dat"); }

TEST_F(SaveSystemTest, save_load_save_gives_the_same_bytes) {
    // Both records are built before the loop starts, so the saves made by the setters in Veteran
    // come first. Each round then begins with a save of its own, which replaces whatever they left
    // in the file.
    for (const PlayerData& original : {PlayerData(), Veteran()}) {
        ASSERT_TRUE(SaveSystem::SaveData(original));
        const std::string first = FileBytes();
        const PlayerData loaded = SaveSystem::LoadData();
        // Compares whole records rather than chosen fields, so a field added to the record later
        // is covered without a change here.
        EXPECT_EQ(SaveSystem::Record(loaded), SaveSystem::Record(original));
        ASSERT_TRUE(SaveSystem::SaveData(loaded));
        EXPECT_EQ(FileBytes(), first);
    }
}

// The file is encoded without building a JSON tree first; the tree's encoding is the reference, on
// records of every kind: the head of each length class, each form of number, old and newer files.
TEST_F(SaveSystemTest, bytes_match_the_encoding_of_the_stored_record) {
    // Returns a maker that puts the fields in the player file, loads them and runs the upgrade,
    // the way an existing player's record comes into being. The fields are captured by copy
    // because the maker runs later, when the argument is gone.
    const auto fromFile = [this](const nlohmann::json& fields) {
        return [this, fields] {
            WriteRaw(Cbor(PlayerRecord(fields)));
            PlayerData data = SaveSystem::LoadData();
            UpgradePlayerData(data);
            return data;
        };
    };
    // Builds records that differ in pack, number and time. The counts used below sit at edges of
    // CBOR: a list of up to 23 entries has its length inside the first byte, 24 needs one byte
    // more, and 300 needs two.
    const auto levels = [](std::size_t count) {
        std::vector<LevelCompletionStatus> list;
        for (std::size_t i = 0; i < count; ++i)
            list.emplace_back("blp_0" + std::to_string(i % 9), static_cast<int>(i), 12.5f + static_cast<float>(i) / 7, static_cast<int>(i % 3));
        return list;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Has no Version and no mistake count, which makes it a version zero record that the reader
    // upgrades. The newer level below it already has version 1 and carries two fields that the
    // game does not know.
    const nlohmann::json oldLevel = {{"class", "models.LevelCompletionStatus"},
                                     {"fields", {{"PackId", "dlp01"}, {"Level", 2}, {"NoOfStars", 3}, {"BestTime", 9.75}}}};
    const nlohmann::json newerLevel = {{"class", "models.LevelCompletionStatus"},
                                       {"fields", {{"PackId", "dlp01"}, {"Level", 3}, {"Version", 1}, {"BestMoves", 11},
                                                   {"Replay", {{"taps", {1, 2, 300000}}, {"at", 0.1}}}}}};
    struct Case {
        const char* what;
        // A function rather than a finished record, because the setters and fromFile all write the
        // player file. Each record is made only when its case runs, so the cases do not overwrite
        // each other's file halfway.
        std::function<PlayerData()> make;
    };
    const Case cases[] = {
        {"a new player", [] { return PlayerData(); }},
        {"every field set", [] { return Veteran(); }},
        {"an empty advert history", [] { return PlayerData().AdsWatchedTimestamps(std::vector<std::int64_t>{}); }},
        {"whole numbers at each width",
         [] {
             // CBOR stores a whole number in the first byte up to 23, then in 1, 2, 4 or 8 further
             // bytes, so the values sit on both sides of each step. A negative n is stored as -1 -
             // n: -24 becomes 23 and still fits the first byte, -25 becomes 24 and does not, and
             // -257 becomes 256 and takes two bytes.
             return PlayerData().AdsWatchedTimestamps(std::vector<std::int64_t>{
                 23, 24, 255, 256, 65535, 65536, 4294967295, 4294967296, std::numeric_limits<std::int64_t>::max(), -24,
                 -25, -256, -257, -65537, -4294967297, std::numeric_limits<std::int64_t>::min()});
         }},
        {"numbers at the ends of their range",
         [] {
             return PlayerData()
                 .NoOfHints(std::numeric_limits<int>::min())
                 .ArcadeHighscore(std::numeric_limits<int>::max())
                 .CompletedLevels({LevelCompletionStatus("p", std::numeric_limits<int>::max(), 7, 0.f, -1)});
         }},
        {"times of every float form",
         [inf] {
             std::vector<LevelCompletionStatus> list;
             // Covers both zeros, the smallest and the largest float, a fraction with no exact
             // binary form, the infinities and NaN. The comparison is made on bytes, so the NaN,
             // which would not equal itself as a number, can be checked like the others.
             for (float t : {0.f, -0.f, 1e-45f, 0.1f, std::numeric_limits<float>::max(), inf, -inf, std::nanf("")})
                 list.emplace_back("p", 1, t, 0);
             return PlayerData().CompletedLevels(list);
         }},
        {"texts of each length class",
         [] {
             // The lengths 23, 24, 256 and 65536 are where the length in front of a text changes
             // its width. That length counts bytes, not characters: "ünïcode" has 7 characters but
             // takes 9 bytes in UTF-8.
             return PlayerData()
                 .ActiveShapeTheme(std::string(23, 's'))
                 .ActiveColourTheme(std::string(24, 'c'))
                 .CompletedLevels({LevelCompletionStatus(std::string(256, 'p'), 0, 1.f, 0),
                                   LevelCompletionStatus(std::string(65536, 'q'), 1, 1.f, 0),
                                   LevelCompletionStatus("", 2, 1.f, 0), LevelCompletionStatus("ünïcode", 3, 1.f, 0)});
         }},
        {"daily numbers at each width",
         [] {
             std::vector<models::DailyResult> results;
             const std::int64_t values[] = {0, 23, 24, 255, 256, 65535, 65536, 4294967295, 4294967296,
                                            std::numeric_limits<std::int64_t>::max()};
             // The remainders keep the two int fields within range while still crossing the width
             // steps: 65536 gives 65536 and -136, and 4294967296 gives 1 and -196.
             for (std::int64_t v : values) results.push_back({v, v, static_cast<int>(v % 65537), -static_cast<int>(v % 300)});
             return PlayerData().DailyResults(results).DailyInProgress(
                 models::DailyProgress{std::numeric_limits<std::int64_t>::min(), -1, -25, std::numeric_limits<int>::max(),
                                       std::numeric_limits<int>::min()});
         }},
        {"24 daily results", [] {
             // 24 is the first list length that no longer fits in the first byte.
             std::vector<models::DailyResult> results;
             for (std::int64_t day = 0; day < 24; ++day) results.push_back({day, 1000 * day, 0, 0});
             return PlayerData().DailyResults(results);
         }},
        {"23 cleared levels", [levels] { return PlayerData().CompletedLevels(levels(23)); }},
        {"24 cleared levels", [levels] { return PlayerData().CompletedLevels(levels(24)); }},
        {"300 cleared levels", [levels] { return PlayerData().CompletedLevels(levels(300)); }},
        {"an old file, upgraded",
         fromFile({{"_noOfHints", 2}, {"_completedLevels", {oldLevel, oldLevel}}, {"_activeShapeTheme", "soft"}})},
        {"an empty record, upgraded", fromFile(nlohmann::json::object())},
        {"a newer file with fields this version does not know",
         fromFile({{"Version", 10},
                   {"_completedLevels", {newerLevel, oldLevel}},
                   {"_profile", {{"seasons", {1, 2}}, {"ratio", 0.375}, {"note", "n\xc3\xa9"}}},
                   {"_gems", -12},
                   {"_binary", nlohmann::json::binary({1, 2, 255})},
                   {"_nothing", nullptr},
                   {"_notANumber", std::nan("")},
                   {"_big", 1e300}})},
        {"a level whose kept fields name a known one",
         [] {
             LevelCompletionStatus status("p", 4, 2.f, 0);
             // The kept fields claim a Level of 99 while the record itself has 4. Both encoders
             // must settle the clash alike, and a load followed by a save must not change the
             // outcome.
             status.UnknownFields(Cbor({{"Level", 99}, {"Extra", true}}));
             return PlayerData().CompletedLevels({status});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PlayerData data = c.make();
        // The ordered JSON type keeps the fields as Record lists them. The plain type would sort
        // them by name and give other bytes.
        const std::vector<std::uint8_t> tree = nlohmann::ordered_json::to_cbor(SaveSystem::Record(data));
        const std::string bytes = SaveSystem::ToBytes(data);
        EXPECT_EQ(bytes, std::string(tree.begin(), tree.end()));
        // What a save writes is what a load gives back.
        ASSERT_TRUE(SaveSystem::SaveData(data));
        EXPECT_EQ(FileBytes(), bytes);
        // Saving what was just loaded must leave the file as it was; otherwise a player's file
        // would change with every start.
        ASSERT_TRUE(SaveSystem::SaveData(SaveSystem::LoadData()));
        EXPECT_EQ(FileBytes(), bytes);
    }
}

TEST_F(SaveSystemTest, every_field_survives_the_file) {
    // The result is not needed: the setters inside have already saved the record. No SaveData call
    // follows, so this also shows that the last setter, TextScale, writes to the file by itself.
    Veteran();
    const PlayerData d = SaveSystem::LoadData();
    // Expected values are written out again instead of being taken from Veteran, so a setter that
    // stores the wrong value cannot agree with itself.
    EXPECT_EQ(d.AdsWatchedTimestamps(), (std::vector<std::int64_t>{0, 1, -5, 1700000000, 9007199254740993}));
    EXPECT_EQ(d.CompletedLevels(), (std::vector{LevelCompletionStatus("dlp01", 0, 2, 3.25f, 0),
                                                LevelCompletionStatus("blp_04", 17, 0.1f, 4),
                                                LevelCompletionStatus("ünïcode", 2147483647, -1.5f, -2147483647 - 1)}));
    EXPECT_FALSE(d.AdsEnabled());
    EXPECT_EQ(d.NoOfHints(), -3);
    EXPECT_FALSE(d.SFXOn());
    EXPECT_FALSE(d.MusicOn());
    EXPECT_EQ(d.ActiveShapeTheme(), "soft");
    EXPECT_EQ(d.ActiveColourTheme(), "neon");
    EXPECT_EQ(d.ArcadeHighscore(), 42);
    EXPECT_FALSE(d.FirstLaunch());
    EXPECT_TRUE(d.IsColorblindModeOn());
    EXPECT_TRUE(d.ShowWhatsNewPopup());
    EXPECT_FALSE(d.IsGraphicsHigh());
    EXPECT_EQ(d.Version, 8);
    EXPECT_FALSE(d.CasualFirstLaunch());
    EXPECT_FALSE(d.IsFirstPlay());
    EXPECT_EQ(d.DailyResults(), (std::vector<models::DailyResult>{{20809, 83250, 2, 0}, {20810, 61000, 0, 1}}));
    EXPECT_EQ(d.DailyInProgress(), (models::DailyProgress{20811, 3, 45500, 1, 2}));
    EXPECT_EQ(d.TextScale(), 150);
}

// A file from before the text size, or one holding a size the game does not offer, shows the texts
// as built; each offered size reads back as written.
TEST_F(SaveSystemTest, text_scale_reads_as_written_and_otherwise_as_built) {
    struct Case {
        const char* what;
        nlohmann::json fields;
        int expected;
    };
    // 125 and 150 are accepted as they stand. A missing field, 175 and 0 all fall back to 100, so
    // a text size of zero can never come out of a file.
    const Case cases[] = {
        {"an older file", {{"_noOfHints", 2}, {"Version", 8}}, 100},
        {"large", {{"_textScale", 125}}, 125},
        {"larger", {{"_textScale", 150}}, 150},
        {"a size not offered", {{"_textScale", 175}}, 100},
        {"zero", {{"_textScale", 0}}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteRaw(Cbor(PlayerRecord(c.fields)));
        EXPECT_EQ(SaveSystem::LoadData().TextScale(), c.expected);
    }
}

TEST_F(SaveSystemTest, record_names_its_class_and_fields_in_stored_order) {
    const nlohmann::ordered_json record = SaveSystem::Record(Veteran());
    EXPECT_EQ(record["class"], "models.PlayerData");
    std::vector<std::string> names;
    for (const auto& [name, value] : record["fields"].items()) names.push_back(name);
    // Stops the test when the record is far too short, before the entries are looked at.
    ASSERT_GE(names.size(), 6u);
    // The bytes of a save follow this order, so moving a field changes every player's file.
    // _reducedMotion is absent because Veteran never chooses it.
    EXPECT_EQ(names, (std::vector<std::string>{"_adsWatchedTimestamps", "_completedLevels", "_adsEnabled", "_noOfHints",
                                               "_sfxOn", "_musicOn", "_activeShapeTheme", "_activeColourTheme",
                                               "_arcadeHighscore", "_firstLaunch", "_isColorblindModeOn",
                                               "_showWhatsNewPopup", "_isGraphicsHigh", "Version",
                                               "_casualFirstLaunch", "_isFirstPlay", "_dailyResults",
                                               "_dailyInProgress", "_textScale"}));
    const auto& status = record["fields"]["_completedLevels"][0];
    EXPECT_EQ(status["class"], "models.LevelCompletionStatus");
    EXPECT_EQ(status["fields"]["PackId"], "dlp01");
    const auto& daily = record["fields"]["_dailyResults"][1];
    EXPECT_EQ(daily["class"], "models.DailyResult");
    // Comparing the printed text checks the order of the fields as well as their values.
    EXPECT_EQ(daily["fields"].dump(), R"({"Day":20810,"TimeMs":61000,"CutBacks":0,"Hints":1})");
    const auto& progress = record["fields"]["_dailyInProgress"];
    EXPECT_EQ(progress["class"], "models.DailyProgress");
    EXPECT_EQ(progress["fields"].dump(), R"({"Day":20811,"PuzzleIndex":3,"TimeMs":45500,"CutBacks":1,"Hints":2})");
    // No day in progress is left out; no day finished is an empty list.
    EXPECT_FALSE(SaveSystem::Record(PlayerData())["fields"].contains("_dailyInProgress"));
    // An empty list has to be compared as an array, since an absent or null value would not equal
    // it.
    EXPECT_EQ(SaveSystem::Record(PlayerData())["fields"]["_dailyResults"], nlohmann::ordered_json::array());
    // An absent advert history is left out rather than written as an empty list.
    EXPECT_FALSE(SaveSystem::Record(PlayerData())["fields"].contains("_adsWatchedTimestamps"));
}

// Reduced motion is written only once the player has chosen; a file without it (every older one)
// leaves the choice open, which reads as off on a device that does not ask for less motion.
TEST_F(SaveSystemTest, reduced_motion_is_kept_only_once_chosen) {
    // An empty chosen means the setter is never called, which is a state of its own beside on and
    // off.
    struct Case {
        const char* what;
        std::optional<bool> chosen;
    };
    const Case cases[] = {{"never chosen", std::nullopt}, {"chosen off", false}, {"chosen on", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerData data = Veteran();
        if (c.chosen) data.ReducedMotion(*c.chosen);
        ASSERT_TRUE(SaveSystem::SaveData(data));
        const PlayerData loaded = SaveSystem::LoadData();
        EXPECT_EQ(loaded.ReducedMotion(), c.chosen);
        // The argument is what the device asks for, and it counts only while the player has not
        // chosen. Someone who chose off stays at off even when the device asks for less motion,
        // which the next line checks.
        EXPECT_EQ(loaded.IsReducedMotionOn(false), c.chosen.value_or(false));
        EXPECT_EQ(loaded.IsReducedMotionOn(true), c.chosen.value_or(true));
        EXPECT_EQ(SaveSystem::Record(loaded)["fields"].contains("_reducedMotion"), c.chosen.has_value());
        EXPECT_TRUE(loaded.IsColorblindModeOn());
        EXPECT_TRUE(loaded.ShowWhatsNewPopup());  // the fields around it are untouched
    }
    WriteRaw(Cbor(PlayerRecord({{"Version", 8}, {"_isColorblindModeOn", true}})));
    EXPECT_FALSE(SaveSystem::LoadData().ReducedMotion().has_value());
    EXPECT_FALSE(SaveSystem::LoadData().IsReducedMotionOn(false));
    std::string why;
    // A number is not taken for a flag, not even 1. The whole file is refused, and the reason
    // names the field at fault.
    EXPECT_FALSE(SaveSystem::FromBytes(Cbor(PlayerRecord({{"_reducedMotion", 1}})), why).has_value());
    EXPECT_NE(why.find("_reducedMotion"), std::string::npos) << why;
}

TEST_F(SaveSystemTest, missing_fields_read_as_zero_false_and_nothing) {
    // Only the hint count and one nearly empty level are given, plus a field from the future. What
    // is absent reads as zero, false or empty, not as the values of a new player: a new player has
    // 5 hints, for example, and this rule would give 0.
    WriteRaw(Cbor(PlayerRecord({{"_noOfHints", 3},
                                {"_completedLevels",
                                 {{{"class", "models.LevelCompletionStatus"},
                                   {"fields", {{"PackId", "p"}, {"Version", 1}}}}}},
                                {"_futureField", {1, 2, 3}}})));
    const PlayerData d = SaveSystem::LoadData();
    EXPECT_EQ(d.NoOfHints(), 3);
    EXPECT_FALSE(d.AdsWatchedTimestamps().has_value());
    EXPECT_FALSE(d.AdsEnabled());
    EXPECT_FALSE(d.SFXOn());
    EXPECT_FALSE(d.MusicOn());
    EXPECT_EQ(d.ActiveShapeTheme(), "");
    EXPECT_EQ(d.ActiveColourTheme(), "");
    EXPECT_EQ(d.ArcadeHighscore(), 0);
    EXPECT_FALSE(d.FirstLaunch());
    EXPECT_FALSE(d.IsGraphicsHigh());
    EXPECT_FALSE(d.CasualFirstLaunch());
    EXPECT_FALSE(d.IsFirstPlay());
    EXPECT_EQ(d.Version, 0);
    ASSERT_EQ(d.CompletedLevels().size(), 1u);
    // The level states version 1, so its missing mistake count stays 0. At version 0 the reader
    // would have replaced it by 10000.
    EXPECT_EQ(d.CompletedLevels()[0], LevelCompletionStatus("p", 0, 0, 0.f, 0));
    EXPECT_TRUE(d.DailyResults().empty());
    EXPECT_FALSE(d.DailyInProgress().has_value());
    EXPECT_TRUE(platform::Storage::Exists(path));  // a readable old file is used, not moved aside
}

TEST_F(SaveSystemTest, missing_fields_of_daily_records_read_as_zero) {
    // The day in progress has an explicit empty object as its fields. It therefore exists with
    // every number at zero, which is different from having no day in progress at all.
    WriteRaw(Cbor(PlayerRecord(
        {{"_dailyResults", {{{"class", "models.DailyResult"}, {"fields", {{"Day", 20811}, {"Unknown", "x"}}}}}},
         {"_dailyInProgress", {{"class", "models.DailyProgress"}, {"fields", nlohmann::json::object()}}}})));
    const PlayerData d = SaveSystem::LoadData();
    EXPECT_EQ(d.DailyResults(), (std::vector<models::DailyResult>{{20811, 0, 0, 0}}));
    EXPECT_EQ(d.DailyInProgress(), (models::DailyProgress{0, 0, 0, 0, 0}));
}

TEST_F(SaveSystemTest, only_version_zero_completion_records_are_upgraded_on_reading) {
    struct Case {
        int version;
        int expectedVersion, expectedMistakes;
    };
    // Each record stores 0 mistakes. Only version 0 is raised to 1 and given 10000 mistakes;
    // versions 1 and 2 and even -1 keep both their version and their 0.
    const Case cases[] = {{0, 1, 10000}, {1, 1, 0}, {2, 2, 0}, {-1, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        WriteRaw(Cbor(PlayerRecord({{"_completedLevels",
                                     {{{"class", "models.LevelCompletionStatus"},
                                       {"fields", {{"PackId", "p"}, {"Version", c.version}, {"LeastMistakes", 0}}}}}}})));
        const PlayerData d = SaveSystem::LoadData();
        ASSERT_EQ(d.CompletedLevels().size(), 1u);
        EXPECT_EQ(d.CompletedLevels()[0].Version, c.expectedVersion);
        EXPECT_EQ(d.CompletedLevels()[0].LeastMistakes, c.expectedMistakes);
    }
}

// A damaged file must never be half-installed nor overwritten: it is kept aside with its bytes.
TEST_F(SaveSystemTest, unusable_file_is_kept_aside_and_a_new_record_starts) {
    ASSERT_TRUE(SaveSystem::SaveData(Veteran()));
    // The bytes of a good file serve as raw material for the damaged ones: cut in half, one byte
    // short, or with a byte added.
    const std::string good = FileBytes();
    auto status = [](const nlohmann::json& fields) {
        return nlohmann::json{{"class", "models.LevelCompletionStatus"}, {"fields", fields}};
    };
    auto daily = [](const char* className, const nlohmann::json& fields) {
        return nlohmann::json{{"class", className}, {"fields", fields}};
    };
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Some cases aim at a particular slip. The garbage text gives its length because it contains a
    // zero byte. 4294967296 hints would turn into 0 if cut down to 32 bits, and a time of
    // 18446744073709551615 would turn into -1 as a signed number. The deep nesting is well-formed
    // CBOR that would exhaust the stack of a reader calling itself for each level, and the absurd
    // length must not lead to memory being reserved for it.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"one byte short", good.substr(0, good.size() - 1)},
        {"trailing bytes", good + "x"},
        {"garbage", std::string("\xff\x00\x13garbage", 10)},
        {"plain text", "not a player file\n"},
        {"a list", Cbor(nlohmann::json::array({1, 2}))},
        {"another class", Cbor({{"class", "models.LevelCompletionStatus"}, {"fields", {{"PackId", "p"}}}})},
        {"no class", Cbor({{"fields", {{"_noOfHints", 3}}}})},
        {"no fields", Cbor({{"class", "models.PlayerData"}})},
        {"hints as text", Cbor(PlayerRecord({{"_noOfHints", "five"}}))},
        {"hints out of range", Cbor(PlayerRecord({{"_noOfHints", 4294967296LL}}))},
        {"a flag as a number", Cbor(PlayerRecord({{"_sfxOn", 1}}))},
        {"timestamps not whole", Cbor(PlayerRecord({{"_adsWatchedTimestamps", {1, 2.5}}}))},
        {"levels not a list", Cbor(PlayerRecord({{"_completedLevels", 3}}))},
        {"a level of another class",
         Cbor(PlayerRecord({{"_completedLevels", {status({{"PackId", "p"}}), PlayerRecord({{"PackId", "p"}})}}}))},
        {"nested a million deep", std::string(1000000, '\x81') + '\x01'},
        {"an absurd list length", "\x9b\x73\x6f\x6d\x65\x20\x6c\x6f\x6e"},
        {"a level with a bad field", Cbor(PlayerRecord({{"_completedLevels", {status({{"BestTime", "fast"}})}}}))},
        {"daily results not a list", Cbor(PlayerRecord({{"_dailyResults", {{"Day", 1}}}}))},
        {"a daily result of another class", Cbor(PlayerRecord({{"_dailyResults", {status({{"PackId", "p"}})}}}))},
        {"a daily result not a record", Cbor(PlayerRecord({{"_dailyResults", {20811}}}))},
        {"a daily day as text", Cbor(PlayerRecord({{"_dailyResults", {daily("models.DailyResult", {{"Day", "2026-12-24"}})}}}))},
        {"a daily time not whole", Cbor(PlayerRecord({{"_dailyResults", {daily("models.DailyResult", {{"TimeMs", 1.5}})}}}))},
        {"a daily time beyond 64 bits",
         Cbor(PlayerRecord({{"_dailyResults", {daily("models.DailyResult", {{"TimeMs", 18446744073709551615ULL}})}}}))},
        {"daily hints beyond an int",
         Cbor(PlayerRecord({{"_dailyResults", {daily("models.DailyResult", {{"Hints", 2147483648LL}})}}}))},
        {"the day in progress as a list", Cbor(PlayerRecord({{"_dailyInProgress", {20811, 2}}}))},
        {"the day in progress of another class",
         Cbor(PlayerRecord({{"_dailyInProgress", daily("models.DailyResult", {{"Day", 20811}})}}))},
        {"a puzzle index as a truth value",
         Cbor(PlayerRecord({{"_dailyInProgress", daily("models.DailyProgress", {{"PuzzleIndex", true}})}}))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the file kept by the case before as well, so the kept name ends in 1 each time.
        std::system(("rm -f '" + dir + "'/*").c_str());
        WriteRaw(c.bytes);
        // Has to exist before the load, since the message is written while loading.
        LogCapture log;
        const PlayerData d = SaveSystem::LoadData();
        // Nothing from the damaged file may leak in, not even fields that were read correctly
        // before the bad one.
        EXPECT_EQ(SaveSystem::Record(d), SaveSystem::Record(PlayerData()));
        EXPECT_FALSE(platform::Storage::Exists(path));
        // Compares the full bytes, including zero bytes, so the kept file can still be examined or
        // restored.
        EXPECT_EQ(platform::Storage::ReadFile(path + ".unreadable-1"), c.bytes);
        EXPECT_TRUE(log.Mentions(path + ".unreadable-1"));
        // The new record's first save leaves the kept file alone.
        PlayerData(d).NoOfHints(1);
        // Reading the value back from the file shows that saving works again after the bad file
        // was moved away.
        EXPECT_EQ(SaveSystem::LoadData().NoOfHints(), 1);
        EXPECT_EQ(platform::Storage::ReadFile(path + ".unreadable-1"), c.bytes);
    }
}

TEST_F(SaveSystemTest, a_folder_in_place_of_the_file_is_moved_aside_with_its_contents) {
    ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    std::ofstream(path + "/inside") << "keep";
    const PlayerData d = SaveSystem::LoadData();
    // 5 is what a new player starts with. A record read with the field missing would have given 0.
    EXPECT_EQ(d.NoOfHints(), 5);
    EXPECT_EQ(platform::Storage::ReadFile(path + ".unreadable-1/inside"), "keep");
}

// Every cut of a good file and a sweep of single-byte changes: the reader refuses or accepts, never
// crashes, and what it accepts saves back to a readable file.
TEST_F(SaveSystemTest, reader_survives_damaged_bytes) {
    const std::string good = SaveSystem::ToBytes(Veteran());
    std::string why;
    // Starts at 0, the empty input, and stops one short of the full length, so every prefix tried
    // is incomplete and must be refused with a reason.
    for (std::size_t n = 0; n < good.size(); ++n) {
        EXPECT_FALSE(SaveSystem::FromBytes(good.substr(0, n), why).has_value()) << "prefix of " << n;
        EXPECT_FALSE(why.empty());
    }
    for (std::size_t i = 0; i < good.size(); ++i) {
        // The masks change the lowest bit, two bits that belong to the type in a CBOR head, and
        // the whole byte. With 0x20, for instance, a whole number turns into a negative one and a
        // list into a map.
        for (const int flip : {0x01, 0x20, 0x80, 0xff}) {
            std::string bad = good;
            bad[i] = static_cast<char>(static_cast<unsigned char>(bad[i]) ^ flip);
            // Either answer is fine, since a changed byte can still form a valid record, such as
            // another hint count. Only an accepted record is followed further.
            if (auto data = SaveSystem::FromBytes(bad, why)) {
                const std::string again = SaveSystem::ToBytes(*data);
                EXPECT_TRUE(SaveSystem::FromBytes(again, why).has_value());
            }
        }
    }
}

// Found by fuzzing: text that is not UTF-8 was accepted, and the driver's state report then threw
// while printing the record.
TEST_F(SaveSystemTest, text_that_is_not_utf8_makes_the_file_unreadable) {
    std::string why;
    // Each text breaks UTF-8 in its own way: a byte that never occurs, a sequence cut short after
    // one or two bytes, an overlong form, a surrogate, and a code point above the highest one
    // allowed.
    const char* const bad[] = {"\xff", "a\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x82"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // The JSON library encodes text to CBOR without checking it, which is what lets such a
        // file be built here. The reader has to do the checking.
        EXPECT_FALSE(SaveSystem::FromBytes(Cbor(PlayerRecord({{"_activeShapeTheme", text}})), why).has_value());
        EXPECT_NE(why.find("_activeShapeTheme"), std::string::npos) << why;
        const nlohmann::json level = {{"class", "models.LevelCompletionStatus"}, {"fields", {{"PackId", text}}}};
        EXPECT_FALSE(SaveSystem::FromBytes(Cbor(PlayerRecord({{"_completedLevels", {level}}})), why).has_value());
    }
    // Valid text with characters of two, three and four bytes must still pass, so the check cannot
    // simply refuse everything outside ASCII.
    const auto good = SaveSystem::FromBytes(Cbor(PlayerRecord({{"_activeColourTheme", "n\xc3\xa9on \xe2\x80\x93 \xf0\x9f\x98\x80"}})), why);
    ASSERT_TRUE(good.has_value()) << why;
    EXPECT_EQ(good->ActiveColourTheme(), "n\xc3\xa9on \xe2\x80\x93 \xf0\x9f\x98\x80");
    // dump throws on text that is not UTF-8, so it doubles as a second check of what the reader
    // let through.
    EXPECT_NO_THROW((void)SaveSystem::Record(*good).dump());
}

TEST_F(SaveSystemTest, failed_write_keeps_the_old_file_and_the_next_save_repairs_it) {
    int flushes = 0;
    // The hook counts the saves that reached storage. It refers to a local variable, which is why
    // TearDown removes it.
    platform::engine::SetStorageFlushHook([&] { ++flushes; });
    PlayerData data;
    data.NoOfHints(7);
    // One setter call makes one save and one flush.
    EXPECT_EQ(flushes, 1);
    EXPECT_EQ(SaveSystem::UnsavedBecause(), platform::WriteFailure::None);
    const std::string before = FileBytes();
    {
        // Storage counts as full only for the length of this block, so the code after it runs with
        // working storage again.
        FullStorage full;
        LogCapture log;
        data.ArcadeHighscore(99);
        EXPECT_EQ(data.ArcadeHighscore(), 99);  // the record in memory stays the authority
        EXPECT_TRUE(log.Mentions("not saved"));
        // A direct save fails as well and says so by its result, whereas a setter can only report
        // through the log and UnsavedBecause.
        EXPECT_FALSE(SaveSystem::SaveData(data));
        EXPECT_EQ(SaveSystem::UnsavedBecause(), platform::WriteFailure::StorageFull);
    }
    EXPECT_EQ(FileBytes(), before);
    // A failed write must not trigger the hook, as there is nothing new to flush.
    EXPECT_EQ(flushes, 1);

    // Each save writes the whole record. This one therefore also stores the 99 whose own save
    // failed, and clears the reason for the failure.
    data.SFXOn(false);
    EXPECT_EQ(flushes, 2);
    EXPECT_EQ(SaveSystem::UnsavedBecause(), platform::WriteFailure::None);
    const PlayerData stored = SaveSystem::LoadData();
    EXPECT_EQ(stored.ArcadeHighscore(), 99);
    EXPECT_EQ(stored.NoOfHints(), 7);
    EXPECT_FALSE(stored.SFXOn());
}

TEST_F(SaveSystemTest, a_read_only_folder_keeps_the_file_and_says_so) {
    PlayerData data;
    data.NoOfHints(7);
    // The file must exist before the folder is locked, so that there is something to lose.
    const std::string before = FileBytes();
    ReadOnlyFolder locked(dir);
    // Some users, such as root, can write regardless of the folder's permissions, and the test
    // would then prove nothing.
    if (!locked.Locked()) GTEST_SKIP() << "no way to make a folder read-only for this user here";
    data.NoOfHints(8);
    EXPECT_EQ(SaveSystem::UnsavedBecause(), platform::WriteFailure::NoPermission);
    EXPECT_EQ(FileBytes(), before);
}

// A named pipe in place of the player file must not hold start-up: it is not read, only moved aside.
TEST_F(SaveSystemTest, a_named_pipe_in_place_of_the_file_is_moved_aside_unread) {
    ::alarm(20);  // a load that waits on the pipe after all ends the test instead of hanging it
    // Opening a pipe for reading normally waits until someone opens it for writing. Nobody does
    // here, so the reader has to look at the kind of file before opening it.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    LogCapture log;
    const PlayerData d = SaveSystem::LoadData();
    ::alarm(0);
    EXPECT_EQ(SaveSystem::Record(d), SaveSystem::Record(PlayerData()));
    EXPECT_TRUE(log.Mentions("Player file " + path + " is unreadable (it is a named pipe, not a regular file); kept as " +
                             path + ".unreadable-1"));
    // The thing kept aside is still a pipe, which shows that it was renamed rather than copied.
    EXPECT_EQ(platform::Storage::NonRegularKind(path + ".unreadable-1"), "a named pipe");
    PlayerData(d).NoOfHints(2);
    EXPECT_EQ(SaveSystem::LoadData().NoOfHints(), 2);
}

// An unreadable file that cannot be moved aside stays as it is, and this run saves nothing over it.
TEST_F(SaveSystemTest, an_unreadable_file_that_cannot_be_moved_is_left_alone_and_nothing_is_saved) {
    ::alarm(20);
    for (bool pipe : {false, true}) {
        SCOPED_TRACE(pipe ? "a named pipe" : "garbage");
        std::system(("rm -f '" + dir + "'/*").c_str());
        if (pipe) ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        else WriteRaw("garbage");
        // The lock comes after the pipe or file is created, because nothing new can be made in the
        // folder afterwards.
        ReadOnlyFolder locked(dir);
        if (!locked.Locked()) GTEST_SKIP() << "no way to make a folder read-only for this user here";
        LogCapture log;
        PlayerData d = SaveSystem::LoadData();
        EXPECT_TRUE(log.Mentions("Player file " + path + " is unreadable (")) << (log.lines.empty() ? "" : log.lines.front());
        EXPECT_TRUE(log.Mentions("could not be moved aside; it is left untouched and this run's progress is not saved"));
        d.NoOfHints(3);
        // A read-only folder alone gives NoPermission, as the test further up shows. Other means
        // the save was turned down because of the unreadable file, not because a write was tried
        // and failed.
        EXPECT_EQ(SaveSystem::UnsavedBecause(), platform::WriteFailure::Other);
        EXPECT_TRUE(log.Mentions("Player data not saved: " + path));
        // An empty kind stands for a regular file, so this checks that each stayed what it was.
        EXPECT_EQ(platform::Storage::NonRegularKind(path), pipe ? "a named pipe" : "");
        if (!pipe) {
            EXPECT_EQ(FileBytes(), "garbage");
        }
    }
    ::alarm(0);
}

// A newer version's fields, at the top and inside completion records, nested or not, survive a load,
// a change and a save, so that an older copy of the game never strips them.
TEST_F(SaveSystemTest, fields_of_a_newer_version_are_kept_and_written_back) {
    // Mixes lists of records, an empty list, a flag, a fraction and text beyond ASCII, so that a
    // copy which handles only flat values would lose something.
    const nlohmann::json nested = {{"seasons", {{{"id", 1}, {"stars", {3, 2, 1}}}, {{"id", 2}, {"stars", nlohmann::json::array()}}}},
                                   {"flags", {{"daily", true}, {"ratio", 0.375}, {"note", "n\xc3\xa9"}}}};
    const nlohmann::json status = {{"class", "models.LevelCompletionStatus"},
                                   {"fields", {{"PackId", "dlp01"}, {"Level", 3}, {"Version", 1}, {"BestMoves", 11},
                                               {"Replay", {{"taps", {1, 2, 3}}}}}}};
    const nlohmann::json future = {{"_noOfHints", 4}, {"Version", 10}, {"_completedLevels", {status}},
                                   {"_profile", nested}, {"_gems", -12}, {"_binary", nlohmann::json::binary({1, 2, 255})},
                                   {"_nothing", nullptr}, {"_notANumber", std::nan("")}};
    WriteRaw(Cbor(PlayerRecord(future)));

    PlayerData d = SaveSystem::LoadData();
    EXPECT_EQ(d.NoOfHints(), 4);
    // Changing one known field forces a save, which has to carry the unknown ones along.
    d.NoOfHints(5);
    // Decoded by the library instead of LoadData, so a mistake shared by the game's reader and
    // writer cannot hide a lost field.
    const nlohmann::json saved = nlohmann::json::from_cbor(FileBytes());
    const nlohmann::json& fields = saved["fields"];
    EXPECT_EQ(fields["_noOfHints"], 5);
    // The higher version number stays as well. Lowering it would make a newer game take the record
    // for an old one.
    EXPECT_EQ(fields["Version"], 10);
    for (const char* name : {"_profile", "_gems", "_binary", "_nothing"}) EXPECT_EQ(fields[name], future[name]) << name;
    // Found by fuzzing the upgrade: NaN never equals itself, so a kept NaN is checked for what it is.
    EXPECT_TRUE(fields["_notANumber"].is_number_float() && std::isnan(fields["_notANumber"].get<double>()));
    const nlohmann::json& level = fields["_completedLevels"][0]["fields"];
    EXPECT_EQ(level["BestMoves"], 11);
    EXPECT_EQ(level["Replay"], status["fields"]["Replay"]);
    EXPECT_EQ(level["Level"], 3);

    // The kept fields come after the known ones, so the bytes stay the same from save to save.
    const std::string first = FileBytes();
    const PlayerData again = SaveSystem::LoadData();
    ASSERT_TRUE(SaveSystem::SaveData(again));
    EXPECT_EQ(FileBytes(), first);
    std::vector<std::string> names;
    const nlohmann::ordered_json record = SaveSystem::Record(again);
    for (const auto& [name, value] : record["fields"].items()) names.push_back(name);
    ASSERT_GE(names.size(), 6u);
    EXPECT_EQ(names.back(), "_profile");
    // Five fields at the top are unknown: _binary, _gems, _notANumber, _nothing and _profile. The
    // sixth from the end is therefore the last known one, which is written although the file never
    // had it.
    EXPECT_EQ(names[names.size() - 6], "_textScale");

    // A completion record handed back through the setter keeps them too; a new one has none.
    std::vector<LevelCompletionStatus> levels = again.CompletedLevels();
    levels.push_back(LevelCompletionStatus("dlp01", 4, 2.f, 0));
    PlayerData(again).CompletedLevels(levels);
    const nlohmann::json resaved = nlohmann::json::from_cbor(FileBytes())["fields"]["_completedLevels"];
    ASSERT_TRUE(resaved.is_array());
    ASSERT_GE(resaved.size(), 2u);
    EXPECT_EQ(resaved[0]["fields"]["BestMoves"], 11);
    // The unknown fields belong to one record and must not spread to its neighbours.
    EXPECT_FALSE(resaved[1]["fields"].contains("BestMoves"));
}

TEST_F(SaveSystemTest, kept_fields_whose_text_is_not_utf8_make_the_file_unreadable) {
    std::string why;
    // The bad text sits in turn in a value, deep inside a list, in a field's name, in a nested
    // name and inside a completion record, so the check has to walk names and values at every
    // depth.
    const nlohmann::json bad[] = {
        {{"_future", "\xff"}},
        {{"_future", {{"deep", {"fine", "\xc0\xaf"}}}}},
        {{"_fut\xe2\x82", 1}},
        {{"_future", {{"k\xed\xa0\x80", 1}}}},
        {{"_completedLevels", {{{"class", "models.LevelCompletionStatus"}, {"fields", {{"Note", "\xf4\x90\x80\x80"}}}}}}},
    };
    for (const nlohmann::json& fields : bad) {
        // An ordinary dump would throw on this text, so the bad bytes are replaced for the trace
        // message.
        SCOPED_TRACE(fields.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace));
        EXPECT_FALSE(SaveSystem::FromBytes(Cbor(PlayerRecord(fields)), why).has_value());
        EXPECT_NE(why.find("not UTF-8"), std::string::npos) << why;
    }
}
}  // namespace
