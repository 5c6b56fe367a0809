#include "levelscreen/LevelClearPopup.h"

#include "levelscreen/LevelScreenParts.h"

using levelscreen::PartNamed;
using levelscreen::SetShown;
using platform::GameObject;

void LevelClearPopup::Awake() {
    Popup::Awake();
    Bind();
}

// Every button hides the popup first, with the one button sound of the click, so the grey clears
// before the mode's action starts the scene change. The medals are hidden in the template and stay so
// until their turn.
void LevelClearPopup::Bind() {
    if (_bound) return;
    _bound = true;
    GameObject& root = gameObject();
    _newBestTimeMessage = levelscreen::ObjectNamed(root, "newBestTimeMessage");
    _flawlessMessage = levelscreen::ObjectNamed(root, "flawlessMessage");
    _fastSolveMessage = levelscreen::ObjectNamed(root, "fastSolveMessage");
    _flawlessMedal = PartNamed<Medal>(root, "flawlessMedal");
    _fastSolveMedal = PartNamed<Medal>(root, "fastSolveMedal");
    _message = PartNamed<platform::Text>(root, "message");
    _time = PartNamed<platform::Text>(root, "time");
    _menuSelectButton = PartNamed<platform::Button>(root, "menuSelectButton");
    _restartLevelButton = PartNamed<platform::Button>(root, "restartLevelButton");
    _nextLevelButton = PartNamed<platform::Button>(root, "nextLevelButton");
    for (platform::Button* button : {_menuSelectButton, _restartLevelButton, _nextLevelButton})
        levelscreen::AddClickListener(button, [this] { Hide(); });
    SetShown(_newBestTimeMessage, false);
    SetShown(_flawlessMessage, false);
    SetShown(_fastSolveMessage, false);
}

LevelClearPopup& LevelClearPopup::SetMessage(const std::string& message) {
    Bind();
    if (_message) _message->Content(message);
    return *this;
}

LevelClearPopup& LevelClearPopup::SetTime(const std::string& time) {
    Bind();
    if (_time) _time->Content(time);
    return *this;
}

LevelClearPopup& LevelClearPopup::NewBestTime(bool newBestTime) {
    Bind();
    SetShown(_newBestTimeMessage, newBestTime);
    return *this;
}

LevelClearPopup& LevelClearPopup::IsFlawless(bool isFlawless) {
    Bind();
    _isFlawless = isFlawless;
    SetShown(_flawlessMessage, isFlawless);
    return *this;
}

LevelClearPopup& LevelClearPopup::IsFastSolve(bool isFastSolve) {
    Bind();
    _isFastSolve = isFastSolve;
    SetShown(_fastSolveMessage, isFastSolve);
    return *this;
}

void LevelClearPopup::AddLeavingListener(platform::Button* button, Action action) {
    if (!button) return;
    button->AddListener([this, action = std::move(action)] {
        if (action) action();
        gameObject().SetActive(false);
    });
}

LevelClearPopup& LevelClearPopup::MenuSelectButton(Action action) {
    Bind();
    AddLeavingListener(_menuSelectButton, std::move(action));
    return *this;
}

LevelClearPopup& LevelClearPopup::RestartLevelButton(Action action) {
    Bind();
    AddLeavingListener(_restartLevelButton, std::move(action));
    return *this;
}

LevelClearPopup& LevelClearPopup::NextLevelButton(Action action) {
    Bind();
    AddLeavingListener(_nextLevelButton, std::move(action));
    return *this;
}

// Each medal waits for the animation before it: the popup's entrance, then the fast-solve medal.
void LevelClearPopup::Show() {
    Bind();
    Medal* fast = _isFastSolve ? _fastSolveMedal : nullptr;
    Medal* flawless = _isFlawless ? _flawlessMedal : nullptr;
    if (fast && flawless) {
        OnAnimationComplete([fast] { fast->Show(); });
        fast->OnAnimationComplete([flawless] { flawless->Show(); });
    } else if (Medal* only = fast ? fast : flawless) {
        OnAnimationComplete([only] { only->Show(); });
    }
    Popup::Show();
}

// Once a button has sent the popup away, the key has nothing left to answer.
Popup::Action LevelClearPopup::OnBack() {
    return [this] {
        Bind();
        if (IsOpen() && _menuSelectButton) _menuSelectButton->Click();
    };
}

Medal* LevelClearPopup::FastSolveMedal() {
    Bind();
    return _fastSolveMedal;
}

Medal* LevelClearPopup::FlawlessMedal() {
    Bind();
    return _flawlessMedal;
}

platform::Button* LevelClearPopup::MenuSelectButtonUi() {
    Bind();
    return _menuSelectButton;
}

platform::Button* LevelClearPopup::RestartLevelButtonUi() {
    Bind();
    return _restartLevelButton;
}

platform::Button* LevelClearPopup::NextLevelButtonUi() {
    Bind();
    return _nextLevelButton;
}
