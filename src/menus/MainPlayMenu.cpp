#include "menus/MainPlayMenu.h"

#include "menus/MainMainMenu.h"

void MainPlayMenu::Awake() { Bind(); }

void MainPlayMenu::Bind() {
    platform::GameObject& root = gameObject();
    if (!_arcadeModeButton) _arcadeModeButton = ButtonNamed(root, "arcadeModeButton");
    if (!_challengeModeButton) _challengeModeButton = ButtonNamed(root, "challengeModeButton");
    if (!_zenModeButton) _zenModeButton = ButtonNamed(root, "zenModeButton");
    if (!_timeTrialModeButton) _timeTrialModeButton = ButtonNamed(root, "timeTrialModeButton");
    if (!_markingTutorialButton) _markingTutorialButton = ButtonNamed(root, "markingTutorialButton");
    if (!_zenLock) _zenLock = root.FindDescendant("zenLock");
}

void MainPlayMenu::AddHandlers(platform::Button* button, Action action) {
    if (!button) return;
    button->AddListener(PlayButtonSound);
    button->AddListener([action = std::move(action)] {
        if (action) action();
    });
}

platform::Button* MainPlayMenu::ArcadeModeButton() {
    Bind();
    return _arcadeModeButton;
}

MainPlayMenu& MainPlayMenu::ArcadeModeButton(Action action) {
    AddHandlers(ArcadeModeButton(), std::move(action));
    return *this;
}

platform::Button* MainPlayMenu::ChallengeModeButton() {
    Bind();
    return _challengeModeButton;
}

MainPlayMenu& MainPlayMenu::ChallengeModeButton(Action action) {
    AddHandlers(ChallengeModeButton(), std::move(action));
    return *this;
}

platform::Button* MainPlayMenu::ZenModeButton() {
    Bind();
    return _zenModeButton;
}

MainPlayMenu& MainPlayMenu::ZenModeButton(Action action) {
    AddHandlers(ZenModeButton(), std::move(action));
    return *this;
}

platform::Button* MainPlayMenu::TimeTrialModeButton() {
    Bind();
    return _timeTrialModeButton;
}

MainPlayMenu& MainPlayMenu::TimeTrialModeButton(Action action) {
    AddHandlers(TimeTrialModeButton(), std::move(action));
    return *this;
}

platform::Button* MainPlayMenu::MarkingTutorialButton() {
    Bind();
    return _markingTutorialButton;
}

MainPlayMenu& MainPlayMenu::MarkingTutorialButton(Action action) {
    AddHandlers(MarkingTutorialButton(), std::move(action));
    return *this;
}

platform::GameObject* MainPlayMenu::ZenLock() {
    Bind();
    return _zenLock;
}
