// The catalogue tables, resource paths and colour themes, on the shipped content and on small
// catalogues written for one case each.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/vocabulary/Constants.h"
#include "core/vocabulary/GameEnums.h"
#include "data/Colors.h"
#include "data/MetadataLoader.h"
#include "data/ResourceLoader.h"
#include "platform/AppServices.h"
#include "platform/Resources.h"
#include "LogCapture.h"
#include "Required.h"

using platform::Color;

namespace {

// Runs on the shipped resources; FixtureFolder switches to a folder of the test's own.
class MetadataTest : public ::testing::Test {
protected:
    // Each test starts on the shipped content with no table in memory, so records read under
    // another test's folder cannot answer its lookups.
    void SetUp() override {
        platform::Resources::Root(HUESHAPE_TEST_RESOURCES);
        MetadataLoader::Unload();
    }
    // The colour-blind source goes first, because a test may have set a lambda that refers to its
    // own locals. The root then goes back to the shipped content, and a folder the test made is
    // deleted.
    void TearDown() override {
        ResourceLoader::ColorblindSource(nullptr);
        MetadataLoader::Unload();
        platform::Resources::Root(HUESHAPE_TEST_RESOURCES);
        if (!fixture.empty()) std::system(("rm -rf '" + fixture + "'").c_str());
    }
    // Call this before Write, which builds its paths from the folder set here. mkdtemp replaces
    // the six X characters in the string itself, so afterwards the pattern holds the real folder
    // name. The Unload makes the next lookup read from the new root even when the test has already
    // used the shipped tables.
    void FixtureFolder() {
        std::string pattern = ::testing::TempDir() + "/metadata-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        fixture = pattern;
        platform::Resources::Root(fixture);
        MetadataLoader::Unload();
    }
    // The resource is given with its extension, as in "Metadata/LevelPacks.json", although log
    // messages and loader paths leave it out. It must contain no single quote, since the folder
    // name is quoted for the shell. The stream is a temporary that closes at the end of its
    // statement, so the text is on disk before the next lookup. Binary mode keeps the line ends as
    // given.
    void Write(const std::string& resource, const std::string& text) {
        const std::string file = fixture + "/" + resource;
        std::system(("mkdir -p '" + file.substr(0, file.find_last_of('/')) + "'").c_str());
        std::ofstream(file, std::ios::binary) << text;
    }
    // Channels are compared one by one with a few units of rounding allowed, so a failure tells
    // which channel differs.
    static void ExpectColor(Color actual, Color expected) {
        EXPECT_FLOAT_EQ(actual.r, expected.r);
        EXPECT_FLOAT_EQ(actual.g, expected.g);
        EXPECT_FLOAT_EQ(actual.b, expected.b);
        EXPECT_FLOAT_EQ(actual.a, expected.a);
    }

    // Empty while a test runs on the shipped content. TearDown deletes the folder named here only
    // when this is not empty.
    std::string fixture;
};

const char* const SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)";

