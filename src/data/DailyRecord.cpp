/*
 * Checks and mends the list of finished days and derives streaks, ranks and marks from it. Lookups
 * and inserts use binary search, so they need the list sorted by day with no day twice:
 * MendDailyResults brings a list into that state and RecordFinishedDay keeps it so. The derived
 * values are worked out afresh on each call, with today passed in by the caller.
 */
#include "data/DailyRecord.h"

#include <algorithm>
#include <set>

#include "core/puzzle/CivilDate.h"
#include "core/puzzle/DailyPuzzles.h"

namespace models {

namespace {

// 9999-12-31, the last day a date of the challenge can name.
constexpr std::int64_t LAST_DAY = 2932896;
// Far beyond any real day: a hundred hours of play, and a million cut-backs or hints.
constexpr std::int64_t MAX_TIME_MS = 100LL * 3600 * 1000;
constexpr int MAX_COUNT = 1'000'000;

bool PlausibleCounts(std::int64_t day, std::int64_t timeMs, int cutBacks, int hints) {
    return day >= 0 && day <= LAST_DAY && timeMs >= 0 && timeMs <= MAX_TIME_MS && cutBacks >= 0 &&
           cutBacks <= MAX_COUNT && hints >= 0 && hints <= MAX_COUNT;
}

bool EarlierDay(const DailyResult& result, std::int64_t day) { return result.day < day; }

// The pointer leads into the vector and holds only until the list is changed; null means the day
// is not finished.
const DailyResult* Find(const std::vector<DailyResult>& results, std::int64_t day) {
    auto it = std::lower_bound(results.begin(), results.end(), day, EarlierDay);
    return it != results.end() && it->day == day ? &*it : nullptr;
}

}  // namespace

bool IsPlausible(const DailyResult& result) {
    return PlausibleCounts(result.day, result.timeMs, result.cutBacks, result.hints);
}

bool IsPlausible(const DailyProgress& progress) {
    return PlausibleCounts(progress.day, progress.timeMs, progress.cutBacks, progress.hints) &&
           progress.puzzleIndex >= 0 && progress.puzzleIndex < DAILY_PUZZLE_COUNT;
}

int MendDailyResults(std::vector<DailyResult>& results) {
    std::vector<DailyResult> kept;
    std::set<std::int64_t> days;
    // Plausibility is tested first, so a damaged entry does not claim its day and block a good one
    // later in the list.
    for (const DailyResult& result : results)
        if (IsPlausible(result) && days.insert(result.day).second) kept.push_back(result);
    // Sorting waits until repeats are gone, so that "first" means first in the order the list came
    // in.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const DailyResult& a, const DailyResult& b) { return a.day < b.day; });
    const int dropped = static_cast<int>(results.size() - kept.size());
    results = std::move(kept);
    return dropped;
}

bool RecordFinishedDay(std::vector<DailyResult>& results, const DailyResult& result) {
    auto it = std::lower_bound(results.begin(), results.end(), result.day, EarlierDay);
    if (it != results.end() && it->day == result.day) return false;
    results.insert(it, result);
    return true;
}

// With days 10, 11 and 12 finished, today 13 gives 3, since the run may end yesterday; today 14
// gives 0.
int CurrentStreak(const std::vector<DailyResult>& results, std::int64_t today) {
    // Walk back from the last day not after today.
    auto it = std::upper_bound(results.begin(), results.end(), today,
                               [](std::int64_t day, const DailyResult& result) { return day < result.day; });
    // Nothing is finished on or before today; this also keeps std::prev below from stepping before
    // the beginning.
    if (it == results.begin()) return 0;
    std::int64_t expected = std::prev(it)->day;
    if (expected != today && expected != today - 1) return 0;
    int streak = 0;
    while (it != results.begin() && std::prev(it)->day == expected) {
        --it;
        ++streak;
        --expected;
    }
    return streak;
}

int LongestStreak(const std::vector<DailyResult>& results) {
    int longest = 0, run = 0;
    for (std::size_t i = 0; i < results.size(); ++i) {
        // Days 3, 4 and 6 give runs of 1, 2 and 1, so the longest is 2. An empty list gives 0.
        run = i > 0 && results[i].day == results[i - 1].day + 1 ? run + 1 : 1;
        longest = std::max(longest, run);
    }
    return longest;
}

int RankOfDay(const std::vector<DailyResult>& results, std::int64_t day) {
    const DailyResult* mine = Find(results, day);
    if (!mine) return 0;
    // Only strictly faster days count: times 50, 60, 60 and 70 rank 1, 2, 2 and 4.
    const auto faster = std::count_if(results.begin(), results.end(),
                                      [&](const DailyResult& other) { return other.timeMs < mine->timeMs; });
    return static_cast<int>(faster) + 1;
}

std::vector<DailyMark> LastDays(const std::vector<DailyResult>& results, std::int64_t today, int count) {
    std::vector<DailyMark> marks;
    // A negative count would turn into a huge size without the max; the loop below then adds no
    // marks.
    marks.reserve(static_cast<std::size_t>(std::max(0, count)));
    // For today 100 and count 14 this runs from day 87 to day 100.
    for (std::int64_t day = today - count + 1; day <= today; ++day) {
        const DailyResult* result = Find(results, day);
        if (!result) marks.push_back(day == today ? DailyMark::Pending : DailyMark::Missed);
        else marks.push_back(result->hints == 0 ? DailyMark::DoneWithoutHints : DailyMark::Done);
    }
    return marks;
}

}  // namespace models
