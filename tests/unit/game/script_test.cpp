// Driver scripts: every command's form, comments and blank lines, and bad lines refused with their
// line number before anything runs.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/Script.h"

namespace {

using app::CommandKind;
using app::ParseScript;

// The script has one command per line and no blanks or comments, so command i must come from line
// i + 1. The checks below index into the result on that basis, so add a new command at the end to
// keep the fixed indices right.
TEST(ScriptTest, every_command_parses) {
    const auto parse = ParseScript(
        "frames 30\n"
        "wait 1.5\n"
        "tap 10 20.5\n"
        "tap @hintsButton\n"
        "down 1 2\n"
        "move 3 4\n"
        "up\n"
        "key back\n"
        "background\n"
        "foreground\n"
        "clock 1700000000\n"
        "ads slow\n"
        "screenshot out/shot.png\n"
        "dump\n"
        "state\n"
        "autoplay 2\n"
        "quit\n"
        "window 960x540\n");
    // Script lines count from 1, which leaves 0 free to mean that the whole script parsed.
    ASSERT_EQ(parse.errorLine, 0) << parse.error;
    const auto& c = parse.commands;
    ASSERT_EQ(c.size(), 18u);
    // The entries follow the order of the script lines. The word tap gives two kinds: Tap for a
    // pair of coordinates and TapObject for a name after @.
    const CommandKind kinds[] = {CommandKind::Frames,     CommandKind::Wait,  CommandKind::Tap,   CommandKind::TapObject,
                                 CommandKind::Down,       CommandKind::Move,  CommandKind::Up,    CommandKind::Key,
                                 CommandKind::Background, CommandKind::Foreground, CommandKind::Clock, CommandKind::Ads,
                                 CommandKind::Screenshot, CommandKind::Dump,  CommandKind::State, CommandKind::Autoplay,
                                 CommandKind::Quit,       CommandKind::Window};
    // The bound is c.size(), so the size assertion above is what keeps kinds[i] inside its table.
    for (std::size_t i = 0; i < c.size(); ++i) {
        EXPECT_EQ(c[i].kind, kinds[i]) << "line " << i + 1;
        EXPECT_EQ(c[i].line, static_cast<int>(i) + 1);
    }
    // Kinds share fields: Autoplay stores its number in seconds as Wait does, and Window stores
    // its two numbers in x and y, so 960x540 gives x = 960 and y = 540. The @ of a named tap is
    // not part of text.
    EXPECT_EQ(c[0].count, 30);
    EXPECT_DOUBLE_EQ(c[1].seconds, 1.5);
    EXPECT_FLOAT_EQ(c[2].x, 10);
    EXPECT_FLOAT_EQ(c[2].y, 20.5f);
    EXPECT_EQ(c[3].text, "hintsButton");
    EXPECT_FLOAT_EQ(c[4].x, 1);
    EXPECT_FLOAT_EQ(c[5].y, 4);
    EXPECT_EQ(c[7].text, "back");
    EXPECT_EQ(c[10].epoch, 1700000000);
    EXPECT_EQ(c[11].text, "slow");
    EXPECT_EQ(c[12].text, "out/shot.png");
    EXPECT_DOUBLE_EQ(c[15].seconds, 2);
    EXPECT_FLOAT_EQ(c[17].x, 960);
    EXPECT_FLOAT_EQ(c[17].y, 540);
}

TEST(ScriptTest, key_and_pad_commands_name_the_key_they_press) {
    using platform::NavKey;
    struct Case {
        const char* line;
        CommandKind kind;
        // nav and back are independent: "key back" sets only the flag, "key escape" sets both, and
        // the other cases set only nav.
        std::optional<NavKey> nav;
        bool back;
    };
    // Pad directions give the same NavKey as the arrow keys, so only the kind tells "pad up" from
    // "key up". The buttons a, b and start have values of their own, and "pad b" leaves back
    // false.
    const Case cases[] = {
        {"key back", CommandKind::Key, std::nullopt, true},
        {"key escape", CommandKind::Key, NavKey::Escape, true},
        {"key left", CommandKind::Key, NavKey::Left, false},
        {"key right", CommandKind::Key, NavKey::Right, false},
        {"key up", CommandKind::Key, NavKey::Up, false},
        {"key down", CommandKind::Key, NavKey::Down, false},
        {"key enter", CommandKind::Key, NavKey::Enter, false},
        {"key space", CommandKind::Key, NavKey::Space, false},
        {"key tab", CommandKind::Key, NavKey::Tab, false},
        {"key shift-tab", CommandKind::Key, NavKey::ShiftTab, false},
        {"key h", CommandKind::Key, NavKey::H, false},
        {"key m", CommandKind::Key, NavKey::M, false},
        {"key p", CommandKind::Key, NavKey::P, false},
        {"pad a", CommandKind::Pad, NavKey::PadA, false},
        {"pad b", CommandKind::Pad, NavKey::PadB, false},
        {"pad start", CommandKind::Pad, NavKey::PadStart, false},
        {"pad up", CommandKind::Pad, NavKey::Up, false},
        {"pad down", CommandKind::Pad, NavKey::Down, false},
        {"pad left", CommandKind::Pad, NavKey::Left, false},
        {"pad right", CommandKind::Pad, NavKey::Right, false},
    };
    for (const Case& c : cases) {
        const auto parse = ParseScript(c.line);
        ASSERT_EQ(parse.errorLine, 0) << c.line << ": " << parse.error;
        // A failed ASSERT leaves the whole test, not just this case, which keeps commands[0] from
        // being read out of an empty list.
        ASSERT_EQ(parse.commands.size(), 1u) << c.line;
        const auto& got = parse.commands[0];
        EXPECT_EQ(got.kind, c.kind) << c.line;
        EXPECT_EQ(got.nav, c.nav) << c.line;
        EXPECT_EQ(got.back, c.back) << c.line;
    }
}

TEST(ScriptTest, comments_blank_lines_and_line_numbers) {
    const auto parse = ParseScript(
        "# a scripted run\n"
        "\n"
        "   \t\n"
        "frames 2   # settle\n"
        "dump#no space before the comment\n"
        "\r\n"
        "state\r\n");
    ASSERT_EQ(parse.errorLine, 0) << parse.error;
    ASSERT_EQ(parse.commands.size(), 3u);
    EXPECT_EQ(parse.commands[0].line, 4);
    EXPECT_EQ(parse.commands[0].count, 2);
    // The # ends the command word even with no space before it.
    EXPECT_EQ(parse.commands[1].kind, CommandKind::Dump);
    EXPECT_EQ(parse.commands[1].line, 5);
    EXPECT_EQ(parse.commands[2].kind, CommandKind::State);
    EXPECT_EQ(parse.commands[2].line, 7);
    EXPECT_TRUE(ParseScript("").commands.empty());
    EXPECT_EQ(ParseScript("frames 1").commands.size(), 1u) << "the last line needs no newline";
}

// The name is everything after the @ up to the end of the line or a #, with outer whitespace
// trimmed and inner spaces kept. In "tap @Red A # the first cell" the comment has to go before the
// trimming, or the name would keep a trailing space.
TEST(ScriptTest, tap_by_name_keeps_spaces_and_paths) {
    struct Case {
        const char* line;
        const char* name;
    };
    const Case cases[] = {
        {"tap @Red A", "Red A"},
        {"tap @Canvas/BottomOverlay/hintsButton", "Canvas/BottomOverlay/hintsButton"},
        {"  tap   @pressButton   ", "pressButton"},
        {"tap @pressButton\t\r", "pressButton"},
        {"tap @Red A # the first cell", "Red A"},
    };
    for (const Case& c : cases) {
        const auto parse = ParseScript(c.line);
        ASSERT_EQ(parse.errorLine, 0) << c.line << ": " << parse.error;
        ASSERT_EQ(parse.commands.size(), 1u) << c.line;
        EXPECT_EQ(parse.commands[0].kind, CommandKind::TapObject) << c.line;
        EXPECT_EQ(parse.commands[0].text, c.name) << c.line;
    }
}

TEST(ScriptTest, bad_lines_are_refused_with_their_line_number) {
    struct Case {
        const char* line;
        // For a bad key name this is one of the accepted names, such as "back" for "key home", so
        // echoing the line is not enough to pass.
        const char* mentions;  // a word the message must contain
    };
    // Words are case-sensitive, so "Frames" and "key Left" fail. Among the numbers, 1e999
    // overflows a double, while 1e39 and 1e300 fit one but exceed the largest float, about 3.4e38.
    // The nan cases matter because comparisons such as nan < 0 are false, so a simple range check
    // would let them through.
    const Case cases[] = {
        {"jump 3", "jump"},
        {"Frames 3", "Frames"},
        {"frames", "frames"},
        {"frames -1", "frames"},
        {"frames 2.5", "frames"},
        {"frames 10 20", "frames"},
        {"frames lots", "frames"},
        {"wait", "wait"},
        {"wait -1", "wait"},
        {"wait nan", "wait"},
        {"wait inf", "wait"},
        {"tap", "tap"},
        {"tap 10", "tap"},
        {"tap 10 x", "tap"},
        {"tap 1e999 5", "tap"},
        {"tap nan 5", "tap"},
        {"tap 5 -inf", "tap"},
        {"tap 1e300 5", "tap"},
        {"move 5 1e39", "move"},
        {"down NAN 1", "down"},
        {"tap @", "tap"},
        {"tap @   ", "tap"},
        {"down 1", "down"},
        {"move", "move"},
        {"up now", "up"},
        {"dump all", "dump"},
        {"quit 0", "quit"},
        {"key home", "back"},
        {"key", "back"},
        {"key Left", "left"},
        {"key left right", "left"},
        {"key a", "enter"},
        {"pad", "pad"},
        {"pad x", "pad"},
        {"pad back", "pad"},
        {"pad enter", "pad"},
        {"clock", "clock"},
        {"clock 12.5", "clock"},
        {"ads maybe", "ads"},
        {"ads", "ads"},
        {"screenshot", "screenshot"},
        {"screenshot a b", "screenshot"},
        {"autoplay", "autoplay"},
        {"window", "window"},
        {"window 960", "window"},
        {"window 960x", "window"},
        {"window 960x540x2", "window"},
        {"window 960 540", "window"},
        {"window 10x540", "window"},
        {"window 960x99999", "window"},
        {"autoplay nan", "autoplay"},
        {"autoplay inf", "autoplay"},
        {"autoplay 1e999", "autoplay"},
        {"wait infinity", "wait"},
        {"wait -nan", "wait"},
    };
    for (const Case& c : cases) {
        // The bad line sits third, after a valid command and a comment, so the expected number
        // also proves that comment lines are counted.
        const auto parse = ParseScript(std::string("frames 1\n# fine so far\n") + c.line + "\nframes 1\n");
        EXPECT_EQ(parse.errorLine, 3) << c.line;
        EXPECT_NE(parse.error.find(c.mentions), std::string::npos) << c.line << " -> " << parse.error;
        EXPECT_TRUE(parse.commands.empty()) << c.line << ": a bad script runs nothing";
    }
}

// Both bad lines contain "bogus", so the line number is what shows that the earlier one was
// reported.
TEST(ScriptTest, first_bad_line_is_the_one_reported) {
    const auto parse = ParseScript("frames 1\nbogus\nalso bogus\n");
    EXPECT_EQ(parse.errorLine, 2);
    EXPECT_NE(parse.error.find("bogus"), std::string::npos);
}

// Zero is allowed for frames and wait, though -1 is refused for both. Coordinates and clock also
// accept negative values.
TEST(ScriptTest, numbers_at_the_edges) {
    const auto parse = ParseScript("frames 0\nwait 0\ntap -5 -7.25\nclock -1\nclock 0\n");
    ASSERT_EQ(parse.errorLine, 0) << parse.error;
    ASSERT_EQ(parse.commands.size(), 5u);
    EXPECT_EQ(parse.commands[0].count, 0);
    EXPECT_DOUBLE_EQ(parse.commands[1].seconds, 0);
    EXPECT_FLOAT_EQ(parse.commands[2].x, -5);
    EXPECT_FLOAT_EQ(parse.commands[2].y, -7.25f);
    EXPECT_EQ(parse.commands[3].epoch, -1);
    // A count too large to be a real run is refused rather than left to spin.
    EXPECT_NE(ParseScript("frames 99999999999999999999").errorLine, 0);
    // This count fits in 64 bits, unlike the 20-digit one above, so a failed 64-bit conversion
    // cannot be what refuses it.
    EXPECT_NE(ParseScript("frames 1000000000000").errorLine, 0);
}

}  // namespace