// The level files are generated with these keys and counts; the two must agree.
TEST_F(MetadataTest, shipped_packs_open_one_after_another) {
    struct Pack {
        const char* key;
        int levels;
        const char* requirement;
    };
    // Apart from the first, each pack requires the key of the one listed before it, so the order
    // of this list is the order of opening.
    const Pack packs[] = {{"dlp01", 20, ""},      {"blp_01", 30, "dlp01"},  {"blp_02", 30, "blp_01"},
                          {"blp_03", 30, "blp_02"}, {"blp_04", 32, "blp_03"}, {"blp_05", 32, "blp_04"},
                          {"blp_06", 34, "blp_05"}, {"blp_07", 34, "blp_06"}, {"blp_08", 36, "blp_07"},
                          {"blp_09", 40, "blp_08"}};
    int total = 0;
    // Starting from zero makes the first pack's time positive and each later one strictly longer
    // than the one before.
    float previousFastSolve = 0;
    std::set<std::vector<float>> colors;
    for (const Pack& p : packs) {
        SCOPED_TRACE(p.key);
        const auto pack = MetadataLoader::LevelPack(p.key);
        // A fatal check, because the lines below read through the result.
        ASSERT_NE(pack, nullptr);
        EXPECT_EQ(pack->Key, p.key);
        EXPECT_EQ(pack->NoOfLevels, p.levels);
        EXPECT_EQ(pack->Requirement, p.requirement);
        EXPECT_FALSE(pack->Title.empty());
        EXPECT_FALSE(pack->Description.empty());
        EXPECT_GT(pack->fastSolveTime, previousFastSolve);
        previousFastSolve = pack->fastSolveTime;
        EXPECT_EQ(pack->packColor.size(), 4u);
        // insert reports false in its second member when an equal colour is already in the set.
        EXPECT_TRUE(colors.insert(pack->packColor).second) << "pack colour repeats";
        total += p.levels;
    }
    // The loop only looks at the packs listed above. The number of keys and the sum catch a pack
    // that was added to the catalogue but not to this list.
    EXPECT_EQ(MetadataLoader::AllLevelPackKeys().size(), std::size(packs));
    EXPECT_EQ(MetadataLoader::TotalNoOfLevels(), total);
    // The counts above add up to 318.
    EXPECT_GE(total, 300);
}

TEST_F(MetadataTest, shipped_themes_are_found) {
    EXPECT_NE(MetadataLoader::ColorTheme(Constants::COLORBLIND_THEME_STRING), nullptr);
    EXPECT_NE(MetadataLoader::ColorTheme(Constants::DEFAULT_STRING), nullptr);
    EXPECT_NE(MetadataLoader::ShapeTheme(Constants::DEFAULT_STRING), nullptr);
    EXPECT_NE(MetadataLoader::LineTheme(Constants::DEFAULT_STRING), nullptr);
    EXPECT_EQ(MetadataLoader::LevelPack("no-such-pack"), nullptr);
    EXPECT_EQ(MetadataLoader::ColorTheme("dlp01"), nullptr);  // tables do not mix
    // The same record every time.
    EXPECT_EQ(MetadataLoader::ColorTheme("neon"), MetadataLoader::ColorTheme("neon"));
}

TEST_F(MetadataTest, load_table_gives_each_table_and_nothing_for_other_values) {
    // Each key is paired with the table that must hold it, so two tables exchanged by mistake
    // would fail here.
    const std::pair<MetadataTypes, const char*> tables[] = {{MetadataTypes::LevelPacks, "dlp01"},
                                                            {MetadataTypes::ShapeThemes, "soft"},
                                                            {MetadataTypes::ColorThemes, "colorblind"},
                                                            {MetadataTypes::LineThemes, "default"}};
    for (const auto& [type, key] : tables) {
        SCOPED_TRACE(key);
        const MetadataTable* table = MetadataLoader::LoadTable(type);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->count(key), 1u);
    }
    // A value that names no table gives null. That differs from a table whose text cannot be used,
    // which gives an empty table.
    EXPECT_EQ(MetadataLoader::LoadTable(static_cast<MetadataTypes>(4)), nullptr);
    EXPECT_EQ(MetadataLoader::LoadTable(static_cast<MetadataTypes>(-1)), nullptr);
}

TEST_F(MetadataTest, missing_members_keep_their_defaults) {
    FixtureFolder();
    Write("Metadata/LevelPacks.json", R"([
        {"Key": "a", "NoOfLevels": 30},
        {"Key": "b", "NoOfLevels": 45, "fastSolveTime": 12.5, "Requirement": "a", "Title": "B",
         "packColor": [0.1, 0.2, 0.3, 0.4, 0.9], "unknown": true}])");
    // Record "a" gives only its key and count, so the values checked next are the defaults: a fast
    // solve time of 10 and empty texts. The unknown member in record "b" does not stop that record
    // from loading.
    const auto a = MetadataLoader::LevelPack("a");
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->fastSolveTime, 10);
    EXPECT_EQ(a->Requirement, "");
    EXPECT_EQ(a->Title, "");
    const auto b = MetadataLoader::LevelPack("b");
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->fastSolveTime, 12.5f);
    EXPECT_EQ(b->Requirement, "a");
    ExpectColor(b->GetPackColor(), {0.1f, 0.2f, 0.3f, 0.4f});  // numbers after the fourth are ignored
    // 30 from "a" and 45 from "b".
    EXPECT_EQ(MetadataLoader::TotalNoOfLevels(), 75);
}

