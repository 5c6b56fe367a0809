// Every shipped level file, as the build stages it: it parses, every puzzle has a solution, and
// every pack holds the puzzles the catalogue and the Arcade progression ask of it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/puzzle/Level.h"
#include "core/LevelService.h"
#include "core/puzzle/PuzzleSolver.h"
#include "platform/AppServices.h"
#include "platform/Resources.h"

namespace {

const std::string RESOURCES = HUESHAPE_TEST_RESOURCES;
// A code is one of these letters followed by one of SHAPE_LETTERS, so "RA" is valid and "AR" is
// not.
const std::string COLOR_LETTERS = "ROYGBIV";
const std::string SHAPE_LETTERS = "ABCDEFG";
const int ARCADE_MIN_PUZZLES = 200;

// The Casual packs in play order, with the level counts used when the catalogue is absent.
const std::vector<std::pair<std::string, int>> CASUAL_PACKS = {
    {"dlp01", 20},  {"blp_01", 30}, {"blp_02", 30}, {"blp_03", 30}, {"blp_04", 32},
    {"blp_05", 32}, {"blp_06", 34}, {"blp_07", 34}, {"blp_08", 36}, {"blp_09", 40},
};

// True for regular files only: a directory of that name, or a path that stat cannot reach, gives
// false.
bool FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Binary mode keeps the bytes as stored, line endings included. A file that cannot be opened reads
// as an empty string, so callers check FileExists first.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Pack key -> required levels: the catalogue's numbers where it exists.
std::map<std::string, int> RequiredCasualLevels() {
    std::map<std::string, int> required(CASUAL_PACKS.begin(), CASUAL_PACKS.end());
    const std::string catalogue = RESOURCES + "/Metadata/LevelPacks.json";
    if (!FileExists(catalogue)) return required;
    // The catalogue replaces the built-in counts outright, so a pack it does not list is not
    // required. A missing "Key" or "NoOfLevels" throws from at().
    required.clear();
    for (const auto& pack : nlohmann::json::parse(ReadFile(catalogue))) required[pack.at("Key").get<std::string>()] = pack.at("NoOfLevels").get<int>();
    return required;
}

// The sizes Arcade steps through, by its own rule: a square grid gains a column; a wide grid
// (fewer rows than columns) becomes its transpose; a tall grid becomes square.
std::vector<std::pair<int, int>> ArcadeSizes() {
    // Walks 3x3, 3x4, 4x3, 4x4, 4x5 and so on up to 8x8, rows first.
    std::vector<std::pair<int, int>> sizes{{3, 3}};
    int rows = 3, cols = 3;
    while (rows != 8 || cols != 8) {
        const int oldRows = rows, oldCols = cols;
        if (rows == cols) {
            ++cols;
        } else {
            // A wide grid is always one column wider than it is tall, so oldRows + 1 equals
            // oldCols and the pair swaps: 3x4 becomes 4x3. A tall grid keeps its rows and only
            // gains a column: 4x3 becomes 4x4.
            cols = oldRows;
            if (oldRows < oldCols) rows = oldRows + 1;
        }
        sizes.emplace_back(rows, cols);
    }
    return sizes;
}

// What CheckFile learns from one file. The tests compare these totals with what each pack needs,
// while faults in single puzzles are reported inside CheckFile.
struct PackSummary {
    int puzzles = 0;
    int maxCells = 0;
    // Starts at the largest value so that the first puzzle's count always replaces it in std::min.
    std::uint64_t fewestSolutions = ~std::uint64_t{0};
    double meanDifficulty = 0;
    bool cellsRise = true;
    std::set<std::pair<int, int>> sizes;
};

// Checks every puzzle of one file and sums it up; failures name the file and line.
PackSummary CheckFile(const std::string& key, std::set<char>& colors, std::set<char>& shapes) {
    const std::string path = RESOURCES + "/Levels/" + key + ".txt";
    PackSummary summary;
    EXPECT_TRUE(FileExists(path)) << path;
    // EXPECT_TRUE does not stop the function, and gtest's ASSERT macros need a void return, so the
    // missing file is tested again. The summary then reports 0 puzzles.
    if (!FileExists(path)) return summary;
    int previousCells = 0;
    for (const PuzzleLine& line : LevelService::PuzzleLines(ReadFile(path))) {
        const std::string where = key + ".txt:" + std::to_string(line.lineNumber);
        std::string error;
        const auto rows = LevelService::ParseLine(line.text, error);
        if (!rows) {
            ADD_FAILURE() << where << ": " << error;
            // A line that fails to parse is not counted, so it also lowers the pack's puzzle
            // total.
            continue;
        }
        EXPECT_EQ(line.text.back(), '|') << where << ": the line should end with \"|\"";
        const models::Level level(*rows);
        // The line must hold one bar more than the grid has cells: 10 bars for a 3x3 grid. Codes
        // that the parsed grid did not take up make the count too high.
        const std::size_t codes = static_cast<std::size_t>(std::count(line.text.begin(), line.text.end(), '|')) - 1;
        EXPECT_EQ(codes, static_cast<std::size_t>(level.Rows() * level.Cols())) << where << ": leftover codes";
        for (const auto& row : level.Grid())
            for (const std::string& code : row) {
                // The size test comes first, so the indexing is never reached for a code of the
                // wrong length.
                const bool valid = code.size() == 2 && COLOR_LETTERS.find(code[0]) != std::string::npos &&
                                   SHAPE_LETTERS.find(code[1]) != std::string::npos;
                EXPECT_TRUE(valid) << where << ": bad code \"" << code << "\"";
                if (!valid) continue;
                colors.insert(code[0]);
                shapes.insert(code[1]);
            }
        const std::vector<int> solution = PuzzleSolver::FindPath(level);
        EXPECT_EQ(solution.size(), static_cast<std::size_t>(level.Rows())) << where << ": no solution";
        // The solution holds one column per row, so this gives the code the path visits in row r.
        // The loop below checks each step with CanFollow instead of relying on the solver's
        // result, and does not run when no path was found.
        const auto at = [&](std::size_t r) { return level[r][static_cast<std::size_t>(solution[r])]; };
        for (std::size_t r = 1; r < solution.size(); ++r)
            EXPECT_TRUE(PuzzleSolver::CanFollow(at(r - 1), at(r))) << where;
        const PuzzleStats stats = PuzzleSolver::Analyse(level);
        const int cells = level.Rows() * level.Cols();
        // Equal sizes are allowed, but a single drop, such as 16 cells followed by 12, leaves the
        // flag false for the rest of the file.
        summary.cellsRise = summary.cellsRise && cells >= previousCells;
        previousCells = cells;
        summary.sizes.emplace(level.Rows(), level.Cols());
        summary.maxCells = std::max(summary.maxCells, cells);
        summary.fewestSolutions = std::min(summary.fewestSolutions, stats.solutions);
        summary.meanDifficulty += stats.difficulty;
        ++summary.puzzles;
    }
    // Until here meanDifficulty holds the sum. The guard leaves it at 0 for an empty file, where
    // the division would give NaN.
    if (summary.puzzles > 0) summary.meanDifficulty /= summary.puzzles;
    return summary;
}

class ShippedLevelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old root and log sink are kept before being replaced, and TearDown puts them back so
        // that later tests in the same process do not inherit them.
        previousRoot = platform::Resources::Root();
        platform::Resources::Root(RESOURCES);
        previousSink = platform::SetLogSink([](const std::string&) {});
    }
    void TearDown() override {
        platform::SetLogSink(previousSink);
        platform::Resources::Root(previousRoot);
    }
    std::string previousRoot;
    platform::LogSink previousSink;
    // These gather letters across all the files one test checks. gtest builds a new fixture for
    // each test, so they start empty.
    std::set<char> colors, shapes;
};

