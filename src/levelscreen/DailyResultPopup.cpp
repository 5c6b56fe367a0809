/*
 * Fills a result card through chained setters, wires its two buttons, shows a timed notice and
 * puts the card into words for a screen reader. SetUpOnce runs at Awake or at the first call of
 * ShareButton, DoneButton or ShowNotice, whichever comes first, so the listener that hides the
 * card is on Done before the caller's action. The plain text setters skip it, since set-up touches
 * none of their texts. A back key press goes through Done's own click and so takes the same path.
 */
#include "levelscreen/DailyResultPopup.h"

#include "levelscreen/LevelScreenParts.h"
#include "platform/Announcer.h"
#include "platform/FrameLoop.h"
#include "services/Spoken.h"

using levelscreen::SetShown;

namespace {

void Set(platform::Text* text, const std::string& content) {
    if (text) text->Content(content);
}

// "1st", "2nd", "3rd", "4th" ... "11th", "12th", "13th", "21st".
std::string Ordinal(int n) {
    const int tens = n % 100, ones = n % 10;
    const char* suffix = "th";
    // The last two digits decide before the last one: 112 leaves 12 and gives "112th", while 122
    // leaves 22, then 2, and gives "122nd".
    if (tens < 11 || tens > 13) suffix = ones == 1 ? "st" : ones == 2 ? "nd" : ones == 3 ? "rd" : "th";
    return std::to_string(n) + suffix;
}

}  // namespace

DailyResultPopup::DailyResultPopup(const Parts& parts)
    : _title(parts.title),
      _date(parts.date),
      _time(parts.time),
      _cutBacks(parts.cutBacks),
      _hints(parts.hints),
      _rank(parts.rank),
      _streak(parts.streak),
      _shareNotice(parts.shareNotice),
      _shareButton(parts.shareButton),
      _doneButton(parts.doneButton) {}

void DailyResultPopup::Awake() {
    Popup::Awake();
    SetUpOnce();
}

// Done hides the card first, with the one button sound of the click, so the grey clears before the
// scene change starts. The notice waits hidden for a share.
void DailyResultPopup::SetUpOnce() {
    if (_setUp) return;
    _setUp = true;
    levelscreen::AddClickListener(_doneButton, [this] { Hide(); });
    if (_shareNotice) SetShown(&_shareNotice->gameObject(), false);
}

DailyResultPopup& DailyResultPopup::Title(const std::string& text) { Set(_title, text); return *this; }
DailyResultPopup& DailyResultPopup::Date(const std::string& text) { Set(_date, text); return *this; }
DailyResultPopup& DailyResultPopup::Time(const std::string& text) { Set(_time, text); return *this; }
DailyResultPopup& DailyResultPopup::CutBacks(const std::string& text) { Set(_cutBacks, text); return *this; }
DailyResultPopup& DailyResultPopup::Hints(const std::string& text) { Set(_hints, text); return *this; }
DailyResultPopup& DailyResultPopup::Rank(const std::string& text) { Set(_rank, text); return *this; }
DailyResultPopup& DailyResultPopup::Streak(const std::string& text) { Set(_streak, text); return *this; }

DailyResultPopup& DailyResultPopup::ShareButton(Action action) {
    SetUpOnce();
    if (!_shareButton) return *this;
    // An empty action converts to false, which hides the button and adds no listener. The test has
    // to come before the next line moves the action away.
    SetShown(&_shareButton->gameObject(), static_cast<bool>(action));
    if (action) levelscreen::AddClickListener(_shareButton, std::move(action));
    return *this;
}

DailyResultPopup& DailyResultPopup::DoneButton(Action action) {
    SetUpOnce();
    if (!_doneButton) return *this;
    // A plain listener, because the one from SetUpOnce already plays the click sound; a second
    // click listener would play it again. With an empty action the card is still switched off.
    _doneButton->AddListener([this, action = std::move(action)] {
        if (action) action();
        gameObject().SetActive(false);
    });
    return *this;
}

void DailyResultPopup::ShowNotice(const std::string& text) {
    SetUpOnce();
    if (!_shareNotice) return;
    _shareNotice->Content(text);
    platform::Announce(text);
    SetShown(&_shareNotice->gameObject(), true);
    // The timer of an earlier notice must stop first, or it would hide this one too soon: with
    // notices at 0 s and 1.5 s, the second stays until 3.5 s instead of vanishing at 2 s.
    _noticeTimer.Stop();
    _noticeTimer = StartTask(HideNoticeLater());
}

platform::Task DailyResultPopup::HideNoticeLater() {
    co_await platform::WaitSeconds(NOTICE_TIME);
    if (_shareNotice) SetShown(&_shareNotice->gameObject(), false);
}

// Once Done has sent the card away, the key has nothing left to answer.
Popup::Action DailyResultPopup::OnBack() {
    return [this] {
        // Clicking the button, rather than calling the action, runs all of Done's listeners: the
        // hiding, the sound, the action and the switch-off.
        if (IsOpen() && _doneButton) _doneButton->Click();
    };
}

std::string DailyResultPopup::RankText(int rank, int days) {
    // The order of the tests matters. Unrecorded days go first, then a single day, which would
    // otherwise read "Best of 1 day". Rank 2 of 4 passes them all and gives "2nd of 4 days".
    if (rank <= 0 || days <= 0) return "Not recorded";
    if (days == 1) return "First day";
    if (rank == 1) return "Best of " + DaysText(days);
    return Ordinal(rank) + " of " + DaysText(days);
}

std::string DailyResultPopup::DaysText(int days) { return std::to_string(days) + (days == 1 ? " day" : " days"); }

namespace {

// A figure with its row's header as the card shows them side by side: "Cut-backs 2".
std::string RowText(const platform::Text* value) {
    // A missing or hidden figure gives an empty string, so its header is not read out alone. A
    // figure without a parent has no row to search and is read by itself.
    if (!value || !value->gameObject().ActiveInHierarchy()) return "";
    platform::GameObject* row = value->gameObject().Parent();
    if (!row) return value->Content();
    std::vector<platform::Text*> texts;
    row->GetComponentsInChildren<platform::Text>(texts, false);
    std::string line;
    // Empty texts are skipped together with their space, so "Hints", "" and "3" join to "Hints 3".
    for (const platform::Text* text : texts)
        if (!text->Content().empty()) line += (line.empty() ? "" : " ") + text->Content();
    return line;
}

}  // namespace

std::string DailyResultPopup::Announcement() const {
    std::vector<std::string> parts;
    for (const platform::Text* text : {_title, _date, _time}) parts.push_back(spoken::ShownText(text));
    for (const platform::Text* value : {_cutBacks, _hints, _rank, _streak}) parts.push_back(RowText(value));
    // Only buttons on screen are named, so a Share button hidden for want of an action is not
    // offered to the listener.
    for (platform::Button* button : {_shareButton, _doneButton})
        if (button && button->gameObject().ActiveInHierarchy())
            parts.push_back(spoken::Button(spoken::ShownText(&button->gameObject())));
    return spoken::Sentences(parts);
}