// Found by fuzzing: the sum of the packs' counts overflowed. A count that large would also build that
// many level buttons: it comes down to the largest a pack may have, and the sum with it.
TEST_F(MetadataTest, huge_counts_come_down_to_the_largest_pack_and_so_does_their_sum) {
    FixtureFolder();
    Write("Metadata/LevelPacks.json", R"([{"Key": "a", "NoOfLevels": 2147483647}, {"Key": "b", "NoOfLevels": 1001},
                                          {"Key": "c", "NoOfLevels": 1000}, {"Key": "d", "NoOfLevels": 5}])");
    // The capture has to exist before the first lookup, since that is when the table is read and
    // its problems are logged.
    LogCapture log;
    // "a" and "b" come down to 1000, "c" already stands there and "d" keeps its 5, which makes
    // 3005. This folder has no level files, so nothing lowers the counts further.
    EXPECT_EQ(MetadataLoader::TotalNoOfLevels(), 3 * LevelPackDetails::MAX_LEVELS + 5);
    EXPECT_EQ(MetadataLoader::LevelPack("a")->NoOfLevels, LevelPackDetails::MAX_LEVELS);
    EXPECT_EQ(log.CountExact("Catalogue Metadata/LevelPacks: record 0 (\"a\"): \"NoOfLevels\" is 2147483647, more than "
                             "the 1000 a pack may have; the pack is taken to have 1000"), 1);
    EXPECT_EQ(log.CountMentions("\"NoOfLevels\" is 1001, more than"), 1);
    // Only "a" and "b" are reported; "c" with exactly 1000 is not.
    EXPECT_EQ(log.CountMentions("NoOfLevels"), 2) << "a count at the limit is no problem";
}

// A pack promises no more levels than its level file holds; a file that cannot be read leaves the
// count to the level loader's own message.
TEST_F(MetadataTest, counts_come_down_to_the_puzzles_of_the_level_file) {
    FixtureFolder();
    Write("Metadata/LevelPacks.json", R"([{"Key": "short", "NoOfLevels": 20}, {"Key": "exact", "NoOfLevels": 2},
                                          {"Key": "blank", "NoOfLevels": 3}, {"Key": "none", "NoOfLevels": 7},
                                          {"Key": "one", "NoOfLevels": 100000}])");
    // Gives 3 puzzles: the blank line is not counted, while the malformed last line is.
    Write("Levels/short.txt", "1|RA|\n\n1|RB|\nx|bad line still a puzzle|\n");
    // Holds 3 puzzles where the pack promises 2. The count is only ever lowered to fit the file,
    // so the pack keeps 2 and nothing is logged.
    Write("Levels/exact.txt", "1|RA|\n1|RB|\n1|RC|\n");
    // A line of spaces counts as blank, so this file holds no puzzle at all and the pack comes
    // down to 0. That is not the same as the pack "none", which has no file and keeps its 7.
    Write("Levels/blank.txt", "\n  \n");
    // The last line counts even without a line end.
    Write("Levels/one.txt", "1|RA|");
    LogCapture log;
    const struct {
        const char* key;
        int levels;
    } expected[] = {{"short", 3}, {"exact", 2}, {"blank", 0}, {"none", 7}, {"one", 1}};
    for (const auto& e : expected) EXPECT_EQ(MetadataLoader::LevelPack(e.key)->NoOfLevels, e.levels) << e.key;
    EXPECT_EQ(log.CountExact("Catalogue Metadata/LevelPacks: pack \"short\" promises 20 levels but its level file "
                             "Levels/short holds 3 puzzles; the pack is taken to have 3"), 1);
    EXPECT_EQ(log.CountMentions("pack \"blank\" promises 3 levels but its level file Levels/blank holds 0 puzzles"), 1);
    // The two limits apply in turn: 100000 first comes down to the 1000 a pack may have, then to
    // the 1 puzzle in the file. That is why the message speaks of 1000.
    EXPECT_EQ(log.CountMentions("pack \"one\" promises 1000 levels but its level file Levels/one holds 1 puzzle;"), 1);
    // Only "short", "blank" and "one" are lowered by their files.
    EXPECT_EQ(log.CountMentions("promises"), 3);
    EXPECT_EQ(MetadataLoader::TotalNoOfLevels(), 3 + 2 + 0 + 7 + 1);
}

