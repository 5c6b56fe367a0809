// The daily challenge's five puzzles: pinned for fixed days, so that a change in the generator, its
// random numbers or the seeds cannot pass unnoticed, and checked over many days for their shape.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/puzzle/CivilDate.h"
#include "core/puzzle/DailyPuzzles.h"
#include "core/puzzle/Level.h"
#include "core/puzzle/LevelParser.h"
#include "core/puzzle/PuzzleSolver.h"

namespace {

std::vector<std::string> Lines(const std::vector<GeneratedPuzzle>& puzzles) {
    std::vector<std::string> lines;
    for (const GeneratedPuzzle& puzzle : puzzles) lines.push_back(puzzle.line);
    return lines;
}

std::int64_t Day(const char* date) {
    const std::optional<CivilDate> parsed = ParseDate(date);
    EXPECT_TRUE(parsed) << date;
    return parsed ? DayNumber(*parsed) : 0;
}

// The line, parsed as the modes parse it, is a solvable grid of that size whose rating is the one
// reported.
void ExpectPlayable(const GeneratedPuzzle& puzzle, int size) {
    std::string error;
    const std::optional<models::Level::Codes> codes = LevelParser::ParseLine(puzzle.line, error);
    ASSERT_TRUE(codes) << puzzle.line << ": " << error;
    const models::Level level(*codes);
    EXPECT_EQ(level.Rows(), size) << puzzle.line;
    EXPECT_EQ(level.Cols(), size) << puzzle.line;
    EXPECT_TRUE(PuzzleSolver::IsSolvable(level)) << puzzle.line;
    EXPECT_EQ(PuzzleSolver::Analyse(level).difficulty, puzzle.stats.difficulty) << puzzle.line;
}

struct PinnedDay {
    const char* date;
    std::vector<std::string> lines;
};

// Written down once from the generator's output. The browser build must give the same lines.
const PinnedDay PINNED[] = {
    {"2026-12-24",
     {"4|BD|BE|BG|YG|OB|OB|YG|OG|RD|OG|YA|GD|RB|OA|RC|IC|",
      "5|OA|BD|IF|GA|YB|RC|RG|OA|VA|ID|IC|YD|RE|BC|GF|OA|IE|RF|OD|OA|VF|GE|YD|GA|IA|",
      "6|IG|VC|VA|VE|BC|YA|VA|YB|GD|YD|GF|IA|RE|OA|YG|YB|RD|OB|GB|YC|OA|OB|GE|IG|YA|BC|YB|GC|VD|GB|IC|OE|ID|OD|BG|OF|",
      "7|IC|VA|IE|YB|RF|ID|OG|OA|OE|GF|RF|VA|BD|YD|IC|IG|OE|BD|OD|BD|VA|IB|IB|OG|OC|VB|YC|YA|YB|OB|BF|IB|OB|RF|VE|GG|RA|RF|ID|RC|BE|OF|RA|YC|GE|BC|GB|IA|VB|",
      "8|YF|IF|BD|IC|RD|RC|VB|GB|OG|YF|YB|VA|OF|RG|OF|RD|GB|GF|GC|BC|IE|VC|IE|IA|GG|YE|RB|IA|BD|IC|GG|OB|BD|BF|RC|BE|IC|IE|RC|BE|BE|OD|IB|IA|BA|GD|YG|YG|BG|RE|GD|GB|BE|GC|VC|BF|YD|YA|VA|VD|OD|RC|OD|OA|"}},
    {"2027-01-01",
     {"4|GB|IB|GE|OG|GC|VC|RG|GE|OA|GG|RC|RE|VD|BC|VG|BA|",
      "5|VB|IA|BE|VC|YE|VB|IF|YC|YC|VG|OC|IE|GA|OF|YC|VD|BC|YC|RC|BA|RA|VB|VE|BG|ID|",
      "6|VD|IC|GD|OA|RF|BF|GG|VB|BC|GD|YB|RB|YE|BF|GD|OG|OF|BC|BA|RC|IA|BA|BE|YE|RD|YA|VG|GD|OA|RG|OB|BC|YB|BC|IB|OE|",
      "7|OD|OB|YB|VG|YG|OF|YE|IA|RA|GC|IA|GC|BD|RE|BF|OB|IC|IG|RG|VE|VA|BF|ID|BA|OC|ID|OD|IA|GA|GB|OA|YC|RG|VF|OC|RE|BF|VC|RB|BG|RC|RE|YC|RA|YB|OE|YG|OA|BA|",
      "8|BA|BB|YB|BD|VG|BF|BC|ID|RD|OE|OD|RF|RE|IG|IA|YD|IG|VD|RG|GA|RA|GG|OF|RG|IG|IG|IA|OF|BB|IG|RB|VA|OF|YE|YG|VC|BE|IC|GE|ID|IE|RB|IG|GF|GB|IG|BA|RB|RC|YE|RD|BD|RA|VC|YA|RF|OB|ID|OC|OG|BD|RB|ID|BG|"}},
    {"2028-02-29",
     {"4|VG|RC|GB|YD|GA|YF|YD|VG|GB|VC|OF|VF|RB|GF|RD|OG|",
      "5|BB|GF|VC|OA|IB|GC|VC|BA|YC|IG|OD|YG|VB|VD|VB|OD|BD|VB|RF|RB|BB|OG|IB|YB|YC|",
      "6|GD|YB|BD|IB|GG|BF|OG|OF|OF|BF|RA|VA|IF|GG|GA|YG|YG|IA|VE|RB|OA|RC|RA|OF|RE|IE|YA|IB|VD|OF|RE|GB|OD|VB|RD|RA|",
      "7|RD|YA|BA|RC|GA|GF|YA|RC|YC|BF|BE|BG|IC|GG|IF|BD|BB|YA|VA|VA|ID|YA|RB|YE|GB|OB|VA|YD|YA|YB|VF|YE|YB|GG|BC|RF|RA|YA|VC|RB|RB|OE|IG|GD|BG|VC|VF|VG|BC|",
      "8|IF|IA|YG|RD|BC|IE|GF|GF|OE|YE|RD|OB|BA|VB|VG|YB|YE|GB|VE|VD|OG|BD|OG|BE|YB|RA|OD|OC|GC|YA|YC|OD|IC|IC|BB|GF|RA|VB|BG|VB|GB|BD|YD|GA|YA|YG|OG|RG|RG|IA|VC|BC|YA|OF|BC|RG|VF|RG|GE|VD|GD|GE|OE|VE|"}},
};

TEST(DailyPuzzlesTest, pinned_days_give_their_five_puzzles_and_each_is_solvable) {
    for (const PinnedDay& pinned : PINNED) {
        SCOPED_TRACE(pinned.date);
        const std::vector<GeneratedPuzzle> puzzles = DailyPuzzles(Day(pinned.date));
        EXPECT_EQ(Lines(puzzles), pinned.lines);
        ASSERT_EQ(puzzles.size(), 5u);
        for (std::size_t i = 0; i < puzzles.size(); ++i) ExpectPlayable(puzzles[i], 4 + static_cast<int>(i));
    }
}

// A season of days and the ends of the range of dates: always five, 4x4 up to 8x8, never easier
// than the puzzle before, every one solvable, no two alike, and the same on a second call.
TEST(DailyPuzzlesTest, every_day_gives_five_rising_solvable_puzzles_the_same_each_time) {
    std::vector<std::int64_t> days = {Day("1970-01-01"), Day("9999-12-31"), Day("2028-02-29")};
    for (std::int64_t day = Day("2027-01-01"); day < Day("2027-01-01") + 90; ++day) days.push_back(day);
    std::set<std::string> seen;
    for (std::int64_t day : days) {
        SCOPED_TRACE(FormatDate(DateOfDay(day)));
        const std::vector<GeneratedPuzzle> puzzles = DailyPuzzles(day);
        ASSERT_EQ(puzzles.size(), static_cast<std::size_t>(DAILY_PUZZLE_COUNT));
        for (std::size_t i = 0; i < puzzles.size(); ++i) {
            ExpectPlayable(puzzles[i], 4 + static_cast<int>(i));
            if (i > 0) {
                EXPECT_GE(puzzles[i].stats.difficulty, puzzles[i - 1].stats.difficulty) << i;
            }
            EXPECT_TRUE(seen.insert(puzzles[i].line).second) << "repeated: " << puzzles[i].line;
        }
        EXPECT_EQ(Lines(DailyPuzzles(day)), Lines(puzzles));
    }
}

// Each mixed-in value changes the seed, a day before the epoch as well.
TEST(DailyPuzzlesTest, the_seed_depends_on_the_day_the_place_and_the_attempt) {
    const std::int64_t day = Day("2026-12-24");
    const std::set<std::uint32_t> seeds = {DailySeed(day, 0, 0), DailySeed(day + 1, 0, 0), DailySeed(day - 1, 0, 0),
                                           DailySeed(day, 1, 0), DailySeed(day, 0, 1),      DailySeed(-day, 0, 0)};
    EXPECT_EQ(seeds.size(), 6u);
}

}  // namespace
