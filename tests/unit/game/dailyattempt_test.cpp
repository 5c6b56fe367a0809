// The daily challenge's figures: the clock that waits for the first press and runs only with play,
// the fixed time of a cut-back and a hint, the saved attempt that a new visit goes on with, and the
// rank line of the result card.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/puzzle/DailyPuzzles.h"
#include "levelscreen/DailyResultPopup.h"
#include "modes/DailyAttempt.h"

using daily::DailyAttempt;
using models::DailyProgress;
using models::DailyResult;

namespace {

TEST(DailyAttemptTest, clock_waits_for_the_first_press_then_counts_play_and_penalties) {
    DailyAttempt attempt;
    // Three seconds pass with no press, so none of them reach the total.
    attempt.Run(3.0);
    EXPECT_EQ(attempt.TimeMs(), 0) << "time before the first press is not counted";
    // The penalty goes in even while the clock waits: the total becomes HINT_MS, yet Started()
    // stays false, so play time still needs a press.
    attempt.Hint();
    EXPECT_EQ(attempt.TimeMs(), DailyAttempt::HINT_MS);
    EXPECT_FALSE(attempt.Started()) << "a hint is no press on the grid";
    // The calls chain on the same attempt. Run takes seconds and the total is in milliseconds, so
    // 1.5 adds 1500, and the -2.0 after it adds nothing.
    attempt.Press().Run(1.5).Run(-2.0);
    EXPECT_EQ(attempt.TimeMs(), DailyAttempt::HINT_MS + 1500) << "a negative step never winds the clock back";
    attempt.CutBack().CutBack();
    EXPECT_EQ(attempt.TimeMs(), DailyAttempt::HINT_MS + 1500 + 2 * DailyAttempt::CUT_BACK_MS);
    EXPECT_EQ(attempt.CutBacks(), 2);
    EXPECT_EQ(attempt.Hints(), 1);
    // Each call moves the puzzle index on by one, from 0 to 2, which is the second figure expected
    // in Progress below.
    attempt.PuzzleSolved().PuzzleSolved();
    EXPECT_EQ(attempt.Progress(20'000), (DailyProgress{20'000, 2, attempt.TimeMs(), 2, 1}));
    // The attempt is handed the day by its caller. A result has the same figures as the progress
    // except the puzzle index.
    EXPECT_EQ(attempt.Result(20'000), (DailyResult{20'000, attempt.TimeMs(), 2, 1}));
}

TEST(DailyAttemptTest, a_resumed_attempt_keeps_its_figures_and_waits_for_a_press_again) {
    // The figures are, in order, day, puzzle index, time in milliseconds, cut-backs and hints.
    DailyAttempt resumed(DailyProgress{20'000, 2, 83'250, 3, 1});
    EXPECT_EQ(resumed.PuzzleIndex(), 2);
    EXPECT_EQ(resumed.TimeMs(), 83'250);
    EXPECT_FALSE(resumed.Started());
    // Ten seconds with no new press add nothing, so time spent looking at the resumed grid is free
    // even though the attempt already has time on it.
    resumed.Run(10);
    EXPECT_EQ(resumed.TimeMs(), 83'250);
    // No Press() comes first: the cut-back itself starts the clock, adds CUT_BACK_MS to 83'250 and
    // takes the count from 3 to 4.
    resumed.CutBack();
    EXPECT_TRUE(resumed.Started()) << "a cut-back comes from a press";
    EXPECT_EQ(resumed.Progress(20'000), (DailyProgress{20'000, 2, 83'250 + DailyAttempt::CUT_BACK_MS, 4, 1}));
    // A damaged record never gives negative figures.
    EXPECT_EQ(DailyAttempt(DailyProgress{1, -3, -50, -1, -2}).Progress(1), (DailyProgress{1, 0, 0, 0, 0}));
}

TEST(DailyAttemptTest, only_an_unfinished_attempt_of_today_or_yesterday_is_resumed) {
    // The day is passed in as a number, so the cases do not depend on the machine's clock.
    const std::int64_t today = 20'448;
    const std::vector<DailyResult> finishedYesterday = {{today - 1, 90'000, 0, 0}};
    // Progress is resumed only if its day is today or the day before, its puzzle index is from 0
    // up to but not including DAILY_PUZZLE_COUNT, and its day has no finished result.
    const struct {
        const char* what;
        std::optional<DailyProgress> saved;
        std::vector<DailyResult> results;
        bool resumed;
    } cases[] = {
        {"nothing saved", std::nullopt, {}, false},
        {"today's", DailyProgress{today, 2, 1000, 0, 0}, {}, true},
        {"yesterday's, finished past midnight", DailyProgress{today - 1, 4, 1000, 0, 0}, {}, true},
        {"two days old", DailyProgress{today - 2, 1, 1000, 0, 0}, {}, false},
        {"from a clock that has been moved back since", DailyProgress{today + 1, 1, 1000, 0, 0}, {}, false},
        {"a day already finished", DailyProgress{today - 1, 3, 1000, 0, 0}, finishedYesterday, false},
        {"a puzzle past the last", DailyProgress{today, DAILY_PUZZLE_COUNT, 1000, 0, 0}, {}, false},
        {"a puzzle before the first", DailyProgress{today, -1, 1000, 0, 0}, {}, false},
    };
    for (const auto& c : cases) {
        const auto resumed = daily::ResumableProgress(c.saved, c.results, today);
        EXPECT_EQ(resumed.has_value(), c.resumed) << c.what;
        // A failed EXPECT does not end the test, so an empty optional must be kept from being
        // dereferenced here.
        if (resumed) {
            // The progress comes back unchanged, day included: yesterday's attempt keeps
            // yesterday's day and is not moved to today.
            EXPECT_EQ(*resumed, *c.saved) << c.what;
        }
    }
}

TEST(DailyAttemptTest, rank_line_names_the_place_among_the_finished_days) {
    // 11, 12 and 13 take "th" although they end in 1, 2 and 3, while 21 and 22 go back to "st" and
    // "nd". Rank 0 stands for a day without a place, and a single finished day has its own
    // wording.
    const struct {
        int rank, days;
        const char* text;
    } cases[] = {
        {1, 1, "First day"},      {1, 6, "Best of 6 days"}, {2, 6, "2nd of 6 days"},  {3, 6, "3rd of 6 days"},
        {4, 9, "4th of 9 days"},  {11, 30, "11th of 30 days"}, {12, 30, "12th of 30 days"},
        {13, 30, "13th of 30 days"}, {21, 30, "21st of 30 days"}, {22, 30, "22nd of 30 days"},
        {0, 5, "Not recorded"},
    };
    for (const auto& c : cases) EXPECT_EQ(DailyResultPopup::RankText(c.rank, c.days), c.text) << c.rank << "/" << c.days;
}

}  // namespace