// Texts are cut to a sane length between characters; a key too long to name a file skips its record;
// a table reads no more than its limit of records.
TEST_F(MetadataTest, overlong_texts_are_cut_and_overlong_keys_skipped) {
    FixtureFolder();
    // The limit of 100 counts characters, not bytes. The cut text keeps 99 letters and one whole
    // accented character, 101 bytes in all; a cut after 100 bytes would leave half of that
    // character.
    const std::string title = std::string(99, 'T') + "\u00e9\u00e9";  // 101 characters, the last two of two bytes
    // One character over the limit of 64.
    const std::string longKey(65, 'k');
    // The long key is used in two places with different results. As a requirement it is dropped
    // and pack "p" stays, requiring nothing; as a record's own key it costs the whole record.
    Write("Metadata/LevelPacks.json", "[{\"Key\": \"p\", \"NoOfLevels\": 1, \"Title\": \"" + title +
                                          "\", \"Description\": \"" + std::string(100000, 'd') +
                                          "\", \"Requirement\": \"" + longKey + "\"}, {\"Key\": \"" + longKey + "\"}]");
    LogCapture log;
    const auto pack = MetadataLoader::LevelPack("p");
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->Title, std::string(99, 'T') + "\xc3\xa9");
    EXPECT_EQ(pack->Description, std::string(ListViewMetadata::MAX_DESCRIPTION_LENGTH, 'd'));
    EXPECT_EQ(pack->Requirement, "");
    EXPECT_EQ(MetadataLoader::LevelPack(longKey), nullptr);
    for (const char* line :
         {"record 0 (\"p\"): \"Title\" is 101 characters long; cut to its first 100",
          "record 0 (\"p\"): \"Description\" is 100000 characters long; cut to its first 500",
          "record 0 (\"p\"): \"Requirement\" is 65 characters long, longer than any key; the pack requires none",
          "record 1 has a \"Key\" of 65 characters, more than 64; skipped"})
        EXPECT_EQ(log.CountExact(std::string("Catalogue Metadata/LevelPacks: ") + line), 1) << line;

    std::string many = "[";
    // Makes 510 records, "t0" to "t509", with a comma before all but the first. The shape themes
    // have not been looked up yet in this test, so the file can be written now without another
    // Unload.
    for (std::size_t i = 0; i < MetadataLoader::MAX_RECORDS + 10; ++i)
        many += (i ? ",{\"Key\": \"t" : "{\"Key\": \"t") + std::to_string(i) + "\"}";
    Write("Metadata/ShapeThemes.json", many + "]");
    EXPECT_EQ(MetadataLoader::LoadTable(MetadataTypes::ShapeThemes)->size(), MetadataLoader::MAX_RECORDS);
    EXPECT_EQ(log.CountExact("Catalogue Metadata/ShapeThemes holds 510 records; only the first 500 are read"), 1);
}

