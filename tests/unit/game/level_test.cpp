#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/Level.h"
#include "core/LevelService.h"
#include "platform/AppServices.h"
#include "platform/Resources.h"

using models::Level;
using Codes = Level::Codes;

namespace {

TEST(LevelTest, constructor_takes_rows_and_first_row_length) {
    const Level level(Codes{{"RA", "GB", "YC"}, {"BA", "RD"}});
    EXPECT_EQ(level.Rows(), 2);
    EXPECT_EQ(level.Cols(), 3);
    EXPECT_EQ(level[1], (Level::RowCodes{"BA", "RD"}));
    EXPECT_EQ(Level(Codes{}).Cols(), 0);
}

TEST(LevelTest, setters_chain_and_leave_the_other_fields_alone) {
    Level level(Codes{{"RA", "GB"}});
    level.Rows(5).Cols(7).Grid(Codes{{"VG"}});
    EXPECT_EQ(level.Rows(), 5);
    EXPECT_EQ(level.Cols(), 7);
    EXPECT_EQ(level.Grid(), (Codes{{"VG"}}));
    level[0] = {"OE", "IF"};
    EXPECT_EQ(level.Grid(), (Codes{{"OE", "IF"}}));
}

struct ParseCase {
    const char* line;
    Codes rows;
};

TEST(LevelServiceTest, ToList_parses_rows_bottom_first) {
    const ParseCase cases[] = {
        {"3|RA|GB|YC|BA|RD|VG|", {{"RA", "GB", "YC"}, {"BA", "RD", "VG"}}},
        // Leftover codes after the last complete row are ignored.
        {"2|RA|RB|RC|", {{"RA", "RB"}}},
        // Without the final "|" the last code is lost and its row is incomplete.
        {"2|RA|RB|RC|GD", {{"RA", "RB"}}},
        {"2|RA|RB|RC|GD|", {{"RA", "RB"}, {"RC", "GD"}}},
        // The CR of a CR LF file sits after the last "|".
        {"3|RA|GB|YC|\r", {{"RA", "GB", "YC"}}},
        {" +2 \t|RA|RB|", {{"RA", "RB"}}},
        {"1|ra|XZ|", {{"ra"}, {"XZ"}}},
        // Codes are kept as written, even when they are not valid cells.
        {"2|R||", {{"R", ""}}},
    };
    for (const ParseCase& c : cases) EXPECT_EQ(LevelService::ToList(c.line), c.rows) << c.line;
}

struct BadLine {
    const char* line;
    const char* reason;  // part of the error message
};

TEST(LevelServiceTest, lines_without_a_complete_row_give_nothing_and_say_why) {
    const BadLine cases[] = {
        {"x|RA|", "not a whole number"},   {"|RA|", "not a whole number"},
        {"2.5|RA|RB|RC|", "not a whole number"}, {"99999999999|RA|", "not a whole number"},
        {"0|RA|", "not positive"},         {"-1|RA|RB|", "not positive"},
        {"4|RA|RB|", "no complete row"},   {"3|RA|GB|YC", "no complete row"},
        {"3", "no \"|\""},                 {"", "no \"|\""},
    };
    for (const BadLine& c : cases) {
        std::string error;
        EXPECT_FALSE(LevelService::ParseLine(c.line, error).has_value()) << c.line;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << " gave: " << error;
        EXPECT_TRUE(LevelService::ToList(c.line).empty()) << c.line;
    }
}

// "C|" and then codes for R rows of C columns.
std::string Puzzle(int rows, int cols, const std::string& code = "RA") {
    std::string line = std::to_string(cols) + "|";
    for (int i = 0; i < rows * cols; ++i) line += code + "|";
    return line;
}

// Puzzles beyond the limits are refused before a grid is built, whatever the line holds after.
TEST(LevelServiceTest, puzzles_beyond_the_size_limits_are_refused_with_the_reason) {
    const int R = LevelService::MAX_ROWS, C = LevelService::MAX_COLUMNS;
    std::string error;
    ASSERT_TRUE(LevelService::ParseLine(Puzzle(R, C), error)) << error;
    EXPECT_EQ(LevelService::ParseLine(Puzzle(R, C), error)->size(), static_cast<std::size_t>(R));
    // A part row after the largest puzzle is ignored as ever; it is not a row too many.
    EXPECT_TRUE(LevelService::ParseLine(Puzzle(R, C) + "RA|", error)) << error;
    const std::string longCode(LevelService::MAX_LINE_BYTES, 'R');
    struct Case {
        std::string line, reason;
    };
    const Case cases[] = {
        {Puzzle(R + 1, C), "65 rows are more than the 64 a puzzle may have"},
        {Puzzle(10000, 1), "10000 rows are more than the 64 a puzzle may have"},
        {Puzzle(1, C + 1), "the column count 33 is more than the 32 a puzzle may have"},
        {"2147483647|RA|", "the column count 2147483647 is more than the 32"},
        {"1|" + longCode + "|", "the line is 65539 bytes long; a puzzle line holds at most 65536"},
        {Puzzle(350000, 1), "the line is 1050002 bytes long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        error.clear();
        EXPECT_FALSE(LevelService::ParseLine(c.line, error).has_value());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(LevelServiceTest, PuzzleLines_skips_blank_lines_and_keeps_file_line_numbers) {
    const auto lines = LevelService::PuzzleLines("\n  \t\n1|RA|\r\n\r\n2|RA|RB|\n   \n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].lineNumber, 3);
    EXPECT_EQ(lines[0].text, "1|RA|\r");  // kept untrimmed
    EXPECT_EQ(lines[1].lineNumber, 5);
    EXPECT_TRUE(LevelService::PuzzleLines("").empty());
}

TEST(LevelServiceTest, pack_keys_that_could_leave_the_folder_are_refused) {
    for (const char* key : {"..", "a/../b", "sub/pack", "..\\pack", "a\\b", ""}) EXPECT_FALSE(LevelService::IsSafeKey(key)) << key;
    for (const char* key : {"dlp01", "blp_09", "8x8"}) EXPECT_TRUE(LevelService::IsSafeKey(key)) << key;
    EXPECT_EQ(LevelService::ArcadeKey(3, 4), "3x4");
}

// Loads from a private resources folder, capturing the log.
class LevelLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "/levels-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        ::mkdir((root + "/Levels").c_str(), 0755);
        previousRoot = platform::Resources::Root();
        platform::Resources::Root(root);
        previousSink = platform::SetLogSink([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        platform::SetLogSink(previousSink);
        platform::Resources::Root(previousRoot);
        std::system(("rm -rf '" + root + "'").c_str());
    }
    void Put(const std::string& key, const std::string& text) {
        std::ofstream(root + "/Levels/" + key + ".txt", std::ios::binary) << text;
    }
    bool Logged(const std::string& part) const {
        for (const auto& line : log)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    std::string root, previousRoot;
    platform::LogSink previousSink;
    std::vector<std::string> log;
    LevelService service;
};

TEST_F(LevelLoadTest, blank_lines_do_not_shift_the_numbering) {
    Put("pack", "\n\n \t \n1|RA|GB|\n\n2|YC|BD|\n");
    const auto first = service.LoadLevel("pack", 0);
    const auto second = service.LoadLevel("pack", 1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Grid(), (Codes{{"RA"}, {"GB"}}));
    EXPECT_EQ(second->Grid(), (Codes{{"YC", "BD"}}));
    EXPECT_EQ(second->Rows(), 1);
    EXPECT_EQ(second->Cols(), 2);
    EXPECT_FALSE(service.LoadLevel("pack", 2));
}

TEST_F(LevelLoadTest, crlf_files_load_the_same_puzzles_as_lf_files) {
    const std::string lf = "3|RA|GB|YC|BA|RD|VG|\n\n2|OE|IF|\n";
    std::string crlf;
    for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    Put("lf", lf);
    Put("crlf", crlf);
    for (int level = 0; level < 2; ++level) {
        const auto a = service.LoadLevel("lf", level);
        const auto b = service.LoadLevel("crlf", level);
        ASSERT_TRUE(a && b) << level;
        EXPECT_EQ(*a, *b) << level;
    }
    EXPECT_FALSE(service.LoadLevel("crlf", 2));
}

TEST_F(LevelLoadTest, random_pick_on_a_one_puzzle_file_returns_that_puzzle) {
    Put("one", "\n2|RA|RB|\n\n");
    platform::Random::Seed(11);
    for (int i = 0; i < 20; ++i) {
        const auto level = service.LoadLevel("one", -1);
        ASSERT_TRUE(level);
        EXPECT_EQ(level->Grid(), (Codes{{"RA", "RB"}}));
    }
}

TEST_F(LevelLoadTest, random_pick_reaches_every_puzzle) {
    Put("three", "1|RA|\n1|GB|\n1|YC|\n");
    platform::Random::Seed(5);
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const auto level = service.LoadLevel("three", -1);
        ASSERT_TRUE(level);
        seen.insert((*level)[0][0]);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"RA", "GB", "YC"}));
}

TEST_F(LevelLoadTest, the_arcade_overload_reads_the_pack_named_by_size) {
    Put("3x2", "2|RA|RB|GA|GB|YA|YB|\n");
    const auto level = service.LoadLevel(3, 2, -1);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->Rows(), 3);
    EXPECT_EQ(level->Cols(), 2);
    EXPECT_TRUE(Logged("Loading level: 3x2, levelNo: -1"));
}

struct LoadFailure {
    const char* name;
    const char* file;  // nullptr: no file at all
    int levelNo;
    std::vector<const char*> logged;
};

TEST_F(LevelLoadTest, failures_give_nothing_and_log_pack_line_and_fault) {
    const LoadFailure cases[] = {
        {"missing", nullptr, 0, {"\"missing\"", "missing"}},
        {"badcount", "1|RA|\nx|RA|RB|\n", 1, {"\"badcount\"", "line 2", "not a whole number"}},
        {"zerocols", "\n\n0|RA|\n", 0, {"line 3", "not positive"}},
        {"toofew", "5|RA|RB|\n", 0, {"line 1", "no complete row"}},
        {"range", "1|RA|\n1|GB|\n", 2, {"\"range\"", "level 2 is out of range", "2 puzzles"}},
        {"negative", "1|RA|\n", -2, {"level -2 is out of range"}},
        {"empty", "\n  \n\r\n", -1, {"\"empty\"", "no puzzles"}},
        {"../escape", nullptr, 0, {"refused"}},
        {"sub/pack", nullptr, 0, {"refused"}},
        {"back\\slash", nullptr, 0, {"refused"}},
    };
    for (const LoadFailure& c : cases) {
        log.clear();
        if (c.file) Put(c.name, c.file);
        EXPECT_FALSE(service.LoadLevel(c.name, c.levelNo)) << c.name;
        EXPECT_FALSE(service.LastError().empty()) << c.name;
        EXPECT_TRUE(Logged(std::string("Loading level: ") + c.name + ", levelNo: " + std::to_string(c.levelNo))) << c.name;
        for (const char* part : c.logged) EXPECT_TRUE(Logged(part)) << c.name << " should log " << part;
    }
}

TEST_F(LevelLoadTest, an_oversized_puzzle_is_refused_naming_pack_line_and_reason) {
    Put("tall", "1|RA|\n" + Puzzle(LevelService::MAX_ROWS + 1, 2) + "\n");
    EXPECT_TRUE(service.LoadLevel("tall", 0));
    EXPECT_FALSE(service.LoadLevel("tall", 1));
    EXPECT_EQ(service.LastError(), "Level pack \"tall\": line 2 (level 1): 65 rows are more than the 64 a puzzle may have");
    EXPECT_TRUE(Logged(service.LastError()));
}

TEST_F(LevelLoadTest, a_good_load_clears_the_last_error) {
    Put("good", "1|RA|\n");
    EXPECT_FALSE(service.LoadLevel("absent", 0));
    EXPECT_FALSE(service.LastError().empty());
    EXPECT_TRUE(service.LoadLevel("good", 0));
    EXPECT_TRUE(service.LastError().empty());
}

}  // namespace
