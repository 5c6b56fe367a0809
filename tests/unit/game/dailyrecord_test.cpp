// The record of daily challenges: finished days, streaks, ranks and the row of recent marks.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "data/DailyRecord.h"

using models::DailyMark;
using models::DailyProgress;
using models::DailyResult;

namespace {

constexpr std::int64_t TODAY = 20811;  // 2026-12-24

DailyResult Finished(std::int64_t day, std::int64_t timeMs = 60000, int hints = 0) { return {day, timeMs, 0, hints}; }

// Days finished in the order given, as the game records them.
std::vector<DailyResult> Played(const std::vector<std::int64_t>& days) {
    std::vector<DailyResult> results;
    for (std::int64_t day : days) RecordFinishedDay(results, Finished(day));
    return results;
}

struct StreakCase {
    const char* what;
    std::vector<std::int64_t> days;  // in the order they were finished
    std::int64_t today;
    int current;
    int longest;
};

TEST(DailyRecordTest, streaks_count_consecutive_finished_days) {
    const StreakCase cases[] = {
        {"nothing played", {}, TODAY, 0, 0},
        {"today only", {TODAY}, TODAY, 1, 1},
        {"three days up to today", {TODAY - 2, TODAY - 1, TODAY}, TODAY, 3, 3},
        {"today not finished yet: the run to yesterday stands", {TODAY - 2, TODAY - 1}, TODAY, 2, 2},
        {"yesterday missed", {TODAY - 3, TODAY - 2}, TODAY, 0, 2},
        {"a missed day splits the run", {TODAY - 4, TODAY - 3, TODAY - 2, TODAY}, TODAY, 1, 3},
        {"finished out of order", {TODAY, TODAY - 2, TODAY - 1}, TODAY, 3, 3},
        {"the same day twice counts once", {TODAY - 1, TODAY, TODAY}, TODAY, 2, 2},
        // The clock was set forward, days were finished, and it was set back: those days are not
        // days before today and count for nothing now.
        {"a clock moved back ignores days after today", {TODAY - 1, TODAY + 1, TODAY + 2}, TODAY, 1, 2},
        {"days after today do not lengthen the run to today", {TODAY - 1, TODAY, TODAY + 1}, TODAY, 2, 3},
        {"only days after today", {TODAY + 1}, TODAY, 0, 1},
        // Started on the 23rd, finished after midnight: recorded under the 23rd, and the 24th is
        // still open, so the streak runs to yesterday.
        {"a day finished across midnight counts for the day it started", {TODAY - 2, TODAY - 1}, TODAY, 2, 2},
        {"a long run long ago", {TODAY - 40, TODAY - 39, TODAY - 38, TODAY - 37, TODAY}, TODAY, 1, 4},
        {"before the epoch", {-2, -1, 0}, 0, 3, 3},
    };
    for (const StreakCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<DailyResult> results = Played(c.days);
        EXPECT_EQ(CurrentStreak(results, c.today), c.current);
        EXPECT_EQ(LongestStreak(results), c.longest);
    }
}

TEST(DailyRecordTest, a_day_is_recorded_once_in_order_and_keeps_its_first_result) {
    std::vector<DailyResult> results;
    EXPECT_TRUE(RecordFinishedDay(results, Finished(TODAY, 90000)));
    EXPECT_TRUE(RecordFinishedDay(results, Finished(TODAY - 5, 30000)));
    EXPECT_TRUE(RecordFinishedDay(results, Finished(TODAY - 2, 45000)));
    // Played again (practice or a second device): the first result stays.
    EXPECT_FALSE(RecordFinishedDay(results, Finished(TODAY, 10000, 3)));
    const std::vector<DailyResult> expected = {Finished(TODAY - 5, 30000), Finished(TODAY - 2, 45000),
                                               Finished(TODAY, 90000)};
    EXPECT_EQ(results, expected);
}

// The mode keeps the day it started in the progress and records that day: a result recorded when
// the clock has passed midnight still belongs to the start day.
TEST(DailyRecordTest, a_day_finished_across_midnight_is_recorded_under_the_day_it_started) {
    const DailyProgress progress{TODAY - 1, 4, 250000, 2, 1};
    std::vector<DailyResult> results = Played({TODAY - 2});
    ASSERT_TRUE(RecordFinishedDay(results, {progress.day, progress.timeMs, progress.cutBacks, progress.hints}));
    EXPECT_EQ(CurrentStreak(results, TODAY), 2);
    EXPECT_EQ(LastDays(results, TODAY, 3),
              (std::vector<DailyMark>{DailyMark::DoneWithoutHints, DailyMark::Done, DailyMark::Pending}));
}

TEST(DailyRecordTest, rank_is_one_for_the_fastest_day_and_ties_share_the_better_rank) {
    const std::vector<DailyResult> results = {Finished(1, 50000), Finished(2, 40000), Finished(3, 50000),
                                              Finished(4, 70000), Finished(5, 40000)};
    const struct {
        std::int64_t day;
        int rank;
    } cases[] = {{2, 1}, {5, 1}, {1, 3}, {3, 3}, {4, 5}, {6, 0}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(RankOfDay(results, c.day), c.rank) << "day " << c.day;
    EXPECT_EQ(models::RankOfDay({}, 1), 0);
}

TEST(DailyRecordTest, last_days_mark_each_day_oldest_first_ending_today) {
    std::vector<DailyResult> results;
    RecordFinishedDay(results, Finished(TODAY - 13, 1000, 0));
    RecordFinishedDay(results, Finished(TODAY - 2, 1000, 2));
    RecordFinishedDay(results, Finished(TODAY - 1, 1000, 0));
    RecordFinishedDay(results, Finished(TODAY - 14, 1000, 0));  // one day too old to show
    RecordFinishedDay(results, Finished(TODAY + 1, 1000, 0));   // after today: a clock moved back
    std::vector<DailyMark> expected(14, DailyMark::Missed);
    expected[0] = DailyMark::DoneWithoutHints;
    expected[11] = DailyMark::Done;
    expected[12] = DailyMark::DoneWithoutHints;
    expected[13] = DailyMark::Pending;
    EXPECT_EQ(LastDays(results, TODAY), expected);

    RecordFinishedDay(results, Finished(TODAY, 1000, 1));
    EXPECT_EQ(LastDays(results, TODAY, 2), (std::vector<DailyMark>{DailyMark::DoneWithoutHints, DailyMark::Done}));
    EXPECT_TRUE(LastDays(results, TODAY, 0).empty());
}

TEST(DailyRecordTest, mending_drops_impossible_and_repeated_days_and_sorts_the_rest) {
    std::vector<DailyResult> results = {
        Finished(TODAY, 5000),
        Finished(TODAY - 3, 7000),
        Finished(TODAY, 9000),                // a repeat: the first stays
        {-1, 1000, 0, 0},                     // before the first day
        {2932897, 1000, 0, 0},                // after 9999-12-31
        {TODAY - 1, -5, 0, 0},                // negative time
        {TODAY - 2, 1000, -1, 0},             // negative cut-backs
        {TODAY - 4, 1000, 0, -1},             // negative hints
        {TODAY - 5, 1000LL * 3600 * 1000, 0, 0},  // a thousand hours
        {TODAY - 6, 1000, 2000000000, 0},
        Finished(0, 1),
    };
    EXPECT_EQ(MendDailyResults(results), 8);
    EXPECT_EQ(results, (std::vector<DailyResult>{Finished(0, 1), Finished(TODAY - 3, 7000), Finished(TODAY, 5000)}));
    EXPECT_EQ(MendDailyResults(results), 0);
}

TEST(DailyRecordTest, a_day_in_progress_is_plausible_only_within_the_five_puzzles) {
    const struct {
        DailyProgress progress;
        bool plausible;
    } cases[] = {
        {{TODAY, 0, 0, 0, 0}, true},
        {{TODAY, 4, 300000, 3, 2}, true},
        {{TODAY, 5, 0, 0, 0}, false},
        {{TODAY, -1, 0, 0, 0}, false},
        {{-1, 0, 0, 0, 0}, false},
        {{TODAY, 1, -1, 0, 0}, false},
        {{TODAY, 1, 0, -1, 0}, false},
        {{TODAY, 1, 0, 0, -1}, false},
        {{TODAY, 1, 1000LL * 3600 * 1000, 0, 0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPlausible(c.progress), c.plausible)
            << c.progress.day << " #" << c.progress.puzzleIndex << " " << c.progress.timeMs;
}

}  // namespace
