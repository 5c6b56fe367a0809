// What the screens, popups and the Arcade countdown say to a screen reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modes/ArcadeMode.h"
#include "services/Spoken.h"

namespace {

TEST(SpokenTest, popups_say_their_message_then_each_button) {
    struct Case {
        std::string message;
        std::vector<std::string> buttons;
        std::string said;
    } cases[] = {
        {"Quit the game?", {"Yes", "No"}, "Quit the game? Yes, button. No, button"},
        {"This level could not be loaded.", {"OK"}, "This level could not be loaded. OK, button"},
        {"Second chance", {"Continue", ""}, "Second chance. Continue, button. button"},
        {"", {"Done"}, "Done, button"},
    };
    for (const Case& c : cases) EXPECT_EQ(spoken::Popup(c.message, c.buttons), c.said) << c.message;
}

TEST(SpokenTest, every_main_screen_and_level_menu_has_a_title_and_the_rest_none) {
    for (Menus menu : {Menus::Main_Main, Menus::Main_Play, Menus::Main_ChallengeMode,
                       Menus::Main_ChallengeMode_LevelSelect, Menus::Main_TimeTrialMode, Menus::Main_Settings,
                       Menus::Main_HighScores, Menus::Main_ShapeThemes, Menus::Main_ColorThemes, Menus::Level_Pause,
                       Menus::Level_GameOver, Menus::Level_Reveal, Menus::Tutorial_Page1, Menus::Tutorial_Page2})
        EXPECT_FALSE(spoken::ScreenTitle(menu).empty()) << MenuName(menu);
    // The level itself is named by its mode when it starts; the loading screen is a pause in between.
    for (Menus menu : {Menus::Level_Level, Menus::LoadingScreen, Menus::Main_Quit, Menus::Unknown})
        EXPECT_EQ(spoken::ScreenTitle(menu), "") << MenuName(menu);
    EXPECT_EQ(spoken::ScreenTitle(Menus::Main_TimeTrialMode), "Daily Challenge");
    EXPECT_EQ(spoken::ModeTitle(GameModes::TimeTrial), "Daily Challenge");
}

// The countdown speaks the whole second the display has just turned to: 00:10 as it turns red, then
// each of the last five; never twice for one second, and not 00:00, which the time-up banner says.
TEST(ArcadeTimeWarningTest, the_countdown_speaks_at_ten_and_each_of_the_last_five_seconds) {
    struct Case {
        float before, after;
        std::string said;
    } cases[] = {
        {11.01f, 10.99f, "10 seconds left"}, {10.99f, 10.5f, ""},  {10.01f, 9.99f, ""},
        {6.01f, 5.99f, "5 seconds left"},    {5.5f, 5.2f, ""},     {4.01f, 3.99f, "3 seconds left"},
        {2.01f, 1.99f, "1 second left"},     {1.01f, 0.99f, ""},   {0.5f, 0, ""},
        {9.0f, 4.5f, "4 seconds left"},  // a cut-back's penalty jumps into the last seconds
        {12.0f, 8.0f, ""},               // and one over 00:10 says nothing of it
        {3.5f, 8.5f, ""},                // time added is no warning
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArcadeMode::TimeWarning(c.before, c.after), c.said) << c.before << " to " << c.after;
}

}  // namespace
