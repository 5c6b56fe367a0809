/*
 * Builds the popup for a cleared level: chained setters fill in the texts and messages, Show
 * queues the medals behind the entrance, and three buttons lead away. IsFlawless and IsFastSolve
 * must be called before Show, which reads their flags to choose the medals. Set-up hides the
 * messages and puts the hiding listener on each button, so the setters and button methods run it
 * before their own work.
 */
#include "levelscreen/LevelClearPopup.h"

#include "levelscreen/LevelScreenParts.h"
#include "services/Spoken.h"

using levelscreen::SetShown;
using platform::GameObject;

LevelClearPopup::LevelClearPopup(const Parts& parts)
    : _newBestTimeMessage(parts.newBestTimeMessage),
      _flawlessMessage(parts.flawlessMessage),
      _fastSolveMessage(parts.fastSolveMessage),
      _flawlessMedal(parts.flawlessMedal),
      _fastSolveMedal(parts.fastSolveMedal),
      _message(parts.message),
      _time(parts.time),
      _menuSelectButton(parts.menuSelectButton),
      _restartLevelButton(parts.restartLevelButton),
      _nextLevelButton(parts.nextLevelButton) {}

void LevelClearPopup::Awake() {
    Popup::Awake();
    SetUpOnce();
}

// Every button hides the popup first, with the one button sound of the click, so the grey clears
// before the mode's action starts the scene change. The medals are hidden in the template and stay so
// until their turn.
void LevelClearPopup::SetUpOnce() {
    if (_setUp) return;
    _setUp = true;
    for (platform::Button* button : {_menuSelectButton, _restartLevelButton, _nextLevelButton})
        levelscreen::AddClickListener(button, [this] { Hide(); });
    // This is why the setters run set-up first: if it waited for Awake, it would hide a message
    // that a setter had already shown.
    SetShown(_newBestTimeMessage, false);
    SetShown(_flawlessMessage, false);
    SetShown(_fastSolveMessage, false);
}

LevelClearPopup& LevelClearPopup::SetMessage(const std::string& message) {
    SetUpOnce();
    if (_message) _message->Content(message);
    return *this;
}

LevelClearPopup& LevelClearPopup::SetTime(const std::string& time) {
    SetUpOnce();
    if (_time) _time->Content(time);
    return *this;
}

LevelClearPopup& LevelClearPopup::NewBestTime(bool newBestTime) {
    SetUpOnce();
    SetShown(_newBestTimeMessage, newBestTime);
    return *this;
}

LevelClearPopup& LevelClearPopup::IsFlawless(bool isFlawless) {
    SetUpOnce();
    // The message changes at once, while the flag is kept for Show, since the medal has to wait
    // its turn.
    _isFlawless = isFlawless;
    SetShown(_flawlessMessage, isFlawless);
    return *this;
}

LevelClearPopup& LevelClearPopup::IsFastSolve(bool isFastSolve) {
    SetUpOnce();
    _isFastSolve = isFastSolve;
    SetShown(_fastSolveMessage, isFastSolve);
    return *this;
}

void LevelClearPopup::AddLeavingListener(platform::Button* button, Action action) {
    if (!button) return;
    // A plain listener, as the one from SetUpOnce already makes the click sound. The popup is
    // switched off after the action has run, and also when the action is empty.
    button->AddListener([this, action = std::move(action)] {
        if (action) action();
        gameObject().SetActive(false);
    });
}

LevelClearPopup& LevelClearPopup::MenuSelectButton(Action action) {
    SetUpOnce();
    AddLeavingListener(_menuSelectButton, std::move(action));
    return *this;
}

LevelClearPopup& LevelClearPopup::RestartLevelButton(Action action) {
    SetUpOnce();
    AddLeavingListener(_restartLevelButton, std::move(action));
    return *this;
}

LevelClearPopup& LevelClearPopup::NextLevelButton(Action action) {
    SetUpOnce();
    AddLeavingListener(_nextLevelButton, std::move(action));
    return *this;
}

// Each medal waits for the animation before it: the popup's entrance, then the fast-solve medal.
void LevelClearPopup::Show() {
    SetUpOnce();
    // A medal that was won but is not in the scene data counts as not won, so the other one does
    // not wait for an animation that never runs.
    Medal* fast = _isFastSolve ? _fastSolveMedal : nullptr;
    Medal* flawless = _isFlawless ? _flawlessMedal : nullptr;
    if (fast && flawless) {
        // With both won, the entrance starts the fast-solve medal, whose end starts the flawless
        // one. With only one won, the entrance starts that one directly; with none, nothing is
        // queued.
        OnAnimationComplete([fast] { fast->Show(); });
        fast->OnAnimationComplete([flawless] { flawless->Show(); });
    } else if (Medal* only = fast ? fast : flawless) {
        OnAnimationComplete([only] { only->Show(); });
    }
    // The base Show comes last, so the handlers are in place before the entrance begins.
    Popup::Show();
}

std::string LevelClearPopup::Announcement() const {
    const std::string time = spoken::ShownText(_time);
    // An empty time adds no bare "Time". The fast-solve message is read before the flawless one,
    // in the order of the medals. The first two buttons have fixed labels, while the next-level
    // button is named by its own text.
    return spoken::Sentences({spoken::ShownText(_message), time.empty() ? "" : "Time " + time,
                              spoken::ShownText(_newBestTimeMessage), spoken::ShownText(_fastSolveMessage),
                              spoken::ShownText(_flawlessMessage), spoken::Button(MENU_SELECT_LABEL),
                              spoken::Button(RESTART_LEVEL_LABEL),
                              spoken::Button(_nextLevelButton ? spoken::ShownText(&_nextLevelButton->gameObject()) : "")});
}

// Once a button has sent the popup away, the key has nothing left to answer.
Popup::Action LevelClearPopup::OnBack() {
    return [this] {
        SetUpOnce();
        // A click on the button runs its listeners in full, so the key hides the popup and leaves
        // just as the button does.
        if (IsOpen() && _menuSelectButton) _menuSelectButton->Click();
    };
}

Medal* LevelClearPopup::FastSolveMedal() {
    SetUpOnce();
    return _fastSolveMedal;
}

Medal* LevelClearPopup::FlawlessMedal() {
    SetUpOnce();
    return _flawlessMedal;
}

platform::Button* LevelClearPopup::MenuSelectButtonUi() {
    SetUpOnce();
    return _menuSelectButton;
}

platform::Button* LevelClearPopup::RestartLevelButtonUi() {
    SetUpOnce();
    return _restartLevelButton;
}

platform::Button* LevelClearPopup::NextLevelButtonUi() {
    // Set-up runs before the raw button is handed out, so a listener the caller adds to it comes
    // after the one that hides the popup.
    SetUpOnce();
    return _nextLevelButton;
}
