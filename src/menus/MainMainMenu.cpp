/*
 * Binds actions to the main menu's buttons and offers the click and colour helpers that other
 * menus share. Each binder passes its button to AddButtonAction, which wraps the action in a
 * listener that plays the sound first.
 */
#include "menus/MainMainMenu.h"

#include <algorithm>
#include <cmath>

#include "services/AudioManager.h"
#include "services/S.h"

void PlayButtonSound() {
    S::AudioManager()->PlaySound(Sounds::ButtonPress);
}

// A missing button is ignored, and an empty action still leaves a button that sounds. The listener
// owns the action, so the caller need not keep it.
void AddButtonAction(platform::Button* button, std::function<void()> action) {
    if (!button) return;
    button->AddListener([action = std::move(action)] {
        PlayButtonSound();
        if (action) action();
    });
}

platform::Button* MainMainMenu::PlayButton() {
    return _playButton;
}

MainMainMenu& MainMainMenu::PlayButton(Action action) {
    AddButtonAction(PlayButton(), std::move(action));
    return *this;
}

platform::Button* MainMainMenu::SettingsButton() {
    return _settingsButton;
}

MainMainMenu& MainMainMenu::SettingsButton(Action action) {
    AddButtonAction(SettingsButton(), std::move(action));
    return *this;
}

platform::Button* MainMainMenu::HighScoresButton() {
    return _highScoresButton;
}

MainMainMenu& MainMainMenu::HighScoresButton(Action action) {
    AddButtonAction(HighScoresButton(), std::move(action));
    return *this;
}

platform::Button* MainMainMenu::TutorialButton() {
    return _tutorialButton;
}

MainMainMenu& MainMainMenu::TutorialButton(Action action) {
    AddButtonAction(TutorialButton(), std::move(action));
    return *this;
}

// Each component is scaled to 0-255, rounded and clamped, then written as two digits, high half
// first: 0.5 becomes 128 and gives "80", while 1.2 is held at 255 and gives "FF".
std::string ColorToHex(platform::Color color, bool withAlpha) {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string hex;
    auto add = [&hex](float component) {
        const int v = std::clamp(static_cast<int>(std::lround(component * 255.f)), 0, 255);
        hex += DIGITS[v >> 4];
        hex += DIGITS[v & 15];
    };
    add(color.r);
    add(color.g);
    add(color.b);
    if (withAlpha) add(color.a);
    return hex;
}
