/*
 * Builds the phrases for a screen reader. Popup turns each label into a Button phrase and leaves
 * the punctuation between them to Sentences, while the title functions are plain lookups. Empty
 * text stands for nothing to say throughout, and Sentences drops it, so results can be joined
 * without checking them first.
 */
#include "services/Spoken.h"

#include "platform/SceneGraph.h"
#include "platform/UI.h"

namespace spoken {

std::string Button(const std::string& label) { return label.empty() ? "button" : label + ", button"; }

// Joins {"Are you sure?", "", "Yes, button"} into "Are you sure? Yes, button": the question mark
// stands, the empty part leaves no gap, and the last part gets no full stop.
std::string Sentences(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        // The separator goes in before a part and only after earlier text, which also guarantees
        // that back() has a character to read.
        if (!text.empty()) {
            const char last = text.back();
            if (last != '.' && last != '!' && last != '?') text += '.';
            text += ' ';
        }
        text += part;
    }
    return text;
}

std::string Popup(const std::string& message, const std::vector<std::string>& buttons) {
    std::vector<std::string> parts{message};
    for (const std::string& label : buttons) parts.push_back(Button(label));
    return Sentences(parts);
}

std::string ScreenTitle(Menus menu) {
    switch (menu) {
        case Menus::Main_Main: return "Main menu";
        case Menus::Main_Play: return "Play";
        case Menus::Main_ChallengeMode: return "Casual";
        case Menus::Main_ChallengeMode_LevelSelect: return "Levels";
        case Menus::Main_TimeTrialMode: return "Daily Challenge";
        case Menus::Main_Settings: return "Settings";
        case Menus::Main_HighScores: return "High Scores";
        case Menus::Main_ShapeThemes: return "Shape Themes";
        case Menus::Main_ColorThemes: return "Color Themes";
        case Menus::Level_Pause: return "Paused";
        case Menus::Level_GameOver: return "Game over";
        case Menus::Level_Reveal: return "Solution";
        case Menus::Tutorial_Page1: return "Tutorial, page 1";
        case Menus::Tutorial_Page2: return "Tutorial, page 2";
        // A menu without a title here falls silent rather than failing.
        default: return "";
    }
}

std::string ModeTitle(GameModes mode) {
    switch (mode) {
        case GameModes::Arcade: return "Arcade";
        case GameModes::Casual: return "Casual";
        case GameModes::TimeTrial: return "Daily Challenge";
        case GameModes::Tutorial: return "Tutorial";
        case GameModes::Zen: return "Zen";
    }
    // With no default label above, compilers that check enum switches can point out a mode left
    // without a name.
    return "";
}

std::string ShownText(const platform::Text* text) {
    if (!text || !text->gameObject().ActiveInHierarchy()) return "";
    return text->Content();
}

std::string ShownText(platform::GameObject* object) {
    if (!object || !object->ActiveInHierarchy()) return "";
    auto* found = object->GetComponentInChildren<platform::Text>();
    return found ? found->Content() : "";
}

}  // namespace spoken