// Found by fuzzing: a count beyond an int's range was converted anyway, which is undefined.
TEST_F(MetadataTest, counts_out_of_range_keep_the_default) {
    FixtureFolder();
    // "e" is less than one above the largest int, so dropping its fraction still gives a valid
    // int, which then comes down to the pack limit. "c" is well past the range and keeps the
    // default of 0. "d" shows that a whole number written with a decimal point is accepted.
    Write("Metadata/LevelPacks.json", R"([{"Key": "a", "NoOfLevels": 1e39}, {"Key": "b", "NoOfLevels": -1e300},
                                          {"Key": "c", "NoOfLevels": 4294967296}, {"Key": "d", "NoOfLevels": 12.0},
                                          {"Key": "e", "NoOfLevels": 2147483647.5}])");
    for (const char* key : {"a", "b", "c"}) {
        SCOPED_TRACE(key);
        ASSERT_NE(MetadataLoader::LevelPack(key), nullptr);
        EXPECT_EQ(MetadataLoader::LevelPack(key)->NoOfLevels, 0);
    }
    EXPECT_EQ(MetadataLoader::LevelPack("d")->NoOfLevels, 12);
    EXPECT_EQ(MetadataLoader::LevelPack("e")->NoOfLevels, LevelPackDetails::MAX_LEVELS);
}

TEST_F(MetadataTest, a_table_is_read_once_until_unloaded) {
    FixtureFolder();
    Write("Metadata/LevelPacks.json", R"([{"Key": "a", "NoOfLevels": 3}])");
    ASSERT_NE(MetadataLoader::LevelPack("a"), nullptr);
    // Replacing the file changes nothing yet, because the lookup above has already read the table
    // into memory.
    Write("Metadata/LevelPacks.json", R"([{"Key": "z", "NoOfLevels": 3}])");
    EXPECT_NE(MetadataLoader::LevelPack("a"), nullptr);
    EXPECT_EQ(MetadataLoader::LevelPack("z"), nullptr);
    // From here the new file is read in full: "z" appears and "a" is gone, so old records are not
    // merged with new ones.
    MetadataLoader::Unload();
    EXPECT_EQ(MetadataLoader::LevelPack("a"), nullptr);
    EXPECT_NE(MetadataLoader::LevelPack("z"), nullptr);
}

// Broken catalogue content is reported with the resource and the record, and the good records stay.
TEST_F(MetadataTest, broken_records_are_reported_and_skipped) {
    FixtureFolder();
    Write("Metadata/LevelPacks.json", R"([
        {"Key": "good", "NoOfLevels": 30},
        "not an object",
        {"Title": "no key"},
        {"Key": "", "NoOfLevels": 3},
        {"Key": "good", "NoOfLevels": 99},
        {"Key": 7},
        {"Key": "typed", "NoOfLevels": "many", "fastSolveTime": "soon"}])");
    LogCapture log;
    const MetadataTable& table = Required(MetadataLoader::LoadTable(MetadataTypes::LevelPacks), "the level packs table");
    // Only "good" and "typed" remain of the seven entries.
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(MetadataLoader::LevelPack("good")->NoOfLevels, 30);  // the first of a repeated key
    // A member of the wrong type falls back to its default and the record stays, whereas a key of
    // the wrong type, as in record 5, loses the record.
    EXPECT_EQ(MetadataLoader::LevelPack("typed")->NoOfLevels, 0);
    EXPECT_FLOAT_EQ(MetadataLoader::LevelPack("typed")->fastSolveTime, 10);
    // Records are numbered from 0. The space after the number keeps "record 1" from also matching
    // a number such as 10.
    for (const char* index : {"record 1 ", "record 2 ", "record 3 ", "record 4 (\"good\")", "record 5 "})
        EXPECT_EQ(log.CountMentions(std::string("Metadata/LevelPacks: ") + index), 1) << index;
}

