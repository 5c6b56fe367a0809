#pragma once
// One attempt at a day's five puzzles, as figures: the puzzle being played, the time on the clock
// (penalties included), the cut-backs and the hints. The rules of the clock live here, apart from the
// screen: it starts at the first press, runs only while play runs, and each cut-back or hint adds a
// fixed time. An attempt left and resumed goes on from the figures saved with it.
#include <cstdint>
#include <optional>
#include <vector>

#include "data/DailyRecord.h"

namespace daily {

class DailyAttempt {
public:
    static constexpr std::int64_t CUT_BACK_MS = 5000;
    static constexpr std::int64_t HINT_MS = 15000;

    DailyAttempt() = default;
    // Resumes a saved attempt at its next puzzle; the clock waits for the first press again.
    explicit DailyAttempt(const models::DailyProgress& saved);

    // The player pressed a cell: from now on the clock runs with play.
    DailyAttempt& Press() { _started = true; return *this; }
    bool Started() const { return _started; }
    // Time played, counted only once the clock has started.
    DailyAttempt& Run(double seconds);
    DailyAttempt& CutBack();
    DailyAttempt& Hint();
    // The puzzle in play is solved: the next one is due.
    DailyAttempt& PuzzleSolved() { ++_puzzleIndex; return *this; }

    int PuzzleIndex() const { return _puzzleIndex; }
    std::int64_t TimeMs() const;
    int CutBacks() const { return _cutBacks; }
    int Hints() const { return _hints; }

    models::DailyProgress Progress(std::int64_t day) const;
    models::DailyResult Result(std::int64_t day) const;

private:
    int _puzzleIndex = 0;
    double _ms = 0;
    int _cutBacks = 0;
    int _hints = 0;
    bool _started = false;
};

// The saved attempt that the player's own challenge goes on with: one begun today, or yesterday (a day
// finished past midnight counts for the day it began), whose day is not finished yet and whose next
// puzzle is one of the day's. Anything else is left behind: today starts afresh.
std::optional<models::DailyProgress> ResumableProgress(const std::optional<models::DailyProgress>& saved,
                                                       const std::vector<models::DailyResult>& results,
                                                       std::int64_t today);
// Whether that day is among the finished ones.
bool IsFinished(const std::vector<models::DailyResult>& results, std::int64_t day);

}  // namespace daily
