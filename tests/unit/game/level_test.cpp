/*
 * Loads puzzles from pack files through LevelService and checks the grid that comes back, or the
 * error and log lines when nothing does. Each test writes its packs into a temporary resources
 * folder, then asks for a puzzle by pack name and a number counted from 0, with -1 for a random
 * pick. A puzzle is one line of text, a column count and then the codes, and the number of rows
 * follows from how many codes there are. The resources root and log sink outlive a single test, so
 * the fixture swaps them in and puts the old ones back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/puzzle/Level.h"
#include "core/LevelService.h"
#include "platform/AppServices.h"
#include "platform/Resources.h"

using models::Level;
using Codes = Level::Codes;

namespace {

// "C|" and then codes for R rows of C columns.
std::string Puzzle(int rows, int cols, const std::string& code = "RA") {
    // Only the column count is written: Puzzle(1, 2) gives "2|RA|RA|", with no line end.
    std::string line = std::to_string(cols) + "|";
    for (int i = 0; i < rows * cols; ++i) line += code + "|";
    return line;
}

// Loads from a private resources folder, capturing the log.
class LevelLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the folder's final name over the X's, so it needs a buffer it may change.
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
        // Binary mode keeps line ends exactly as given, which the CRLF test needs. The temporary
        // stream closes at the end of the statement, so the file is complete before anything loads
        // it.
        std::ofstream(root + "/Levels/" + key + ".txt", std::ios::binary) << text;
    }
    // Looks for the part within any one line; several parts of a case may come from different
    // lines.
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
    // Two codes each time: one column makes them two rows, two columns make them a single row.
    EXPECT_EQ(first->Grid(), (Codes{{"RA"}, {"GB"}}));
    EXPECT_EQ(second->Grid(), (Codes{{"YC", "BD"}}));
    EXPECT_EQ(second->Rows(), 1);
    EXPECT_EQ(second->Cols(), 2);
    EXPECT_FALSE(service.LoadLevel("pack", 2));
}

TEST_F(LevelLoadTest, crlf_files_load_the_same_puzzles_as_lf_files) {
    const std::string lf = "3|RA|GB|YC|BA|RD|VG|\n\n2|OE|IF|\n";
    std::string crlf;
    // The empty line becomes a lone "\r\n" and must still count as blank, or level 1 would be
    // missed.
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
    // Picking among lines instead of puzzles would sometimes hit a blank one.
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
    // With three puzzles, 100 draws are practically certain to meet each, and the fixed seed makes
    // every run the same.
    for (int i = 0; i < 100; ++i) {
        const auto level = service.LoadLevel("three", -1);
        ASSERT_TRUE(level);
        seen.insert((*level)[0][0]);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"RA", "GB", "YC"}));
}

TEST_F(LevelLoadTest, the_arcade_overload_reads_the_pack_named_by_size) {
    Put("3x2", "2|RA|RB|GA|GB|YA|YB|\n");
    // Rows come first in the pack's name; swapped, the service would look for "2x3", which this
    // test never writes.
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
        // Otherwise a part logged by an earlier case could satisfy this one.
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
    // The numbers are written out, so a change to MAX_ROWS needs a change here.
    EXPECT_EQ(service.LastError(), "Level pack \"tall\": line 2 (level 1): 65 rows are more than the 64 a puzzle may have");
    EXPECT_TRUE(Logged(service.LastError()));
}

TEST_F(LevelLoadTest, a_good_load_clears_the_last_error) {
    Put("good", "1|RA|\n");
    // Fails first, so that there is an error to clear.
    EXPECT_FALSE(service.LoadLevel("absent", 0));
    EXPECT_FALSE(service.LastError().empty());
    EXPECT_TRUE(service.LoadLevel("good", 0));
    EXPECT_TRUE(service.LastError().empty());
}

}  // namespace