TEST_F(MetadataTest, unusable_table_text_gives_an_empty_table_and_one_message) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: no resource at all
    };
    const Case cases[] = {{"malformed", "[{\"Key\": \"a\",}"}, {"not a list", "{\"Key\": \"a\"}"}, {"missing", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a folder of its own, and the Unload inside makes the table be read
        // afresh.
        FixtureFolder();
        if (c.text) Write("Metadata/ShapeThemes.json", c.text);
        LogCapture log;
        EXPECT_EQ(MetadataLoader::ShapeTheme("a"), nullptr);
        // A second lookup and the LoadTable call below must add no message: the empty table is
        // kept, so the bad text is not read again.
        EXPECT_EQ(MetadataLoader::ShapeTheme("b"), nullptr);
        EXPECT_TRUE(MetadataLoader::LoadTable(MetadataTypes::ShapeThemes)->empty());
        EXPECT_EQ(log.CountMentions("Metadata/ShapeThemes"), c.text ? 1 : 2);  // the resource loader adds its own
        // The fixture member remembers only the latest folder, so each one is deleted before the
        // next pass replaces it.
        std::system(("rm -rf '" + fixture + "'").c_str());
    }
    // The last folder is already gone, so TearDown has nothing left to delete.
    fixture.clear();
}

TEST_F(MetadataTest, short_colour_lists_are_padded_and_reported) {
    FixtureFolder();
    // A missing red, green or blue becomes 0 and a missing alpha becomes 1: [1, 0.5] turns into 1,
    // 0.5, 0, 1 and an empty list into opaque black.
    Write("Metadata/ColorThemes.json", R"([{"Key": "t",
        "red": [1, 0.5], "orange": [0.1, 0.2, 0.3, 0.4, 0.5], "yellow": [], "green": [0.2, 0.4, 0.6],
        "blue": [0, 0, 1, 1], "indigo": ["x", 1, 1, 1], "violet": [1, 0, 1, 0.5]}])");
    LogCapture log;
    const auto t = MetadataLoader::ColorTheme("t");
    ASSERT_NE(t, nullptr);
    ExpectColor(t->Red(), {1, 0.5f, 0, 1});
    ExpectColor(t->Orange(), {0.1f, 0.2f, 0.3f, 0.4f});
    ExpectColor(t->Yellow(), {0, 0, 0, 1});
    ExpectColor(t->Green(), {0.2f, 0.4f, 0.6f, 1});
    ExpectColor(t->Violet(), {1, 0, 1, 0.5f});
    ExpectColor(t->Indigo(), {0, 0, 0, 1});  // not a list of numbers at all
    EXPECT_FALSE(t->HasBackground());
    for (const char* member : {"\"red\"", "\"yellow\"", "\"green\"", "\"indigo\""})
        EXPECT_EQ(log.CountMentions(member), 1) << member;
    // Five numbers are enough for a colour, so the extra one is ignored without a message.
    EXPECT_EQ(log.CountMentions("\"orange\""), 0);
    EXPECT_EQ(log.CountMentions("\"blue\""), 0);
}

TEST_F(MetadataTest, shape_colour_comes_from_the_theme_or_white) {
    const auto theme = MetadataLoader::ColorTheme("dusk");
    ASSERT_NE(theme, nullptr);
    const std::pair<ShapeColors, Color> cases[] = {
        {ShapeColors::Red, theme->Red()},       {ShapeColors::Orange, theme->Orange()},
        {ShapeColors::Yellow, theme->Yellow()}, {ShapeColors::Green, theme->Green()},
        {ShapeColors::Blue, theme->Blue()},     {ShapeColors::Indigo, theme->Indigo()},
        {ShapeColors::Violet, theme->Violet()}};
    // If two colours of the theme were equal, a mix-up between them would pass the comparison
    // above, so all seven must differ.
    std::set<std::vector<float>> distinct;
    for (const auto& [color, expected] : cases) {
        SCOPED_TRACE(ToString(color));
        const Color c = Colors::GetShapeColor(color, "dusk");
        EXPECT_EQ(c, expected);
        distinct.insert({c.r, c.g, c.b, c.a});
    }
    EXPECT_EQ(distinct.size(), 7u);
    EXPECT_NE(Colors::GetShapeColor(ShapeColors::Red, "dusk"), Colors::GetShapeColor(ShapeColors::Red, "colorblind"));
    // Values that are none of the seven colours give white, whatever the theme.
    for (int outside : {7, 8, -1, 1000}) EXPECT_EQ(Colors::GetShapeColor(static_cast<ShapeColors>(outside), "dusk"), Colors::WHITE);
}

