/*
 * Keeps the tally of one daily attempt and decides whether a saved one may be resumed. Running
 * time, cut-backs and hints all add to a single millisecond total, so penalties are part of the
 * reported time. Fractions are kept while adding and cut off only in TimeMs, which both Progress
 * and Result use.
 */
#include "modes/DailyAttempt.h"

#include <algorithm>

#include "core/puzzle/DailyPuzzles.h"

namespace daily {

// Negative saved figures are taken as 0.
DailyAttempt::DailyAttempt(const models::DailyProgress& saved)
    : _puzzleIndex(saved.puzzleIndex > 0 ? saved.puzzleIndex : 0),
      _ms(saved.timeMs > 0 ? static_cast<double>(saved.timeMs) : 0),
      _cutBacks(saved.cutBacks > 0 ? saved.cutBacks : 0),
      _hints(saved.hints > 0 ? saved.hints : 0) {}

DailyAttempt& DailyAttempt::Run(double seconds) {
    if (_started && seconds > 0) _ms += seconds * 1000;
    return *this;
}

// A penalty starts the clock too: it can only come from a press.
DailyAttempt& DailyAttempt::CutBack() {
    _started = true;
    ++_cutBacks;
    _ms += static_cast<double>(CUT_BACK_MS);
    return *this;
}

// The cost counts even before the clock has started, and a hint does not start it.
DailyAttempt& DailyAttempt::Hint() {
    ++_hints;
    _ms += static_cast<double>(HINT_MS);
    return *this;
}

std::int64_t DailyAttempt::TimeMs() const { return static_cast<std::int64_t>(_ms); }

models::DailyProgress DailyAttempt::Progress(std::int64_t day) const {
    return {day, _puzzleIndex, TimeMs(), _cutBacks, _hints};
}

models::DailyResult DailyAttempt::Result(std::int64_t day) const { return {day, TimeMs(), _cutBacks, _hints}; }

bool IsFinished(const std::vector<models::DailyResult>& results, std::int64_t day) {
    return std::any_of(results.begin(), results.end(), [day](const models::DailyResult& r) { return r.day == day; });
}

std::optional<models::DailyProgress> ResumableProgress(const std::optional<models::DailyProgress>& saved,
                                                       const std::vector<models::DailyResult>& results,
                                                       std::int64_t today) {
    // With today as 100, saves of days 99 and 100 pass, while 98 and 101 are dropped.
    if (!saved || saved->day > today || saved->day < today - 1) return std::nullopt;
    if (saved->puzzleIndex < 0 || saved->puzzleIndex >= DAILY_PUZZLE_COUNT) return std::nullopt;
    if (IsFinished(results, saved->day)) return std::nullopt;
    return saved;
}

}  // namespace daily
