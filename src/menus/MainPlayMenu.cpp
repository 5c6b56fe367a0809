/*
 * Hands out the play screen's buttons and attaches handlers to them. Each button getter returns a
 * pointer given at construction, and the binder of the same name passes it to AddHandlers and
 * returns the menu, so calls chain.
 */
#include "menus/MainPlayMenu.h"

#include "menus/MainMainMenu.h"

// Listeners add up, so binding a button twice runs both actions on one press. A missing button is
// skipped without breaking the chain, and an empty action still leaves the sound.
void MainPlayMenu::AddHandlers(platform::Button* button, Action action) {
    if (!button) return;
    button->AddListener(PlayButtonSound);
    button->AddListener([action = std::move(action)] {
        if (action) action();
    });
}

platform::Button* MainPlayMenu::ArcadeModeButton() {
    return _arcadeModeButton;
}

MainPlayMenu& MainPlayMenu::ArcadeModeButton(Action action) {
    AddHandlers(ArcadeModeButton(), std::move(action));
    return *this;
}

platform::Button* MainPlayMenu::ChallengeModeButton() {
    return _challengeModeButton;
}

MainPlayMenu& MainPlayMenu::ChallengeModeButton(Action action) {
    AddHandlers(ChallengeModeButton(), std::move(action));
    return *this;
}

platform::Button* MainPlayMenu::ZenModeButton() {
    return _zenModeButton;
}

MainPlayMenu& MainPlayMenu::ZenModeButton(Action action) {
    AddHandlers(ZenModeButton(), std::move(action));
    return *this;
}

platform::Button* MainPlayMenu::TimeTrialModeButton() {
    return _timeTrialModeButton;
}

MainPlayMenu& MainPlayMenu::TimeTrialModeButton(Action action) {
    AddHandlers(TimeTrialModeButton(), std::move(action));
    return *this;
}

platform::Button* MainPlayMenu::MarkingTutorialButton() {
    return _markingTutorialButton;
}

MainPlayMenu& MainPlayMenu::MarkingTutorialButton(Action action) {
    AddHandlers(MarkingTutorialButton(), std::move(action));
    return *this;
}

platform::GameObject* MainPlayMenu::ZenLock() {
    return _zenLock;
}