TEST_F(MetadataTest, shape_colour_of_an_unknown_theme_uses_the_default_theme) {
    LogCapture log;
    // Three lookups of the same unknown theme must log only one message, since a colour may be
    // asked for again and again.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Colors::GetShapeColor(ShapeColors::Blue, "withdrawn"), Colors::GetShapeColor(ShapeColors::Blue, "default"));
    EXPECT_EQ(log.CountMentions("\"withdrawn\""), 1);
}

TEST_F(MetadataTest, shape_pictures_by_theme_and_letter) {
    for (const char* theme : {"default", "soft", "no-such-theme", "../escape"}) {
        SCOPED_TRACE(theme);
        // The node picture is shared by all themes, so the theme name plays no part in its path,
        // not even an unknown one or one with "..", and it has no outline.
        EXPECT_EQ(ResourceLoader::LoadShape(theme, Shapes::Node)->path, "Nodes/Node");
        EXPECT_FALSE(ResourceLoader::LoadShape(theme, Shapes::Node)->file.empty());
        EXPECT_EQ(ResourceLoader::LoadShapeOutline(theme, Shapes::Node), nullptr);
    }
    const platform::Picture b = ResourceLoader::LoadShape("default", Shapes::B);
    EXPECT_EQ(b->path, "Themes/default/B");
    EXPECT_FALSE(b->file.empty());
    EXPECT_EQ(ResourceLoader::LoadShape("soft", Shapes::G)->path, "Themes/soft/G");
    EXPECT_EQ(ResourceLoader::LoadShapeOutline("default", Shapes::B)->path, "Themes/default/B_outline");
}

TEST_F(MetadataTest, outline_falls_back_to_the_themes_shared_outline) {
    FixtureFolder();
    Write("Themes/default/A.svg", SVG);
    Write("Themes/default/A_outline.svg", SVG);
    // "B" has a picture but no outline of its own, so it must get the shared one, while "A" shows
    // that a letter's own outline comes first.
    Write("Themes/default/B.svg", SVG);
    Write("Themes/default/outline.svg", SVG);
    EXPECT_EQ(ResourceLoader::LoadShapeOutline("default", Shapes::A)->path, "Themes/default/A_outline");
    const platform::Picture shared = ResourceLoader::LoadShapeOutline("default", Shapes::B);
    EXPECT_EQ(shared->path, "Themes/default/outline");
    EXPECT_FALSE(shared->file.empty());
}

TEST_F(MetadataTest, keys_that_could_leave_their_folder_are_refused) {
    for (const char* key : {"..", "../default", "a/b", "a\\b", "/etc"}) {
        SCOPED_TRACE(key);
        LogCapture log;
        EXPECT_EQ(ResourceLoader::LoadShape(key, Shapes::C)->path, "Themes/default/C");
        EXPECT_EQ(ResourceLoader::LoadShapeOutline(key, Shapes::C)->path, "Themes/default/C_outline");
        EXPECT_EQ(ResourceLoader::LoadBackground(key, false)->path, "Backgrounds/default");
        EXPECT_EQ(ResourceLoader::LoadLevelPack(key), std::nullopt);
        EXPECT_EQ(ResourceLoader::LoadMetadata(key), std::nullopt);
        // Five calls were made with the bad key and each must be refused in the log, including
        // those that still return a default picture.
        EXPECT_GE(log.CountMentions("Refused"), 5);
    }
    // A plain key still works, so the refusals above come from the form of the key.
    EXPECT_TRUE(ResourceLoader::LoadMetadata("LevelPacks").has_value());
}

