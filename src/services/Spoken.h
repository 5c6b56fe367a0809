#pragma once
// How the game's screens and popups are put into words for a screen reader: the same texts a sighted
// player reads, joined into short sentences.
#include <string>
#include <vector>

#include "core/vocabulary/GameEnums.h"
#include "core/vocabulary/Menus.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace spoken {

// "Play, button"; a button without a label says only that it is one.
std::string Button(const std::string& label);
// The message, then each button: "Are you sure? Yes, button. No, button".
std::string Popup(const std::string& message, const std::vector<std::string>& buttons);
// Sentences joined with full stops, the empty ones left out; one that ends in its own mark keeps it.
std::string Sentences(const std::vector<std::string>& parts);
// The title a screen shows at its top ("Main menu" for the one without); "" for a screen that is not
// announced (the loading screen, the level itself, whose mode speaks for it).
std::string ScreenTitle(Menus menu);
// The name the Play menu gives the mode ("Daily Challenge" for the daily puzzles).
std::string ModeTitle(GameModes mode);
// The content of a text, "" when it is missing or not shown.
std::string ShownText(const platform::Text* text);
// The text of an object or of the first text under it, "" when it is missing or not shown.
std::string ShownText(platform::GameObject* object);

}  // namespace spoken
