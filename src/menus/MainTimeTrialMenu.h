#pragma once
// The daily screen, behind the play menu's Time Trial button: today's date and how far the player's
// own challenge has come (not started, puzzle n of 5 with its time, or done with its time, to share),
// the current and the longest streak, the last fourteen days as a row of marks, and a practice of a
// past day, chosen by tapping its mark or stepping with the arrows. It reads the clock and the player
// record each time it comes into view, so a day that has turned since shows as the new day.
//
// State: the practice day chosen is this screen's, for as long as it is shown; everything else comes
// from the player record and the clock at each Refresh.
//
// The scene data hands it its texts "todayDate", "todayState", "todayDetail", "currentStreak",
// "longestStreak", "practiceDate", "shareNotice", its buttons "playDailyButton" (with its label),
// "shareButton", "previousDayButton", "nextDayButton", "practiceButton", and the fourteen marks,
// oldest first.
#include <cstdint>
#include <string>
#include <vector>

#include "data/DailyRecord.h"
#include "platform/Math.h"
#include "platform/Tasks.h"
#include "platform/UI.h"
#include "services/Menu.h"

class MainTimeTrialMenu : public Menu {
public:
    static constexpr int MARK_DAYS = 14;
    static constexpr double NOTICE_TIME = 2;
    // How far back a practice may go: the marks' fortnight and a year before it.
    static constexpr int PRACTICE_DAYS_BACK = 380;

    inline static constexpr platform::Color DONE_COLOR{60 / 255.f, 219 / 255.f, 146 / 255.f, 1};
    inline static constexpr platform::Color NO_HINTS_COLOR{1, 0.82f, 0.3f, 1};
    inline static constexpr platform::Color MISSED_COLOR{0x2A / 255.f, 0x31 / 255.f, 0x40 / 255.f, 1};
    inline static constexpr platform::Color PENDING_COLOR{0x4A / 255.f, 0x52 / 255.f, 0x63 / 255.f, 1};

    // One day's mark: its face (coloured by the mark), the tick of a finished day, the day of the month
    // of one that is not, and the frame that shows it is the practice day chosen.
    struct DayMark {
        platform::Button* button = nullptr;
        platform::Image* face = nullptr;
        platform::GameObject* tick = nullptr;
        platform::Text* label = nullptr;
        platform::GameObject* selection = nullptr;
    };

    struct Parts {
        platform::Text* todayDate = nullptr;
        platform::Text* todayState = nullptr;
        platform::Text* todayDetail = nullptr;
        platform::Button* playDailyButton = nullptr;
        platform::Text* playDailyButtonText = nullptr;
        platform::Button* shareButton = nullptr;
        platform::Text* shareNotice = nullptr;
        platform::Text* currentStreak = nullptr;
        platform::Text* longestStreak = nullptr;
        std::vector<DayMark> marks;
        platform::Text* practiceDate = nullptr;
        platform::Button* previousDayButton = nullptr;
        platform::Button* nextDayButton = nullptr;
        platform::Button* practiceButton = nullptr;
    };

    explicit MainTimeTrialMenu(Parts parts);
    const char* KindName() const override { return "MainTimeTrialMenu"; }
    void Awake() override;
    void OnEnable() override;
    // A day that turns while the screen is shown shows as the new day.
    void Update() override;

    // Loads the Level scene; the screen has set the run-time state for it first.
    MainTimeTrialMenu& StartGame(Action action);

    void Refresh();
    // The player's own challenge: today's, or the attempt left today or yesterday.
    void Play();
    // The practice day chosen, which counts for nothing.
    void Practise();
    void Share();
    // Chooses a past day to practise; days outside the range allowed are brought into it.
    void SelectPracticeDay(std::int64_t day);
    std::int64_t PracticeDay() const { return _practiceDay; }

    // The face colour of a day's mark.
    static platform::Color MarkColor(models::DailyMark mark);

private:
    void BindOnce();
    void ShowToday(std::int64_t today);
    void ShowMarks(std::int64_t today);
    void ShowPractice(std::int64_t today);
    void ShowNotice(const std::string& text);
    platform::Task HideNoticeLater();

    Parts _parts;
    Action _startGame;
    std::int64_t _practiceDay = 0;
    std::int64_t _shownDay = 0;
    bool _practiceChosen = false;
    bool _bound = false;
    platform::TaskHandle _noticeTimer;
};
