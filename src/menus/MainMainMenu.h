#pragma once
// The main menu: Play, Settings, High Scores and the tutorial. It only holds its buttons; what they do
// is bound by the scene's screen manager.
//
// The scene data hands it its buttons: "playButton", "settingsButton", "highScoresButton",
// "tutorialButton".
#include <functional>
#include <string>

#include "platform/UI.h"
#include "services/Menu.h"

class MainMainMenu : public Menu {
public:
    struct Parts {
        platform::Button* playButton = nullptr;
        platform::Button* settingsButton = nullptr;
        platform::Button* highScoresButton = nullptr;
        platform::Button* tutorialButton = nullptr;
    };

    explicit MainMainMenu(const Parts& parts)
        : _playButton(parts.playButton),
          _settingsButton(parts.settingsButton),
          _highScoresButton(parts.highScoresButton),
          _tutorialButton(parts.tutorialButton) {}
    const char* KindName() const override { return "MainMainMenu"; }

    // Each binder adds one handler that plays the button sound and then runs the action; binding
    // twice adds two.
    platform::Button* PlayButton();
    MainMainMenu& PlayButton(Action action);
    platform::Button* SettingsButton();
    MainMainMenu& SettingsButton(Action action);
    platform::Button* HighScoresButton();
    MainMainMenu& HighScoresButton(Action action);
    platform::Button* TutorialButton();
    MainMainMenu& TutorialButton(Action action);

private:
    platform::Button* _playButton = nullptr;
    platform::Button* _settingsButton = nullptr;
    platform::Button* _highScoresButton = nullptr;
    platform::Button* _tutorialButton = nullptr;
};

// The handler every main-scene menu button gets: the button sound, then the action.
void AddButtonAction(platform::Button* button, std::function<void()> action);
// The button sound alone, for binders that add it as a handler of its own.
void PlayButtonSound();
// A colour as upper-case hexadecimal digits for a rich-text tag: RRGGBB, or RRGGBBAA with alpha.
std::string ColorToHex(platform::Color color, bool withAlpha);
