#pragma once
// The daily challenge as the player record keeps it: the days finished (by their UTC day number,
// never a counter, so moving the clock cannot make a streak longer) and the day in progress. The day
// a challenge counts for is the day it was started, kept in DailyProgress::day: nothing here reads
// the clock.
#include <cstdint>
#include <vector>

namespace models {

// A finished day. The time is the whole time, penalties included.
struct DailyResult {
    std::int64_t day = 0;
    std::int64_t timeMs = 0;
    int cutBacks = 0;
    int hints = 0;

    bool operator==(const DailyResult&) const = default;
};

// The day in progress: the next puzzle to play (0 to DAILY_PUZZLE_COUNT - 1) and what is counted so far.
struct DailyProgress {
    std::int64_t day = 0;
    int puzzleIndex = 0;
    std::int64_t timeMs = 0;
    int cutBacks = 0;
    int hints = 0;

    bool operator==(const DailyProgress&) const = default;
};

// Whether a record read from the player file can be true: a day from 1970 to 9999, counts and
// times not negative and below what a player could reach, a puzzle index within the day.
bool IsPlausible(const DailyResult& result);
bool IsPlausible(const DailyProgress& progress);
// Mends a list read from the player file: drops implausible results and later repeats of a day (the
// first stays) and sorts by day. Returns how many results were dropped.
int MendDailyResults(std::vector<DailyResult>& results);

enum class DailyMark { Missed, Done, DoneWithoutHints, Pending };

// Adds a finished day, keeping the list sorted by day. A day already there keeps its first result:
// false, and the list is unchanged.
bool RecordFinishedDay(std::vector<DailyResult>& results, const DailyResult& result);
// Finished days in a row ending today, or ending yesterday while today is not finished yet. Days
// after `today` (a clock moved back since) count for nothing.
int CurrentStreak(const std::vector<DailyResult>& results, std::int64_t today);
// The longest run of consecutive finished days.
int LongestStreak(const std::vector<DailyResult>& results);
// 1 for the fastest of all finished days; equal times share the better rank; 0 for a day not finished.
int RankOfDay(const std::vector<DailyResult>& results, std::int64_t day);
// The marks of the `count` days ending today, oldest first; today is Pending until it is finished.
std::vector<DailyMark> LastDays(const std::vector<DailyResult>& results, std::int64_t today, int count = 14);

}  // namespace models
