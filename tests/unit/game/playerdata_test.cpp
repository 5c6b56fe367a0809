// The player record: defaults, setters that save, Reset, the counting rules and the start-up upgrade.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/MetadataLoader.h"
#include "data/PlayerData.h"
#include "data/PlayerDataUpgrade.h"
#include "data/SaveSystem.h"
#include "platform/AppServices.h"
#include "platform/Resources.h"
#include "platform/Storage.h"
#include "LogCapture.h"

using models::LevelCompletionStatus;
using models::PlayerData;

namespace {

// Puts the saved player record through real files: a test changes a record through its setters, or
// writes an older file field by field, then reads it back with SaveSystem::LoadData and compares.
// Setters write the whole record as they go, while a plain assignment to Version stays in memory
// until a later save. Loading does not upgrade, so the upgrade tests call UpgradePlayerData on the
// loaded record themselves. The counting tests lean on the three-pack catalogue written by SetUp.
// The data folder, resource root, loaded catalogue and music hook live outside the fixture, so
// SetUp must redirect the folders before a test touches a record, and TearDown must drop what
// would outlive it.
std::string MakeTempFolder(const char* name) {
    std::string pattern = ::testing::TempDir() + "/" + name + "-XXXXXX";
    EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
    return pattern;
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the
// file, so the text can be read back as soon as this returns. Binary mode keeps line ends as
// given.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A data folder of its own per test, and a catalogue of three packs written for the counting rules:
// "p3" (3 levels, fast under 10 s), "p2" (2 levels, fast under 20 s) and "p1" without a fastSolveTime.
class PlayerDataTest : public ::testing::Test {
protected:
    // The data folder is switched before any PlayerData exists, because the first setter call
    // already writes to it.
    void SetUp() override {
        dataDir = MakeTempFolder("playerdata");
        platform::Storage::DataDirectory(dataDir);
        resources = MakeTempFolder("playerdata-res");
        // An ofstream does not create folders, so Metadata must exist before the catalogue is
        // written. The quotes keep a temporary path with spaces in one piece.
        std::system(("mkdir -p '" + resources + "/Metadata'").c_str());
        // The level counts 3, 2 and 1 all differ, so a record count held against the wrong pack's
        // size changes the completed-pack totals.
        WriteFile(resources + "/Metadata/LevelPacks.json", R"([
            {"Key": "p3", "NoOfLevels": 3, "fastSolveTime": 10, "packColor": [1, 0, 0, 1]},
            {"Key": "p2", "NoOfLevels": 2, "fastSolveTime": 20, "packColor": [0, 1, 0, 1]},
            {"Key": "p1", "NoOfLevels": 1, "packColor": [0, 0, 1, 1]}])");
        platform::Resources::Root(resources);
        // Drops a catalogue loaded earlier in the process; otherwise the counting rules could go
        // on using its packs instead of the three written above.
        MetadataLoader::Unload();
    }
    void TearDown() override {
        // The hook is static and outlives the test that set it. The music test's lambda holds
        // references to that test's locals, so a later MusicOn call would run it on dead
        // variables.
        PlayerData::OnMusicSwitched(nullptr);
        MetadataLoader::Unload();
        // Points the root back at the common test resources before the temporary folder is
        // deleted, so later tests do not look for files in a folder that is gone.
        platform::Resources::Root(HUESHAPE_TEST_RESOURCES);
        std::system(("rm -rf '" + dataDir + "' '" + resources + "'").c_str());
    }
    // Reads the file afresh on each call, so it shows what was saved and not what a record in
    // memory holds. With no file it returns the defaults.
    static PlayerData Stored() { return SaveSystem::LoadData(); }

    std::string dataDir, resources;
};

TEST_F(PlayerDataTest, first_run_gives_new_player_defaults_and_writes_nothing) {
    // SetUp has just made an empty data folder, so this load finds no file and has to build the
    // record from defaults.
    const PlayerData data = SaveSystem::LoadData();
    EXPECT_FALSE(data.AdsWatchedTimestamps().has_value());
    EXPECT_TRUE(data.CompletedLevels().empty());
    EXPECT_TRUE(data.AdsEnabled());
    EXPECT_EQ(data.NoOfHints(), 5);
    EXPECT_TRUE(data.SFXOn());
    EXPECT_TRUE(data.MusicOn());
    EXPECT_EQ(data.ActiveShapeTheme(), "default");
    EXPECT_EQ(data.ActiveColourTheme(), "default");
    EXPECT_EQ(data.ArcadeHighscore(), 0);
    EXPECT_TRUE(data.FirstLaunch());
    EXPECT_FALSE(data.IsColorblindModeOn());
    EXPECT_FALSE(data.ShowWhatsNewPopup());
    EXPECT_TRUE(data.IsGraphicsHigh());
    EXPECT_EQ(data.Version, Constants::PLAYERDATA_VERSION);
    EXPECT_TRUE(data.CasualFirstLaunch());
    EXPECT_TRUE(data.IsFirstPlay());
    EXPECT_TRUE(data.DailyResults().empty());
    EXPECT_FALSE(data.DailyInProgress().has_value());
    // Loading must stay a pure read: the file first appears when a setter saves.
    EXPECT_FALSE(platform::Storage::Exists(SaveSystem::PlayerDataPath()));
}

// Each setter must reach the file on its own: a setter that forgot to save would lose that setting.
TEST_F(PlayerDataTest, every_setter_saves_the_whole_record) {
    // One setter with the check that its value arrived. The same check runs on the record in
    // memory and on the one read from the file.
    struct Case {
        const char* name;
        std::function<void(PlayerData&)> set;
        std::function<bool(const PlayerData&)> isSet;
    };
    // The values differ from the new-player defaults (12 hints against 5, music off against on),
    // so a check cannot pass on an untouched record. The two toggles are listed beside the plain
    // setters because they have to save as well.
    const std::vector<Case> cases = {
        {"AdsWatchedTimestamps", [](PlayerData& d) { d.AdsWatchedTimestamps(std::vector<std::int64_t>{1, 2, 3, 4, 5}); },
         [](const PlayerData& d) { return d.AdsWatchedTimestamps() == std::vector<std::int64_t>{1, 2, 3, 4, 5}; }},
        {"CompletedLevels", [](PlayerData& d) { d.CompletedLevels({LevelCompletionStatus("p3", 1, 4.5f, 2)}); },
         [](const PlayerData& d) { return d.CompletedLevels() == std::vector{LevelCompletionStatus("p3", 1, 4.5f, 2)}; }},
        {"AdsEnabled", [](PlayerData& d) { d.AdsEnabled(false); }, [](const PlayerData& d) { return !d.AdsEnabled(); }},
        {"NoOfHints", [](PlayerData& d) { d.NoOfHints(12); }, [](const PlayerData& d) { return d.NoOfHints() == 12; }},
        {"SFXOn", [](PlayerData& d) { d.SFXOn(false); }, [](const PlayerData& d) { return !d.SFXOn(); }},
        {"MusicOn", [](PlayerData& d) { d.MusicOn(false); }, [](const PlayerData& d) { return !d.MusicOn(); }},
        {"ActiveShapeTheme", [](PlayerData& d) { d.ActiveShapeTheme("soft"); },
         [](const PlayerData& d) { return d.ActiveShapeTheme() == "soft"; }},
        {"ActiveColourTheme", [](PlayerData& d) { d.ActiveColourTheme("neon"); },
         [](const PlayerData& d) { return d.ActiveColourTheme() == "neon"; }},
        {"ArcadeHighscore", [](PlayerData& d) { d.ArcadeHighscore(17); },
         [](const PlayerData& d) { return d.ArcadeHighscore() == 17; }},
        {"FirstLaunch", [](PlayerData& d) { d.FirstLaunch(false); }, [](const PlayerData& d) { return !d.FirstLaunch(); }},
        {"IsColorblindModeOn", [](PlayerData& d) { d.IsColorblindModeOn(true); },
         [](const PlayerData& d) { return d.IsColorblindModeOn(); }},
        {"ShowWhatsNewPopup", [](PlayerData& d) { d.ShowWhatsNewPopup(true); },
         [](const PlayerData& d) { return d.ShowWhatsNewPopup(); }},
        {"IsGraphicsHigh", [](PlayerData& d) { d.IsGraphicsHigh(false); }, [](const PlayerData& d) { return !d.IsGraphicsHigh(); }},
        {"CasualFirstLaunch", [](PlayerData& d) { d.CasualFirstLaunch(false); },
         [](const PlayerData& d) { return !d.CasualFirstLaunch(); }},
        {"IsFirstPlay", [](PlayerData& d) { d.IsFirstPlay(false); }, [](const PlayerData& d) { return !d.IsFirstPlay(); }},
        {"ToggleColorblindMode", [](PlayerData& d) { d.ToggleColorblindMode(); },
         [](const PlayerData& d) { return d.IsColorblindModeOn(); }},
        {"ToggleGraphicsHigh", [](PlayerData& d) { d.ToggleGraphicsHigh(); }, [](const PlayerData& d) { return !d.IsGraphicsHigh(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the file gone, a setter that does not save leaves Stored() returning defaults, and
        // the check on them fails. A file left by the previous case would blur that.
        platform::Storage::Remove(SaveSystem::PlayerDataPath());
        PlayerData data;
        c.set(data);
        EXPECT_TRUE(c.isSet(data));
        EXPECT_TRUE(c.isSet(Stored()));
        // The check above looks at one field; this compares the whole serialised record, so a
        // setter that saves its own value but loses or alters another field fails here.
        EXPECT_EQ(SaveSystem::Record(Stored()), SaveSystem::Record(data));
    }
}

// Each setter hands back the record for the next call and saves on the way. The last save must
// still carry the first two values, so a single read at the end is enough to check all three.
TEST_F(PlayerDataTest, setters_chain) {
    PlayerData data;
    data.NoOfHints(2).SFXOn(false).ArcadeHighscore(9);
    const PlayerData stored = Stored();
    EXPECT_EQ(stored.NoOfHints(), 2);
    EXPECT_FALSE(stored.SFXOn());
    EXPECT_EQ(stored.ArcadeHighscore(), 9);
}

// The settings control cycles the offered sizes and each step reaches the file; a size not offered
// falls back to the texts as built.
TEST_F(PlayerDataTest, text_scale_cycles_through_the_offered_sizes) {
    PlayerData data;
    EXPECT_EQ(data.TextScale(), 100);
    // Starting at 100, the steps go to 125, 150 and back to 100. The fourth step, to 125 again,
    // shows that the cycle carries on after wrapping.
    for (int expected : {125, 150, 100, 125}) {
        data.CycleTextScale();
        EXPECT_EQ(data.TextScale(), expected);
        EXPECT_EQ(Stored().TextScale(), expected);
    }
    // The scale stands at 125 here, so 100 proves a fallback to the built size: keeping the old
    // value would give 125, and rounding to the nearest offered size would too.
    EXPECT_EQ(data.TextScale(130).TextScale(), 100);
}

// The audio side must hear of the switch before the file is written, and with the new value.
TEST_F(PlayerDataTest, music_switch_reaches_the_hook_before_saving) {
    PlayerData data;
    data.NoOfHints(5);  // a file holding music on
    std::vector<std::pair<bool, bool>> calls;  // (value, music on in the file at that moment)
    // The hook reads the file while it is being called, so each pair pins down the order: the
    // second half is what was on disk before this switch was saved.
    PlayerData::OnMusicSwitched([&](bool on) { calls.emplace_back(on, Stored().MusicOn()); });
    data.MusicOn(false);
    data.MusicOn(true);
    ASSERT_EQ(calls.size(), 2u);
    // Turning music off calls the hook with false while the file still says true. Turning it on
    // calls it with true while the file says false, which also proves that the first switch was
    // saved after its hook call.
    EXPECT_EQ(calls[0], std::make_pair(false, true));
    EXPECT_EQ(calls[1], std::make_pair(true, false));
    EXPECT_TRUE(Stored().MusicOn());
    // Other setters leave the music alone.
    data.SFXOn(false);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(PlayerDataTest, reset_clears_progress_and_keeps_settings) {
    PlayerData data;
    // The settings that must survive are first moved off their defaults (8 hints instead of 5,
    // sound off, and so on). Otherwise a Reset that wiped them would look the same as one that
    // kept them.
    data.NoOfHints(8).SFXOn(false).MusicOn(false).IsColorblindModeOn(true).IsGraphicsHigh(false);
    data.FirstLaunch(false).CasualFirstLaunch(false).IsFirstPlay(false).AdsEnabled(false);
    data.AdsWatchedTimestamps(std::vector<std::int64_t>{5, 6, 7, 8, 9});
    data.ActiveShapeTheme("soft").ActiveColourTheme("neon").ArcadeHighscore(30);
    data.CompletedLevels({LevelCompletionStatus("p3", 0, 5, 0), LevelCompletionStatus("p2", 1, 5, 1)});
    data.DailyResults({{20810, 61000, 1, 0}, {20811, 72000, 0, 2}}).DailyInProgress(models::DailyProgress{20812, 2, 30000, 0, 0});
    // Version is a plain field, so this assignment alone saves nothing; the TextScale setter on
    // the next line takes it to the file.
    data.Version = 9;
    data.TextScale(125);
    data.Reset();

    // The same expectations run on the record in memory and on the file. No setter is called after
    // Reset, so the second pass holds only if Reset saves by itself.
    for (const PlayerData& d : {data, Stored()}) {
        EXPECT_EQ(d.ActiveShapeTheme(), "default");
        EXPECT_EQ(d.ActiveColourTheme(), "default");
        EXPECT_EQ(d.ArcadeHighscore(), 0);
        EXPECT_TRUE(d.CompletedLevels().empty());
        // Asked for beside the empty list so that a total which does not follow the cleared
        // records is noticed.
        EXPECT_EQ(d.CountCompletedLevels(), 0);
        EXPECT_TRUE(d.DailyResults().empty());
        EXPECT_FALSE(d.DailyInProgress().has_value());
        EXPECT_EQ(d.NoOfHints(), 8);
        EXPECT_FALSE(d.SFXOn());
        EXPECT_FALSE(d.MusicOn());
        EXPECT_TRUE(d.IsColorblindModeOn());
        EXPECT_FALSE(d.IsGraphicsHigh());
        EXPECT_FALSE(d.FirstLaunch());
        EXPECT_FALSE(d.CasualFirstLaunch());
        EXPECT_FALSE(d.IsFirstPlay());
        EXPECT_FALSE(d.AdsEnabled());
        EXPECT_EQ(d.AdsWatchedTimestamps(), (std::vector<std::int64_t>{5, 6, 7, 8, 9}));
        EXPECT_EQ(d.Version, 9);
        EXPECT_EQ(d.TextScale(), 125);
    }
}

TEST_F(PlayerDataTest, fast_solve_needs_a_time_strictly_below_the_packs_threshold) {
    PlayerData data;
    // Arguments are pack key, level, best time in seconds and least mistakes. The 3 mistakes are
    // the same throughout, so only the time and the pack decide the medals.
    data.CompletedLevels({
        LevelCompletionStatus("p3", 0, 9.99f, 3),   // fast
        LevelCompletionStatus("p3", 1, 10.0f, 3),   // exactly the threshold: no medal
        LevelCompletionStatus("p3", 2, 10.01f, 3),  // slow
        LevelCompletionStatus("p2", 0, 10.0f, 3),   // fast by p2's own 20 s
        LevelCompletionStatus("p1", 0, 9.5f, 3),    // p1 has the default 10 s: fast
        LevelCompletionStatus("p1", 1, 10.0f, 3),
    });
    EXPECT_EQ(data.CountFastSolveMedalsForLevelPack("p3"), 1);
    // The combined stats and the single count must apply the same strict comparison: of 9.99, 10.0
    // and 10.01 only the first is below 10.
    EXPECT_EQ(data.GetLevelPackCompletionStats("p3").fastSolveMedals, 1);
    // The same 10.0 s that earns nothing in p3 is fast here, because 10 is below p2's 20. The
    // threshold has to be looked up per pack.
    EXPECT_EQ(data.CountFastSolveMedalsForLevelPack("p2"), 1);
    EXPECT_EQ(data.CountFastSolveMedalsForLevelPack("p1"), 1);
    // One medal from each of the three packs: 1 + 1 + 1.
    EXPECT_EQ(data.CountFastSolveMedals(), 3);
}

TEST_F(PlayerDataTest, per_pack_counts_match_keys_exactly) {
    PlayerData data;
    data.CompletedLevels({
        LevelCompletionStatus("p3", 0, 5, 0),
        LevelCompletionStatus("p3", 1, 50, -1),  // negative counts as flawless too
        LevelCompletionStatus("p3", 2, 5, 1),
        LevelCompletionStatus("P3", 0, 5, 0),    // another key: case matters
        LevelCompletionStatus("p3 ", 1, 5, 0),
        LevelCompletionStatus("p2", 0, 5, 10000),
    });
    // Three records carry exactly the key "p3". Their times 5, 50 and 5 against 10 s give two fast
    // medals, and their mistakes 0, -1 and 1 give two flawless ones.
    const models::PackCompletionStats stats = data.GetLevelPackCompletionStats("p3");
    EXPECT_EQ(stats.completed, 3);
    EXPECT_EQ(stats.fastSolveMedals, 2);
    EXPECT_EQ(stats.flawlessMedals, 2);
    EXPECT_EQ(data.CountCompletedLevelsForLevelPack("p3"), 3);
    EXPECT_EQ(data.CountFlawlessMedalsForLevelPack("p3"), 2);
    // 10000 is the mistakes value a record gets when its file held none, as the version zero test
    // shows; it must not pass for flawless.
    EXPECT_EQ(data.CountFlawlessMedalsForLevelPack("p2"), 0);
    EXPECT_EQ(data.CountCompletedLevelsForLevelPack("nope"), 0);
    // The overall counts take records under any key, "P3" and "p3 " included, so all six count as
    // completed. Flawless are the two of p3 plus one each from "P3" and "p3 ", which makes 4.
    EXPECT_EQ(data.CountCompletedLevels(), 6);
    EXPECT_EQ(data.CountFlawlessMedals(), 4);
}

TEST_F(PlayerDataTest, pack_counts_as_completed_only_with_exactly_its_levels) {
    // How many records to create for each pack, and how many packs should then count as completed.
    struct Case {
        const char* name;
        int p3Records, p2Records, p1Records;
        int completed;
    };
    // Completion is an equality with NoOfLevels, not "at least": p2 has 2 levels, so 2 records
    // complete it while 3 do not. A change to a greater-or-equal test would break the
    // over-complete row.
    const Case cases[] = {
        {"nothing cleared", 0, 0, 0, 0},
        {"p3 one short", 2, 0, 0, 0},
        {"p3 exact", 3, 0, 0, 1},
        {"p2 exact, p1 exact", 0, 2, 1, 2},
        {"p2 over-complete after it was shortened", 0, 3, 0, 0},
        {"all exact", 3, 2, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<LevelCompletionStatus> records;
        // Levels count up from 0, so a pack's records are all distinct. The over-complete row thus
        // gets p2 level 2, one past its last level, and not a repeated one.
        for (int i = 0; i < c.p3Records; ++i) records.emplace_back("p3", i, 5.f, 0);
        for (int i = 0; i < c.p2Records; ++i) records.emplace_back("p2", i, 5.f, 0);
        for (int i = 0; i < c.p1Records; ++i) records.emplace_back("p1", i, 5.f, 0);
        PlayerData data;
        data.CompletedLevels(records);
        // The second number is the size of the catalogue and stays 3 whatever has been cleared.
        EXPECT_EQ(data.CountCompletedPacks(), std::make_pair(c.completed, 3));
    }
}

TEST_F(PlayerDataTest, records_of_a_withdrawn_pack_count_but_earn_no_fast_solve_medal) {
    PlayerData data;
    // At 0.5 s these would be fast under any threshold of the catalogue, so a missing medal can
    // only come from "gone" not being listed there.
    data.CompletedLevels({LevelCompletionStatus("gone", 0, 0.5f, 0), LevelCompletionStatus("gone", 1, 0.5f, 0),
                          LevelCompletionStatus("p3", 0, 0.5f, 0)});
    // Capturing starts before the first count, since the message about the unknown pack is
    // expected while counting.
    LogCapture log;
    EXPECT_EQ(data.CountCompletedLevelsForLevelPack("gone"), 2);
    EXPECT_EQ(data.CountFlawlessMedalsForLevelPack("gone"), 2);
    EXPECT_EQ(data.CountFastSolveMedalsForLevelPack("gone"), 0);
    // The one medal belongs to p3; the two records of "gone" add nothing to the overall count
    // either.
    EXPECT_EQ(data.CountFastSolveMedals(), 1);
    EXPECT_EQ(data.CountCompletedPacks(), std::make_pair(0, 3));
    // Two records and several counts meet the unknown key, yet it is logged once. Without that
    // limit, each recount would repeat the line.
    EXPECT_EQ(log.CountMentions("\"gone\""), 1);
}

// --- The start-up upgrade, from files as older versions wrote them ---

// A player file as an older version wrote it: only the fields given.
void WriteOldFile(const nlohmann::json& fields) {
    // The same class and fields wrapper that SaveSystem::Record produces. Going round PlayerData
    // matters: its setters write the whole record, so a file with fields left out could not be
    // made with them.
    const nlohmann::json record = {{"class", "models.PlayerData"}, {"fields", fields}};
    const std::vector<std::uint8_t> bytes = nlohmann::json::to_cbor(record);
    // ASSERT_TRUE leaves only this helper, which is why it returns void; the calling test carries
    // on after a failed write.
    ASSERT_TRUE(platform::Storage::WriteFileAtomic(SaveSystem::PlayerDataPath(), std::string(bytes.begin(), bytes.end())));
}

// A completed level as an old file held it: Version and LeastMistakes are absent unless passed in
// extra, so a test can see what loading fills in for them.
nlohmann::json OldStatus(const std::string& packId, int level, nlohmann::json extra = nlohmann::json::object()) {
    nlohmann::json fields = {{"PackId", packId}, {"Level", level}, {"BestTime", 12.5}, {"NoOfStars", 3}};
    // A key in extra replaces one of the same name above and new keys are added, which is how
    // later tests put in Version and LeastMistakes.
    fields.update(extra);
    return {{"class", "models.LevelCompletionStatus"}, {"fields", fields}};
}

TEST_F(PlayerDataTest, version_zero_record_climbs_every_step) {
    // "old-shapes" is there to be replaced by the first upgrade step, and 3 hints, unlike the
    // default 5, show that an unrelated field gets through all steps.
    WriteOldFile({{"Version", 0},
                  {"_noOfHints", 3},
                  {"_activeShapeTheme", "old-shapes"},
                  {"_completedLevels", {OldStatus("p3", 0), OldStatus("p3", 1)}}});
    PlayerData data = SaveSystem::LoadData();
    // This is before UpgradePlayerData, so loading itself supplies the absent values. With 10000
    // mistakes an old level does not turn into a flawless one, which a fill-in of 0 would do.
    for (const LevelCompletionStatus& s : data.CompletedLevels()) {
        EXPECT_EQ(s.Version, 1);
        EXPECT_EQ(s.LeastMistakes, 10000);
    }
    EXPECT_EQ(data.CountFlawlessMedals(), 0);

    UpgradePlayerData(data);
    EXPECT_EQ(data.Version, Constants::PLAYERDATA_VERSION);
    EXPECT_EQ(data.ActiveShapeTheme(), "default");
    EXPECT_EQ(data.ActiveColourTheme(), "default");
    EXPECT_TRUE(data.CasualFirstLaunch());
    EXPECT_TRUE(data.ShowWhatsNewPopup());
    EXPECT_EQ(data.NoOfHints(), 3);
    EXPECT_EQ(data.CountFlawlessMedals(), 0);
    // The settings reached the file through their setters; the version waits for the next save.
    const PlayerData stored = Stored();
    EXPECT_TRUE(stored.ShowWhatsNewPopup());
    EXPECT_EQ(stored.ActiveShapeTheme(), "default");
    // The last save made by an upgrade setter happened before Version reached its final value, and
    // assigning Version does not save. If the game stops here, the next start simply runs the
    // remaining steps again.
    EXPECT_LT(stored.Version, Constants::PLAYERDATA_VERSION);
    // Any setter writes the whole record, so even a change of hints takes the raised version to
    // the file.
    data.NoOfHints(4);
    EXPECT_EQ(Stored().Version, Constants::PLAYERDATA_VERSION);
}

TEST_F(PlayerDataTest, version_two_renames_only_the_nine_old_pack_keys) {
    // Two keys to be renamed stand among near misses: another prefix, a number past 09, upper
    // case, and a key already in the new form. A rename by loose pattern would catch one of those.
    WriteOldFile({{"Version", 2},
                  {"_activeShapeTheme", "soft"},
                  {"_completedLevels",
                   {OldStatus("blp03", 4, {{"Version", 1}, {"LeastMistakes", 2}}), OldStatus("blp09", 0, {{"Version", 1}}),
                    OldStatus("dlp01", 1, {{"Version", 1}}), OldStatus("blp10", 0, {{"Version", 1}}),
                    OldStatus("BLP03", 0, {{"Version", 1}}), OldStatus("blp_01", 0, {{"Version", 1}})}}});
    PlayerData data = SaveSystem::LoadData();
    UpgradePlayerData(data);
    std::vector<std::string> keys;
    for (const LevelCompletionStatus& s : data.CompletedLevels()) keys.push_back(s.PackId);
    // The order of the list is kept too: "blp03" becomes "blp_03" in its own place and the four
    // near misses come out unchanged.
    EXPECT_EQ(keys, (std::vector<std::string>{"blp_03", "blp_09", "dlp01", "blp10", "BLP03", "blp_01"}));
    // Renaming changes the key alone; the level and the mistakes of the same record have to come
    // along.
    EXPECT_EQ(data.CompletedLevels()[0].Level, 4);
    EXPECT_EQ(data.CompletedLevels()[0].LeastMistakes, 2);
    EXPECT_EQ(data.ActiveShapeTheme(), "soft");  // the 0 -> 1 step did not run
    EXPECT_EQ(data.Version, Constants::PLAYERDATA_VERSION);
}

TEST_F(PlayerDataTest, version_six_only_raises_the_whats_new_flag) {
    PlayerData old;
    // Set before the setters run, so each save below writes a file of version 6.
    old.Version = 6;
    old.CasualFirstLaunch(false).ActiveShapeTheme("soft").ActiveColourTheme("neon");
    // A key of the same form as those renamed from version 2. The comparison at the end fails if
    // that step also runs for a version 6 file.
    old.CompletedLevels({LevelCompletionStatus("blp01", 0, 5, 0)});
    // A second record read from the file, so `old` stays as it was before the upgrade and can
    // serve as the reference.
    PlayerData data = SaveSystem::LoadData();
    UpgradePlayerData(data);
    EXPECT_TRUE(data.ShowWhatsNewPopup());
    EXPECT_EQ(data.Version, Constants::PLAYERDATA_VERSION);
    // Everything else is as it was.
    data.ShowWhatsNewPopup(false);
    data.Version = 6;
    // With the flag and the version put back by hand, the whole records must match, so any other
    // field the upgrade touched would show.
    EXPECT_EQ(SaveSystem::Record(data), SaveSystem::Record(old));
}

TEST_F(PlayerDataTest, current_or_newer_record_is_left_alone) {
    // The second value stands for a file written by a newer game: its version must not be lowered
    // to the current one, nor any step run on it.
    for (int version : {Constants::PLAYERDATA_VERSION, Constants::PLAYERDATA_VERSION + 1}) {
        SCOPED_TRACE(version);
        PlayerData old;
        // Assigned before the chained setters, as they are what writes the version to the file.
        old.Version = version;
        old.CasualFirstLaunch(false).ActiveShapeTheme("soft");
        const std::optional<std::string> before = platform::Storage::ReadFile(SaveSystem::PlayerDataPath());
        PlayerData data = SaveSystem::LoadData();
        UpgradePlayerData(data);
        EXPECT_EQ(data.Version, version);
        EXPECT_FALSE(data.ShowWhatsNewPopup());
        EXPECT_EQ(SaveSystem::Record(data), SaveSystem::Record(old));
        // Compares the file contents themselves: the upgrade must leave the bytes on disk as they
        // were, besides leaving the record in memory alone.
        EXPECT_EQ(platform::Storage::ReadFile(SaveSystem::PlayerDataPath()), before);
    }
}

// A theme name longer than any catalogue key reads as the default, said once each, without a save:
// the file keeps what it held until the player changes something.
TEST_F(PlayerDataTest, overlong_theme_names_read_as_the_default_without_a_save) {
    PlayerData old;
    // 65 is one past the longest accepted name, while the million characters show that a huge
    // value takes the same path. Both setters accept the names, so the check belongs to the
    // upgrade.
    old.CasualFirstLaunch(false).ActiveShapeTheme(std::string(1000000, 's')).ActiveColourTheme(std::string(65, 'c'));
    const std::optional<std::string> before = platform::Storage::ReadFile(SaveSystem::PlayerDataPath());
    PlayerData data = SaveSystem::LoadData();
    // Created after the load, so the messages counted below come from UpgradePlayerData.
    LogCapture log;
    UpgradePlayerData(data);
    EXPECT_EQ(data.ActiveShapeTheme(), "default");
    EXPECT_EQ(data.ActiveColourTheme(), "default");
    EXPECT_EQ(log.CountExact("Player file: the shape theme name is 1000000 characters long, longer than any catalogue "
                             "key; using \"default\""), 1);
    EXPECT_EQ(log.CountMentions("the colour theme name is 65 characters long"), 1);
    EXPECT_EQ(platform::Storage::ReadFile(SaveSystem::PlayerDataPath()), before);
    // A name at the limit is a name like any other.
    data.ActiveShapeTheme(std::string(64, 's'));
    // Loaded and upgraded anew, because the length check runs in the upgrade; reading `data` back
    // would not exercise it.
    PlayerData again = SaveSystem::LoadData();
    UpgradePlayerData(again);
    EXPECT_EQ(again.ActiveShapeTheme(), std::string(64, 's'));
}

// A file of the version before the daily challenge: every field it holds comes through, the daily
// fields start empty, and only the version moves.
TEST_F(PlayerDataTest, a_version_seven_file_upgrades_without_loss) {
    // Values differ from the defaults wherever a loss could otherwise hide, such as 11 hints and a
    // highscore of 77.
    const nlohmann::json fields = {
        {"_adsWatchedTimestamps", {0, 0, 1700000000, 1700000100, 1700000200}},
        {"_completedLevels", {OldStatus("blp_03", 4, {{"Version", 1}, {"LeastMistakes", 2}})}},
        {"_adsEnabled", false}, {"_noOfHints", 11}, {"_sfxOn", false}, {"_musicOn", true},
        {"_activeShapeTheme", "soft"}, {"_activeColourTheme", "neon"}, {"_arcadeHighscore", 77},
        {"_firstLaunch", false}, {"_isColorblindModeOn", true}, {"_showWhatsNewPopup", false},
        {"_isGraphicsHigh", false}, {"Version", 7}, {"_casualFirstLaunch", false}, {"_isFirstPlay", false}};
    WriteOldFile(fields);
    const std::optional<std::string> before = platform::Storage::ReadFile(SaveSystem::PlayerDataPath());
    PlayerData data = SaveSystem::LoadData();
    UpgradePlayerData(data);
    EXPECT_EQ(data.Version, Constants::PLAYERDATA_VERSION);
    EXPECT_TRUE(data.DailyResults().empty());
    EXPECT_FALSE(data.DailyInProgress().has_value());
    // Unlike version 6, a version 7 record does not get the news popup raised.
    EXPECT_FALSE(data.ShowWhatsNewPopup());
    EXPECT_EQ(platform::Storage::ReadFile(SaveSystem::PlayerDataPath()), before);
    // Going through text gives a plain nlohmann::json that can be edited and compared with
    // `fields`.
    nlohmann::json record = nlohmann::json::parse(SaveSystem::Record(data).dump());
    EXPECT_EQ(record["fields"]["_dailyResults"], nlohmann::json::array());
    // The fields this version did not have are checked, then removed, and the version is set back.
    // What remains must equal the old fields exactly, so a daily challenge in progress may not
    // appear as a key when there is none.
    record["fields"].erase("_dailyResults");
    // Nor did it have a text size: the texts as built.
    EXPECT_EQ(record["fields"]["_textScale"], 100);
    record["fields"].erase("_textScale");
    record["fields"]["Version"] = 7;
    EXPECT_EQ(record["fields"], fields);
    // The next change writes the new version with it.
    data.NoOfHints(12);
    EXPECT_EQ(Stored().Version, Constants::PLAYERDATA_VERSION);
    EXPECT_EQ(Stored().ArcadeHighscore(), 77);
}

// Daily records that read well but cannot be true are left out in memory, each kind said in the
// log, and the rest of the record stays; the file is not touched until the next change.
TEST_F(PlayerDataTest, impossible_daily_records_are_left_out_and_the_rest_kept) {
    // The parameters are json values rather than ints so that a time such as 9000000000000, too
    // large for a 32-bit int, reaches the file unchanged.
    const auto result = [](nlohmann::json day, nlohmann::json timeMs, nlohmann::json cutBacks = 0, nlohmann::json hints = 0) {
        return nlohmann::json{{"class", "models.DailyResult"},
                              {"fields", {{"Day", day}, {"TimeMs", timeMs}, {"CutBacks", cutBacks}, {"Hints", hints}}}};
    };
    // Leaves out the cut-backs and hints, so the "all good" case also shows that progress without
    // them is accepted.
    const auto progress = [](int index, nlohmann::json timeMs) {
        return nlohmann::json{{"class", "models.DailyProgress"},
                              {"fields", {{"Day", 20811}, {"PuzzleIndex", index}, {"TimeMs", timeMs}}}};
    };
    // What goes into the file and what should be left in memory. progressKept is also true where
    // the file has no progress, meaning that no complaint about it is expected.
    struct Case {
        const char* what;
        nlohmann::json results;
        nlohmann::json inProgress;  // null: none in the file
        std::vector<models::DailyResult> expectedResults;
        bool progressKept;
    };
    // Kept results come out sorted by day, with the first entry winning a repeated day. Puzzle
    // indexes 0 to 4 are valid, so 4 is kept while 5 and -1 are refused. The three absurd entries
    // have different days, so each is dropped for its own value and not as a repeat.
    const Case cases[] = {
        {"all good", {result(20809, 1000), result(20810, 2000, 1, 1)}, progress(4, 5000),
         {{20809, 1000, 0, 0}, {20810, 2000, 1, 1}}, true},
        {"unsorted", {result(20810, 2000), result(20809, 1000)}, nullptr, {{20809, 1000, 0, 0}, {20810, 2000, 0, 0}}, true},
        {"a day twice: the first stays", {result(20810, 2000), result(20810, 500)}, nullptr, {{20810, 2000, 0, 0}}, true},
        {"negative day and time", {result(-3, 1000), result(20810, -1), result(20811, 9)}, nullptr, {{20811, 9, 0, 0}}, true},
        {"absurd time and counts", {result(20810, 9000000000000LL), result(20811, 1, 5000000), result(20812, 1, 0, -2)},
         nullptr, {}, true},
        {"progress past the fifth puzzle", nlohmann::json::array(), progress(5, 0), {}, false},
        {"progress before the first puzzle", nlohmann::json::array(), progress(-1, 0), {}, false},
        {"progress with a negative time", nlohmann::json::array(), progress(2, -100), {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json fields = {{"Version", 8}, {"_noOfHints", 6}, {"_activeShapeTheme", "soft"},
                                 {"_completedLevels", {OldStatus("p3", 1, {{"Version", 1}})}}, {"_dailyResults", c.results}};
        // A case without progress leaves the key out altogether, as a real file does, instead of
        // storing a null.
        if (!c.inProgress.is_null()) fields["_dailyInProgress"] = c.inProgress;
        WriteOldFile(fields);
        const std::optional<std::string> before = platform::Storage::ReadFile(SaveSystem::PlayerDataPath());
        PlayerData data = SaveSystem::LoadData();
        LogCapture log;
        UpgradePlayerData(data);
        EXPECT_EQ(data.DailyResults(), c.expectedResults);
        EXPECT_EQ(data.DailyInProgress().has_value(), c.progressKept && !c.inProgress.is_null());
        // Comparing sizes tells dropping from sorting: the unsorted case has two entries before
        // and after, so it must log nothing although the order changed.
        const bool dropped = c.expectedResults.size() != c.results.size();
        // One line covers all dropped entries: the absurd case loses three results and still logs
        // once.
        EXPECT_EQ(log.CountMentions("daily results were impossible or repeated a day"), dropped ? 1 : 0);
        EXPECT_EQ(log.CountMentions("the daily challenge in progress is impossible"), c.progressKept ? 0 : 1);
        EXPECT_EQ(data.NoOfHints(), 6);
        EXPECT_EQ(data.ActiveShapeTheme(), "soft");
        EXPECT_EQ(data.CompletedLevels().size(), 1u);
        // The cleaning happens in memory only, so the impossible entries stay on disk until a
        // setter saves the record.
        EXPECT_EQ(platform::Storage::ReadFile(SaveSystem::PlayerDataPath()), before);
    }
}

}  // namespace
