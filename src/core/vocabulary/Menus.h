#pragma once
// Every screen of the three scenes, held in memory only. The numbers are fixed because the Level scene's
// screens are known by them; 12 is unused, so the Level values start at 13.
#include <optional>
#include <string_view>

enum class Menus {
    Main_Quit = 0,  // not a screen: the main menu's back target, which asks to quit
    Main_Main = 1,
    Main_Play = 2,
    Main_ChallengeMode = 3,
    Main_ChallengeMode_LevelSelect = 4,
    Main_TimeTrialMode = 5,
    Main_Settings = 6,
    Main_Themes = 7,  // no screen uses it
    Main_HighScores = 8,
    Main_ShapeThemes = 9,
    Main_ColorThemes = 10,
    Main_Tutorial = 11,  // no screen uses it
    Level_Level = 13,
    Level_Pause = 14,
    Level_GameOver = 15,
    Level_Reveal = 16,
    Tutorial_Page1 = 17,
    Tutorial_Page2 = 18,
    LoadingScreen = 19,
    Unknown = 20,  // "no value": the previous-menu argument when the caller keeps the default back target
};

namespace menus_detail {
struct MenuName {
    Menus menu;
    const char* name;
};
inline constexpr MenuName MENU_NAMES[] = {
    {Menus::Main_Quit, "Main_Quit"},
    {Menus::Main_Main, "Main_Main"},
    {Menus::Main_Play, "Main_Play"},
    {Menus::Main_ChallengeMode, "Main_ChallengeMode"},
    {Menus::Main_ChallengeMode_LevelSelect, "Main_ChallengeMode_LevelSelect"},
    {Menus::Main_TimeTrialMode, "Main_TimeTrialMode"},
    {Menus::Main_Settings, "Main_Settings"},
    {Menus::Main_Themes, "Main_Themes"},
    {Menus::Main_HighScores, "Main_HighScores"},
    {Menus::Main_ShapeThemes, "Main_ShapeThemes"},
    {Menus::Main_ColorThemes, "Main_ColorThemes"},
    {Menus::Main_Tutorial, "Main_Tutorial"},
    {Menus::Level_Level, "Level_Level"},
    {Menus::Level_Pause, "Level_Pause"},
    {Menus::Level_GameOver, "Level_GameOver"},
    {Menus::Level_Reveal, "Level_Reveal"},
    {Menus::Tutorial_Page1, "Tutorial_Page1"},
    {Menus::Tutorial_Page2, "Tutorial_Page2"},
    {Menus::LoadingScreen, "LoadingScreen"},
    {Menus::Unknown, "Unknown"},
};
}  // namespace menus_detail

// The value's own name, as the driver's state line reports it; "" for a number outside the enum.
inline const char* MenuName(Menus menu) {
    for (const auto& entry : menus_detail::MENU_NAMES)
        if (entry.menu == menu) return entry.name;
    return "";
}

// The value with that exact name, or nothing.
inline std::optional<Menus> MenuFromName(std::string_view name) {
    for (const auto& entry : menus_detail::MENU_NAMES)
        if (name == entry.name) return entry.menu;
    return std::nullopt;
}
