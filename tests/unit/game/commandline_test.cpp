// The command line: defaults, every option, and the values it refuses with a message naming them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

using app::ParseCommandLine;
using Args = std::vector<std::string>;

// The seed is optional, so a run without one can be told apart from a run seeded with 0.
TEST(CommandLineTest, no_arguments_is_the_windowed_game) {
    const auto r = ParseCommandLine({});
    EXPECT_TRUE(r.error.empty());
    EXPECT_FALSE(r.help);
    EXPECT_FALSE(r.options.headless);
    EXPECT_EQ(r.options.width, 540);
    EXPECT_EQ(r.options.height, 960);
    EXPECT_FALSE(r.options.seed.has_value());
    EXPECT_TRUE(r.options.play.empty());
}

// These options must also be accepted together: --interactive passes here beside --headless and
// --script -, while the table of refusals turns it down beside --script run.txt or --autoplay.
TEST(CommandLineTest, every_option_is_read) {
    const auto r = ParseCommandLine({"--headless", "--script", "-", "--data-dir", "/tmp/d", "--resources", "/tmp/r",
                                     "--window", "1080x1920", "--seed", "18446744073709551615", "--play",
                                     "casual:Starter Pack:12", "--render-every-frame", "--interactive",
                                     "--quit-after-first-frame"});
    ASSERT_TRUE(r.error.empty()) << r.error;
    const auto& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.resources, "/tmp/r");
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 1920);
    // Fatal, because dereferencing an empty optional on the next line would be undefined
    // behaviour.
    ASSERT_TRUE(o.seed.has_value());
    // This is 2^64 - 1, the largest unsigned 64-bit value: a signed 64-bit integer could not hold
    // it, and a double would round it to 2^64.
    EXPECT_EQ(*o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.play, "casual:Starter Pack:12");
    EXPECT_TRUE(o.renderEveryFrame);
    EXPECT_TRUE(o.interactive);
    EXPECT_TRUE(o.quitAfterFirstFrame);
}

TEST(CommandLineTest, help_and_autoplay) {
    EXPECT_TRUE(ParseCommandLine({"--help"}).help);
    EXPECT_TRUE(ParseCommandLine({"-h"}).help);
    EXPECT_FALSE(app::Usage().empty());
    // --headless needs something to drive it: --autoplay is enough without a script, while
    // --headless alone is refused in the table below. The fraction in 12.5 would be lost if the
    // value were read as an integer.
    const auto r = ParseCommandLine({"--headless", "--autoplay", "12.5"});
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_DOUBLE_EQ(r.options.autoplaySeconds, 12.5);
}

TEST(CommandLineTest, good_play_and_window_values) {
    // A casual value is a pack and a number split by colons; 0 is accepted, while casual:pack:-1
    // is refused below.
    for (const char* play : {"arcade", "zen", "casual:p:0", "casual:Pack_1:7"}) {
        const auto r = ParseCommandLine({"--play", play});
        EXPECT_TRUE(r.error.empty()) << play << ": " << r.error;
        EXPECT_EQ(r.options.play, play);
    }
    struct Window {
        const char* text;
        int w, h;
    };
    // 64 and 8192 are the inclusive limits of a side, since the table below refuses 63x960 and
    // 540x8193. The last row shows that a window may be wider than high.
    for (const Window& c : {Window{"64x64", 64, 64}, Window{"8192x8192", 8192, 8192}, Window{"1920x1080", 1920, 1080}}) {
        const auto r = ParseCommandLine({"--window", c.text});
        ASSERT_TRUE(r.error.empty()) << c.text << ": " << r.error;
        EXPECT_EQ(r.options.width, c.w) << c.text;
        EXPECT_EQ(r.options.height, c.h) << c.text;
    }
}

TEST(CommandLineTest, refused_command_lines_name_the_problem) {
    struct Case {
        Args args;
        // Text the message must contain somewhere: often the bad value, otherwise the name of an
        // option. For instance, --headless alone must give a message that mentions --script.
        const char* mentions;
    };
    // The --autoplay rows go past plain syntax: 1e999 overflows a double, but 1e300 is finite and
    // still refused, so a check for infinity alone would not satisfy them.
    const Case cases[] = {
        {{"--fullscreen"}, "--fullscreen"},
        {{"headless"}, "headless"},
        {{"--script"}, "--script"},
        {{"--headless", "--script"}, "--script"},
        {{"--data-dir"}, "--data-dir"},
        {{"--window"}, "--window"},
        {{"--window", "540"}, "540"},
        {{"--window", "540x"}, "540x"},
        {{"--window", "x960"}, "x960"},
        {{"--window", "540X960"}, "540X960"},
        {{"--window", "540x960x2"}, "540x960x2"},
        {{"--window", "63x960"}, "63x960"},
        {{"--window", "540x8193"}, "540x8193"},
        {{"--window", "-540x960"}, "-540x960"},
        {{"--seed", "abc"}, "abc"},
        {{"--seed", ""}, "--seed"},
        {{"--seed", "12x"}, "12x"},
        {{"--seed", "-1"}, "-1"},
        {{"--seed", " 7"}, "--seed"},
        {{"--play", "casual"}, "casual"},
        {{"--play", "casual:"}, "casual:"},
        {{"--play", "casual:pack"}, "casual:pack"},
        {{"--play", "casual::3"}, "casual::3"},
        {{"--play", "casual:pack:"}, "casual:pack:"},
        {{"--play", "casual:pack:two"}, "casual:pack:two"},
        {{"--play", "casual:pack:-1"}, "casual:pack:-1"},
        {{"--play", "Arcade"}, "Arcade"},
        {{"--play", "tutorial"}, "tutorial"},
        {{"--play"}, "--play"},
        {{"--autoplay", "0"}, "--autoplay"},
        {{"--autoplay", "soon"}, "soon"},
        {{"--headless", "--autoplay", "nan"}, "nan"},
        {{"--headless", "--autoplay", "NaN"}, "NaN"},
        {{"--headless", "--autoplay", "inf"}, "inf"},
        {{"--headless", "--autoplay", "infinity"}, "infinity"},
        {{"--headless", "--autoplay", "1e999"}, "1e999"},
        {{"--headless", "--autoplay", "1e300"}, "1e300"},
        {{"--headless", "--autoplay", "-inf"}, "-inf"},
        {{"--headless", "--autoplay", "5s"}, "5s"},
        {{"--headless"}, "--script"},
        {{"--script", "run.txt"}, "--headless"},
        {{"--headless", "--script", "run.txt", "--interactive"}, "--interactive"},
        {{"--headless", "--autoplay", "5", "--interactive"}, "--interactive"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& a : c.args) shown += a + " ";
        const auto r = ParseCommandLine(c.args);
        EXPECT_FALSE(r.error.empty()) << shown;
        // find gives npos when the text is absent. Both checks are non-fatal, so one bad row does
        // not hide the rest.
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << shown << "-> " << r.error;
    }
}

}  // namespace