TEST_F(MetadataTest, background_is_the_themes_own_unless_colour_blind_or_without) {
    struct Case {
        const char* theme;
        bool colorblind;
        const char* key;
    };
    // "neon" and "dusk" have backgrounds of their own, "pastel" does not, and "gone" is no theme
    // at all. Colour-blind mode gives the default even to "neon".
    const Case cases[] = {{"neon", false, "neon"},      {"neon", true, "default"},   {"dusk", false, "dusk"},
                          {"pastel", false, "default"}, {"default", false, "default"}, {"default", true, "default"},
                          {"gone", false, "default"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.theme) + (c.colorblind ? " colour-blind" : ""));
        const platform::Picture background = ResourceLoader::LoadBackground(c.theme, c.colorblind);
        EXPECT_EQ(background->path, std::string("Backgrounds/") + c.key);
        EXPECT_FALSE(background->file.empty());
        EXPECT_EQ(ResourceLoader::LoadBackgroundPreview(c.theme, c.colorblind)->path,
                  std::string("Backgrounds/") + c.key + "_Preview");
        // The one-argument forms read the live setting.
        ResourceLoader::ColorblindSource([&] { return c.colorblind; });
        EXPECT_EQ(ResourceLoader::LoadBackground(c.theme)->path, background->path);
        EXPECT_EQ(ResourceLoader::LoadBackgroundPreview(c.theme)->path, std::string("Backgrounds/") + c.key + "_Preview");
    }
    // The last lambda refers to a loop variable that no longer exists, so it must be removed
    // before the next one-argument call. With no source set, colour-blind mode counts as off and
    // "neon" gets its own background.
    ResourceLoader::ColorblindSource(nullptr);
    EXPECT_EQ(ResourceLoader::LoadBackground("neon")->path, "Backgrounds/neon");
}

TEST_F(MetadataTest, text_resources_by_key) {
    FixtureFolder();
    Write("Levels/p1.txt", "RA GB\n");
    Write("Metadata/Extra.json", "[]");
    // The text comes back exactly as written, line end included.
    EXPECT_EQ(ResourceLoader::LoadLevelPack("p1"), "RA GB\n");
    EXPECT_EQ(ResourceLoader::LoadMetadata("Extra"), "[]");
    EXPECT_EQ(ResourceLoader::LoadLevelPack("p2"), std::nullopt);
    // An empty key gives nothing, just like a key with no file.
    EXPECT_EQ(ResourceLoader::LoadLevelPack(""), std::nullopt);
}

TEST(GameEnumsTest, names_round_trip) {
    for (Scenes s : {Scenes::Main, Scenes::Level, Scenes::Tutorial}) EXPECT_EQ(SceneFromName(ToString(s)), s);
    for (GameModes m : {GameModes::Arcade, GameModes::Casual, GameModes::TimeTrial, GameModes::Tutorial, GameModes::Zen})
        EXPECT_EQ(GameModeFromName(ToString(m)), m);
    for (SortingLayers l : {SortingLayers::Default, SortingLayers::Cells, SortingLayers::Lines, SortingLayers::SelectedCells})
        EXPECT_EQ(SortingLayerFromName(ToString(l)), l);
    // Names are matched with their exact case.
    EXPECT_EQ(SceneFromName("main"), std::nullopt);
    EXPECT_STREQ(ToString(Scenes::Level), "Level");
    EXPECT_STREQ(ToString(SortingLayers::SelectedCells), "SelectedCells");
    EXPECT_STREQ(ToString(GameStates::NOT_PLAYING), "NOT_PLAYING");
    EXPECT_STREQ(ToString(Shapes::Node), "Node");
    // A value outside the enum gives an empty string and not null, so the result can be used as
    // text without a check.
    EXPECT_STREQ(ToString(static_cast<Shapes>(9)), "");
}

}  // namespace