TEST_F(ShippedLevelsTest, casual_packs_hold_their_levels_and_every_one_is_solvable) {
    for (const auto& [key, required] : RequiredCasualLevels()) {
        const PackSummary summary = CheckFile(key, colors, shapes);
        EXPECT_GE(summary.puzzles, required) << key;
        EXPECT_TRUE(summary.cellsRise) << key << ": grids should grow through the pack";
        // The game itself loads the last level the catalogue promises.
        LevelService service;
        // Level numbers start at 0 here: a pack of 30 is asked for level 29.
        EXPECT_TRUE(service.LoadLevel(key, required - 1)) << key << ": " << service.LastError();
    }
    // CheckFile inserts valid letters only, so matching sizes mean every letter appears somewhere
    // in the packs.
    EXPECT_EQ(colors.size(), COLOR_LETTERS.size());
    EXPECT_EQ(shapes.size(), SHAPE_LETTERS.size());
}

TEST_F(ShippedLevelsTest, casual_packs_climb_in_difficulty_and_the_first_is_gentle) {
    // Below zero, so a first pack with a mean of 0 would still pass the strict comparison.
    double previous = -1;
    int previousMaxCells = 0;
    // Play order matters here, so this walks the vector: the map from RequiredCasualLevels is
    // sorted by key and would put "blp_01" before "dlp01". Difficulty must rise strictly, while
    // the largest grid may stay the same size.
    for (const auto& [key, count] : CASUAL_PACKS) {
        const PackSummary summary = CheckFile(key, colors, shapes);
        EXPECT_GT(summary.meanDifficulty, previous) << key;
        EXPECT_GE(summary.maxCells, previousMaxCells) << key;
        previous = summary.meanDifficulty;
        previousMaxCells = summary.maxCells;
    }
    // A first game forgives a wrong turn: small grids, never a single way through.
    const PackSummary first = CheckFile("dlp01", colors, shapes);
    EXPECT_LE(first.maxCells, 16);
    EXPECT_GE(first.fewestSolutions, 2u);
}

TEST_F(ShippedLevelsTest, every_arcade_size_has_enough_puzzles_of_that_size) {
    const auto sizes = ArcadeSizes();
    // 3x3, then three steps for each of the five side lengths from 4 to 8.
    EXPECT_EQ(sizes.size(), 16u);
    for (const auto& [rows, cols] : sizes) {
        const std::string key = LevelService::ArcadeKey(rows, cols);
        const PackSummary summary = CheckFile(key, colors, shapes);
        EXPECT_GE(summary.puzzles, ARCADE_MIN_PUZZLES) << key;
        // Comparing whole sets fails on a stray puzzle of another size as well as on a file with
        // none.
        EXPECT_EQ(summary.sizes, (std::set<std::pair<int, int>>{{rows, cols}})) << key;
        LevelService service;
        // A fixed seed makes the draws repeatable, and each size gets its own: 34 for 3x4, 43 for
        // 4x3.
        platform::Random::Seed(static_cast<std::uint64_t>(rows * 10 + cols));
        for (int i = 0; i < 20; ++i) {
            const auto level = service.LoadLevel(rows, cols, -1);
            // ASSERT, because the next lines dereference level. A failure ends the whole test,
            // including the sizes still to come.
            ASSERT_TRUE(level) << key << ": " << service.LastError();
            EXPECT_EQ(level->Rows(), rows) << key;
            EXPECT_EQ(level->Cols(), cols) << key;
        }
    }
}

}  // namespace
