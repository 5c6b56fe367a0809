/*
 * Draws the daily screen from the clock and the player record, and starts the daily or a practice
 * run. Refresh is the one full redraw: it notes the day drawn, then fills today's state, the
 * streaks, the marks and the practice row, and Update calls it again when the day turns. Days are
 * plain day numbers, so yesterday is today minus one. Play and Practise differ just in the
 * practice day they leave with the variable manager before running the StartGame action, which has
 * to be set beforehand for them to lead anywhere.
 */
#include "menus/MainTimeTrialMenu.h"

#include <algorithm>

#include "core/puzzle/CivilDate.h"
#include "core/puzzle/DailyPuzzles.h"
#include "levelscreen/DailyResultPopup.h"
#include "levelscreen/LevelScreenParts.h"
#include "modes/DailyAttempt.h"
#include "modes/DailyChallengeMode.h"
#include "modes/DailyShareText.h"
#include "platform/FrameLoop.h"
#include "platform/Sharing.h"
#include "services/S.h"
#include "services/VariableManager.h"

using levelscreen::SetShown;
using models::DailyMark;

namespace {

void Set(platform::Text* text, const std::string& content) {
    if (text) text->Content(content);
}

void ShowButton(platform::Button* button, bool shown) {
    if (button) SetShown(&button->gameObject(), shown);
}

std::string DateText(std::int64_t day) { return FormatDate(DateOfDay(day)); }

// Null when the day has no result. The pointer leads into the given vector, so it holds only until
// that vector changes.
const models::DailyResult* ResultOf(const std::vector<models::DailyResult>& results, std::int64_t day) {
    const auto found = std::find_if(results.begin(), results.end(), [day](const models::DailyResult& r) { return r.day == day; });
    return found == results.end() ? nullptr : &*found;
}

std::string Counted(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

const models::PlayerData& Player() { return S::VariableManager()->PlayerData(); }

}  // namespace

MainTimeTrialMenu::MainTimeTrialMenu(Parts parts) : _parts(std::move(parts)) {}

void MainTimeTrialMenu::Awake() { BindOnce(); }

// A fresh showing starts from yesterday for practice: the day most players want to catch up on.
void MainTimeTrialMenu::OnEnable() {
    // Cleared before Refresh, since ShowPractice falls back to yesterday only while this is false.
    _practiceChosen = false;
    Refresh();
}

void MainTimeTrialMenu::Update() {
    // Refresh stores the new day, so one turn of the day causes one redraw. A practice day already
    // chosen is kept, brought within the new limits.
    if (DailyChallengeMode::Today() != _shownDay) Refresh();
}

// Called from Awake and from Refresh, whichever comes first, with _bound keeping the listeners
// from being added twice.
void MainTimeTrialMenu::BindOnce() {
    if (_bound) return;
    _bound = true;
    levelscreen::AddClickListener(_parts.playDailyButton, [this] { Play(); });
    levelscreen::AddClickListener(_parts.shareButton, [this] { Share(); });
    levelscreen::AddClickListener(_parts.practiceButton, [this] { Practise(); });
    levelscreen::AddClickListener(_parts.previousDayButton, [this] { SelectPracticeDay(_practiceDay - 1); });
    levelscreen::AddClickListener(_parts.nextDayButton, [this] { SelectPracticeDay(_practiceDay + 1); });
    for (std::size_t i = 0; i < _parts.marks.size(); ++i)
        levelscreen::AddClickListener(_parts.marks[i].button, [this, i] {
            // The day is worked out at the press, not at binding, so the marks stay right after
            // the day turns. With 14 marks, index 12 gives today - 1 and index 13 gives today
            // itself, which is ignored because practice covers past days only.
            const std::int64_t today = DailyChallengeMode::Today();
            const std::int64_t day = today - static_cast<std::int64_t>(_parts.marks.size() - 1 - i);
            if (day < today) SelectPracticeDay(day);
        });
    if (_parts.shareNotice) SetShown(&_parts.shareNotice->gameObject(), false);
}

MainTimeTrialMenu& MainTimeTrialMenu::StartGame(Action action) {
    _startGame = std::move(action);
    return *this;
}

void MainTimeTrialMenu::Refresh() {
    BindOnce();
    const std::int64_t today = DailyChallengeMode::Today();
    _shownDay = today;
    ShowToday(today);
    const auto& results = Player().DailyResults();
    Set(_parts.currentStreak, std::to_string(models::CurrentStreak(results, today)));
    Set(_parts.longestStreak, std::to_string(models::LongestStreak(results)));
    ShowMarks(today);
    ShowPractice(today);
}

void MainTimeTrialMenu::ShowToday(std::int64_t today) {
    const models::PlayerData& data = Player();
    Set(_parts.todayDate, DateText(today));
    // A finished day wins over any attempt in progress and returns early, with sharing offered in
    // place of playing.
    if (const models::DailyResult* done = ResultOf(data.DailyResults(), today)) {
        const int rank = models::RankOfDay(data.DailyResults(), today);
        Set(_parts.todayState, "Done in " + daily::ClockText(done->timeMs));
        Set(_parts.todayDetail, Counted(done->hints, "hint", "hints") + "  \xC2\xB7  " +
                                    Counted(done->cutBacks, "cut-back", "cut-backs") + "  \xC2\xB7  " +
                                    DailyResultPopup::RankText(rank, static_cast<int>(data.DailyResults().size())));
        ShowButton(_parts.playDailyButton, false);
        ShowButton(_parts.shareButton, true);
        return;
    }
    ShowButton(_parts.playDailyButton, true);
    ShowButton(_parts.shareButton, false);
    if (const auto progress = daily::ResumableProgress(data.DailyInProgress(), data.DailyResults(), today)) {
        const std::string puzzle = "Puzzle " + std::to_string(progress->puzzleIndex + 1) + " of " +
                                   std::to_string(DAILY_PUZZLE_COUNT) + "  \xC2\xB7  " + daily::ClockText(progress->timeMs);
        Set(_parts.todayState, progress->day == today ? puzzle : "Yesterday's: " + puzzle);
        Set(_parts.todayDetail, progress->day == today
                                    ? "In progress. Pick up where you left off."
                                    : "Begun on " + DateText(progress->day) + ": it still counts for that day.");
        Set(_parts.playDailyButtonText, "Resume");
        return;
    }
    Set(_parts.todayState, "Not started");
    // The literals are split after each \x97 because a hex escape takes in every hex digit that
    // follows, and the next 4 or 8 would become part of it.
    Set(_parts.todayDetail, "Five puzzles, 4\xC3\x97" "4 to 8\xC3\x97" "8. The clock starts at your first move.");
    Set(_parts.playDailyButtonText, "Play");
}

platform::Color MainTimeTrialMenu::MarkColor(DailyMark mark) {
    switch (mark) {
        case DailyMark::Done: return DONE_COLOR;
        case DailyMark::DoneWithoutHints: return NO_HINTS_COLOR;
        case DailyMark::Pending: return PENDING_COLOR;
        // Missed shares the return below the switch, which also covers a value outside the enum.
        case DailyMark::Missed: break;
    }
    return MISSED_COLOR;
}

// Oldest first, today last; a finished day shows its tick, any other its day of the month.
void MainTimeTrialMenu::ShowMarks(std::int64_t today) {
    const int count = static_cast<int>(_parts.marks.size());
    const std::vector<DailyMark> marks = models::LastDays(Player().DailyResults(), today, count);
    // Stops at the shorter of the two lists. With 14 marks, i = 0 is today - 13 and i = 13 is
    // today.
    for (int i = 0; i < count && i < static_cast<int>(marks.size()); ++i) {
        const DayMark& part = _parts.marks[static_cast<std::size_t>(i)];
        const DailyMark mark = marks[static_cast<std::size_t>(i)];
        const std::int64_t day = today - (count - 1 - i);
        const bool finished = mark == DailyMark::Done || mark == DailyMark::DoneWithoutHints;
        if (part.face) part.face->Tint(MarkColor(mark));
        SetShown(part.tick, finished);
        if (part.label) {
            part.label->Content(std::to_string(DateOfDay(day).day));
            part.label->Tint(mark == DailyMark::Missed ? platform::Color{0.6f, 0.64f, 0.72f, 1} : platform::Color{1, 1, 1, 1});
            SetShown(&part.label->gameObject(), !finished);
        }
    }
}

void MainTimeTrialMenu::ShowPractice(std::int64_t today) {
    // Until a day is chosen, practice follows yesterday. The clamp then keeps any choice between
    // today - 380 and today - 1, so neither a step past an end nor a turn of the day can leave the
    // range.
    if (!_practiceChosen) _practiceDay = today - 1;
    _practiceDay = std::clamp(_practiceDay, today - PRACTICE_DAYS_BACK, today - 1);
    Set(_parts.practiceDate, DateText(_practiceDay));
    if (_parts.previousDayButton) _parts.previousDayButton->Interactable(_practiceDay > today - PRACTICE_DAYS_BACK);
    if (_parts.nextDayButton) _parts.nextDayButton->Interactable(_practiceDay < today - 1);
    const int count = static_cast<int>(_parts.marks.size());
    for (int i = 0; i < count; ++i)
        SetShown(_parts.marks[static_cast<std::size_t>(i)].selection, today - (count - 1 - i) == _practiceDay);
}

void MainTimeTrialMenu::SelectPracticeDay(std::int64_t day) {
    // Set first, or ShowPractice would put yesterday back in place of the given day.
    _practiceChosen = true;
    _practiceDay = day;
    ShowPractice(DailyChallengeMode::Today());
}

void MainTimeTrialMenu::Play() {
    // Clears any day an earlier Practise left behind, before the game starts.
    S::VariableManager()->DailyPracticeDay(std::nullopt);
    if (_startGame) _startGame();
}

void MainTimeTrialMenu::Practise() {
    S::VariableManager()->DailyPracticeDay(_practiceDay);
    if (_startGame) _startGame();
}

void MainTimeTrialMenu::Share() {
    const std::int64_t today = DailyChallengeMode::Today();
    const auto& results = Player().DailyResults();
    const models::DailyResult* done = ResultOf(results, today);
    // The day may have turned since the button was shown, leaving no result for today to share.
    if (!done) return;
    const daily::ShareFigures figures{DateText(today), DAILY_PUZZLE_COUNT, DAILY_PUZZLE_COUNT, done->timeMs, done->hints,
                                      models::CurrentStreak(results, today)};
    ShowNotice(daily::ShareNotice(platform::ShareText(daily::ShareText(figures))));
}

void MainTimeTrialMenu::ShowNotice(const std::string& text) {
    if (!_parts.shareNotice) return;
    _parts.shareNotice->Content(text);
    SetShown(&_parts.shareNotice->gameObject(), true);
    // Stops the earlier wait so it cannot hide this notice early: shared at 0 s and again at 1.5
    // s, the text stays until 3.5 s instead of going at 2 s.
    _noticeTimer.Stop();
    _noticeTimer = StartTask(HideNoticeLater());
}

platform::Task MainTimeTrialMenu::HideNoticeLater() {
    co_await platform::WaitSeconds(NOTICE_TIME);
    if (_parts.shareNotice) SetShown(&_parts.shareNotice->gameObject(), false);
}
