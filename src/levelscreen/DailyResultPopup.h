#pragma once
// The daily challenge's result card: the title, the day, the total time, the cut-backs and hints with
// the time they cost, the day's rank among the player's finished days, the streak, and two buttons:
// Share (left out for a practice) and Done. A short notice under the buttons says where a share went.
//
// The scene data hands it its texts "title", "date", "time", "cutBacks", "hints", "rank", "streak" and
// "shareNotice", and its buttons "shareButton" and "doneButton".
#include <string>

#include "platform/Tasks.h"
#include "platform/UI.h"
#include "services/Popup.h"
#include "services/PrefabManager.h"

class DailyResultPopup : public Popup {
public:
    static constexpr PrefabRole PREFAB_ROLE = PrefabRole::DailyResultPopup;
    // How long the share notice stays.
    static constexpr double NOTICE_TIME = 2;

    struct Parts {
        platform::Text* title = nullptr;
        platform::Text* date = nullptr;
        platform::Text* time = nullptr;
        platform::Text* cutBacks = nullptr;
        platform::Text* hints = nullptr;
        platform::Text* rank = nullptr;
        platform::Text* streak = nullptr;
        platform::Text* shareNotice = nullptr;
        platform::Button* shareButton = nullptr;
        platform::Button* doneButton = nullptr;
    };

    explicit DailyResultPopup(const Parts& parts);
    const char* KindName() const override { return "DailyResultPopup"; }
    void Awake() override;

    DailyResultPopup& Title(const std::string& text);
    DailyResultPopup& Date(const std::string& text);
    DailyResultPopup& Time(const std::string& text);
    DailyResultPopup& CutBacks(const std::string& text);
    DailyResultPopup& Hints(const std::string& text);
    DailyResultPopup& Rank(const std::string& text);
    DailyResultPopup& Streak(const std::string& text);
    // Without an action the button is hidden. The popup stays open: sharing is no way out.
    DailyResultPopup& ShareButton(Action action);
    // Runs the action and switches the popup off at once: it leaves the scene.
    DailyResultPopup& DoneButton(Action action);
    // Shows the notice for NOTICE_TIME seconds.
    void ShowNotice(const std::string& text);

    // The back key is Done.
    Action OnBack() override;
    // Every figure of the card, then its buttons.
    std::string Announcement() const override;

    // "Best of 6 days", "3rd of 6 days", "First day" (the only one); a rank of 0 is a day not recorded.
    static std::string RankText(int rank, int days);
    // "1 day", "4 days".
    static std::string DaysText(int days);

    platform::Button* ShareButtonUi() const { return _shareButton; }
    platform::Button* DoneButtonUi() const { return _doneButton; }
    const platform::Text* NoticeUi() const { return _shareNotice; }

private:
    void SetUpOnce();
    platform::Task HideNoticeLater();

    platform::Text* _title = nullptr;
    platform::Text* _date = nullptr;
    platform::Text* _time = nullptr;
    platform::Text* _cutBacks = nullptr;
    platform::Text* _hints = nullptr;
    platform::Text* _rank = nullptr;
    platform::Text* _streak = nullptr;
    platform::Text* _shareNotice = nullptr;
    platform::Button* _shareButton = nullptr;
    platform::Button* _doneButton = nullptr;
    platform::TaskHandle _noticeTimer;
    bool _setUp = false;
};
