#include <gtest/gtest.h>

#include <string>

#include "core/puzzle/Level.h"
#include "core/puzzle/LevelParser.h"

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

TEST(LevelParserTest, to_list_parses_rows_bottom_first) {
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
    for (const ParseCase& c : cases) EXPECT_EQ(LevelParser::ToList(c.line), c.rows) << c.line;
}

struct BadLine {
    const char* line;
    const char* reason;  // part of the error message
};

TEST(LevelParserTest, lines_without_a_complete_row_give_nothing_and_say_why) {
    const BadLine cases[] = {
        {"x|RA|", "not a whole number"},   {"|RA|", "not a whole number"},
        {"2.5|RA|RB|RC|", "not a whole number"}, {"99999999999|RA|", "not a whole number"},
        {"0|RA|", "not positive"},         {"-1|RA|RB|", "not positive"},
        {"4|RA|RB|", "no complete row"},   {"3|RA|GB|YC", "no complete row"},
        {"3", "no \"|\""},                 {"", "no \"|\""},
    };
    for (const BadLine& c : cases) {
        std::string error;
        EXPECT_FALSE(LevelParser::ParseLine(c.line, error).has_value()) << c.line;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << " gave: " << error;
        EXPECT_TRUE(LevelParser::ToList(c.line).empty()) << c.line;
    }
}

// "C|" and then codes for R rows of C columns.
std::string Puzzle(int rows, int cols, const std::string& code = "RA") {
    std::string line = std::to_string(cols) + "|";
    for (int i = 0; i < rows * cols; ++i) line += code + "|";
    return line;
}

// Puzzles beyond the limits are refused before a grid is built, whatever the line holds after.
TEST(LevelParserTest, puzzles_beyond_the_size_limits_are_refused_with_the_reason) {
    const int R = LevelParser::MAX_ROWS, C = LevelParser::MAX_COLUMNS;
    std::string error;
    ASSERT_TRUE(LevelParser::ParseLine(Puzzle(R, C), error)) << error;
    EXPECT_EQ(LevelParser::ParseLine(Puzzle(R, C), error)->size(), static_cast<std::size_t>(R));
    // A part row after the largest puzzle is ignored as ever; it is not a row too many.
    EXPECT_TRUE(LevelParser::ParseLine(Puzzle(R, C) + "RA|", error)) << error;
    const std::string longCode(LevelParser::MAX_LINE_BYTES, 'R');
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
        EXPECT_FALSE(LevelParser::ParseLine(c.line, error).has_value());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(LevelParserTest, puzzle_lines_skip_blank_lines_and_keep_file_line_numbers) {
    const auto lines = LevelParser::PuzzleLines("\n  \t\n1|RA|\r\n\r\n2|RA|RB|\n   \n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].lineNumber, 3);
    EXPECT_EQ(lines[0].text, "1|RA|\r");  // kept untrimmed
    EXPECT_EQ(lines[1].lineNumber, 5);
    EXPECT_TRUE(LevelParser::PuzzleLines("").empty());
}

TEST(LevelParserTest, pack_keys_that_could_leave_the_folder_are_refused) {
    for (const char* key : {"..", "a/../b", "sub/pack", "..\\pack", "a\\b", ""}) EXPECT_FALSE(LevelParser::IsSafeKey(key)) << key;
    for (const char* key : {"dlp01", "blp_09", "8x8"}) EXPECT_TRUE(LevelParser::IsSafeKey(key)) << key;
    EXPECT_EQ(LevelParser::ArcadeKey(3, 4), "3x4");
}

}  // namespace
