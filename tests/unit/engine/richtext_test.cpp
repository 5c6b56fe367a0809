/*
 * Checks the markup parser through what it returns: ParseRichText splits a string into runs of
 * text that share a style, with line breaks as separate marker runs, and StripRichText gives back
 * the text with its markup removed. The cases fix which tags are understood, how they nest and
 * what happens to malformed ones, which stay visible as plain text instead of raising an error.
 * Most tests go through a helper that leaves the break markers out, so run indexes there count
 * text alone. The last test covers the Text component, which relies on a font backend installed
 * globally and therefore has to be uninstalled again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/UI.h"
#include "platform/engine/Backends.h"
#include "platform/engine/RichText.h"

using platform::Color;
using platform::engine::LineAlign;
using platform::engine::ParseColorValue;
using platform::engine::ParseRichText;
using platform::engine::RunSize;
using platform::engine::StripRichText;
using platform::engine::TextRun;

namespace {

// Leaves out the break markers, so "a\nb" gives two entries, not three. Tests that care about the
// markers or their style call ParseRichText directly.
std::vector<TextRun> TextRunsOf(const std::string& s) {
    std::vector<TextRun> out;
    for (const TextRun& r : ParseRichText(s))
        if (!r.lineBreak) out.push_back(r);
    return out;
}

// The tolerance absorbs float rounding but is far below one 8-bit step (1/255, about 0.0039), so a
// channel that is off by one still fails.
bool Near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f &&
           std::fabs(a.a - b.a) < 1e-4f;
}

// Expected channels have to go through this division: 0x80 is 128/255, about 0.502, and a plain
// 0.5 would miss by more than Near allows.
constexpr float C255(int v) { return static_cast<float>(v) / 255.f; }

}  // namespace

TEST(RichTextParse, plain_text_is_one_unstyled_run) {
    const auto runs = ParseRichText("Return to the main menu?");
    // ASSERT, not EXPECT, guards the run count throughout: the lines after it index into the
    // vector and would read past its end if a run were missing.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "Return to the main menu?");
    EXPECT_FALSE(runs[0].lineBreak);
    EXPECT_FALSE(runs[0].color.has_value());
    EXPECT_FALSE(runs[0].bold);
    EXPECT_EQ(runs[0].size.kind, RunSize::Kind::Base);
    EXPECT_FALSE(runs[0].align.has_value());
}

TEST(RichTextParse, empty_text_has_no_runs) { EXPECT_TRUE(ParseRichText("").empty()); }

// Short hex forms double each digit, so #F80 reads as FF 88 00 and a fourth digit is alpha.
// Without alpha digits the colour is opaque. Names match in any case, and quotes round a value are
// dropped.
TEST(RichTextColor, every_colour_form) {
    struct Case { const char* value; Color expected; };
    const Case cases[] = {
        {"#FF0000", {1, 0, 0, 1}},
        {"#3498db", {C255(0x34), C255(0x98), C255(0xDB), 1}},
        {"#FFB20080", {1, C255(0xB2), 0, C255(0x80)}},
        {"#66FF8C00", {C255(0x66), 1, C255(0x8C), 0}},
        {"#F80", {1, C255(0x88), 0, 1}},
        {"#F808", {1, C255(0x88), 0, C255(0x88)}},
        {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 1, 0, 1}},
        {"orange", {1, C255(0x80), 0, 1}},
        {"purple", {C255(0xA0), C255(0x20), C255(0xF0), 1}},
        {"grey", {C255(0x80), C255(0x80), C255(0x80), 1}},
        {"gray", {C255(0x80), C255(0x80), C255(0x80), 1}},
        {"Green", {0, 1, 0, 1}},
        {"\"red\"", {1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const auto runs = TextRunsOf(std::string("<color=") + c.value + ">x</color>");
        ASSERT_EQ(runs.size(), 1u);
        ASSERT_TRUE(runs[0].color.has_value());
        EXPECT_TRUE(Near(*runs[0].color, c.expected));
        EXPECT_EQ(runs[0].text, "x");
    }
}

// A value that fails to parse leaves the whole tag in the text and opens no colour. The digit
// count matters as much as the digits: five or seven are refused, while three, four, six and eight
// are accepted above.
TEST(RichTextColor, values_that_are_not_colours_stay_visible) {
    for (const char* tag : {"<color=#GG0000>", "<color=#12345>", "<color=#>", "<color=chartreuse>", "<color=>"}) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(StripRichText(std::string(tag) + "x"), std::string(tag) + "x");
        for (const TextRun& r : ParseRichText(std::string(tag) + "x")) EXPECT_FALSE(r.color.has_value());
    }
    EXPECT_FALSE(ParseColorValue("#1234567").has_value());
    EXPECT_FALSE(ParseColorValue("").has_value());
}

TEST(RichTextBold, bold_only_between_its_tags) {
    const auto runs = TextRunsOf("a<b>b</b>c");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_FALSE(runs[0].bold);
    EXPECT_EQ(runs[1].text, "b");
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_FALSE(runs[2].bold);
}

// Each closer ends its own kind of tag, whatever was opened last. With a single stack shared by
// all tags, </color> would meet the bold on top and either fail or end the wrong style.
TEST(RichTextNesting, tags_closed_in_another_order_than_opened) {
    // The hint offer closes its colour before its bold.
    const auto runs = TextRunsOf("Watch an ad to earn\n<color=#FFFF00><b>+1 Hints</color></b>?");
    // Run 0 is the text before the newline; the break itself was filtered out, so the styled part
    // is run 1.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].text, "+1 Hints");
    EXPECT_TRUE(runs[1].bold);
    EXPECT_TRUE(Near(*runs[1].color, {1, 1, 0, 1}));
    EXPECT_EQ(runs[2].text, "?");
    EXPECT_FALSE(runs[2].bold);
    EXPECT_FALSE(runs[2].color.has_value());

    // The same crossing the other way round. No text follows the closers, so they leave no empty
    // run behind.
    const auto reset = TextRunsOf("<b><color=#EB3B5A>Are you sure?</b></color>");
    ASSERT_EQ(reset.size(), 1u);
    EXPECT_TRUE(reset[0].bold);
    EXPECT_TRUE(Near(*reset[0].color, {C255(0xEB), C255(0x3B), C255(0x5A), 1}));
}

// Closing the inner colour brings back the outer one, so c is red again, and d has no colour at
// all instead of an explicit default.
TEST(RichTextNesting, inner_colour_ends_before_the_outer_one) {
    const auto runs = TextRunsOf("<color=red>a<color=blue>b</color>c</color>d");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_TRUE(Near(*runs[0].color, {1, 0, 0, 1}));
    EXPECT_TRUE(Near(*runs[1].color, {0, 0, 1, 1}));
    EXPECT_TRUE(Near(*runs[2].color, {1, 0, 0, 1}));
    EXPECT_FALSE(runs[3].color.has_value());
}

// Bold counts its depth: two openers, then one closer leaves a depth of one, so the inner b is
// still bold and joins a into "ab". Only the second closer makes c plain.
TEST(RichTextNesting, nested_bold_needs_both_closed) {
    const auto runs = TextRunsOf("<b><b>a</b>b</b>c");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "ab");
    EXPECT_TRUE(runs[0].bold);
    EXPECT_FALSE(runs[1].bold);
}

// The runs are "Continue", the break and "with +10s". A line end resets nothing, and the marker
// between the lines carries the open styles as well.
TEST(RichTextNesting, unclosed_tags_last_to_the_end_across_lines) {
    const auto runs = ParseRichText("<color=green><b>Continue\nwith +10s");
    ASSERT_EQ(runs.size(), 3u);
    for (const TextRun& r : runs) {
        EXPECT_TRUE(r.bold);
        EXPECT_TRUE(Near(*r.color, {0, 1, 0, 1}));
    }
    EXPECT_TRUE(runs[1].lineBreak);
}

// Stray closers vanish from the text, unlike unknown tags, which stay. As they change no style
// either, x and y end up in one run.
TEST(RichTextNesting, closing_tags_with_nothing_open_are_dropped) {
    const auto runs = TextRunsOf("</b>x</color></size></align>y");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "xy");
    EXPECT_FALSE(runs[0].bold);
    // The best-time caption ends with a bold that never opened.
    EXPECT_EQ(StripRichText("Best: 01:15</b>"), "Best: 01:15");
    // A stray closer must not cancel a later opener.
    const auto later = TextRunsOf("</b></b><b>z");
    // If the two stray closers took the bold depth to -2, the opener would raise it to just -1 and
    // z would come out plain.
    ASSERT_EQ(later.size(), 1u);
    EXPECT_TRUE(later[0].bold);
}

// A "<" starts a tag only if a known one follows. In "x<y<b>z</b>" the second "<" ends the first
// attempt, so "x<y" is kept and <b> still works; in "<<b>>" the outer signs survive as "<>".
// Unknown tags such as <i> stay, closer included.
TEST(RichTextLiterals, a_less_than_sign_that_is_not_a_tag) {
    struct Case { const char* in; const char* plain; };
    const Case cases[] = {
        {"a < b", "a < b"},
        {"1<2", "1<2"},
        {"a<", "a<"},
        {"<", "<"},
        {"x<y<b>z</b>", "x<yz"},
        {"<<b>>", "<>"},
        {"<>", "<>"},
        {"1 <3 and 4> 2", "1 <3 and 4> 2"},
        {"<i>x</i>", "<i>x</i>"},
        {"<sprite=1>", "<sprite=1>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(StripRichText(c.in), c.plain);
    }
    const auto runs = TextRunsOf("x<y<b>z</b>");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_FALSE(runs[0].bold);
    EXPECT_TRUE(runs[1].bold);
}

// Found by fuzzing: an unknown "tag" running over a line end was kept as one piece of text, so its
// line break was drawn as a glyph instead of breaking the line.
TEST(RichTextLiterals, a_line_break_ends_a_tag_that_is_not_closed_on_its_line) {
    const auto runs = ParseRichText("a <x\ny> b");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "a <x");
    EXPECT_TRUE(runs[1].lineBreak);
    EXPECT_EQ(runs[2].text, "y> b");
    // The split "<b" never opened bold, so it stays as text on both lines, while the later </b>
    // has nothing to close and is dropped.
    EXPECT_EQ(StripRichText("<b\n>bold?</b>"), "<b\n>bold?");
    for (const TextRun& run : ParseRichText("<rh\nhign=center>cen\r\n<color=\n#fff>")) {
        SCOPED_TRACE(run.text);
        EXPECT_EQ(run.text.find('\n'), std::string::npos);
    }
}

// A unit decides the kind where there is one: px is absolute, % and em are relative, with 50%
// stored as 0.5. For bare numbers the value decides, so 0.9 is a factor and 40 a size. Quotes and
// outer spaces are ignored.
TEST(RichTextSize, size_forms) {
    struct Case { const char* value; RunSize::Kind kind; float size; };
    const Case cases[] = {
        {"40", RunSize::Kind::Absolute, 40},
        {"50%", RunSize::Kind::Relative, 0.5f},
        {"150%", RunSize::Kind::Relative, 1.5f},
        {"0.9", RunSize::Kind::Relative, 0.9f},
        {"1.5em", RunSize::Kind::Relative, 1.5f},
        {"12px", RunSize::Kind::Absolute, 12},
        {"2px", RunSize::Kind::Absolute, 2},
        {"\"40\"", RunSize::Kind::Absolute, 40},
        {" 36 ", RunSize::Kind::Absolute, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const auto runs = TextRunsOf(std::string("<size=") + c.value + ">x</size>");
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].size.kind, c.kind);
        EXPECT_NEAR(runs[0].size.value, c.size, 1e-5f);
    }
}

// Zero and negative sizes are refused along with malformed numbers, so a run never gets a size
// from such a tag.
TEST(RichTextSize, values_that_are_not_sizes_stay_visible) {
    for (const char* tag : {"<size=abc>", "<size=-5>", "<size=0>", "<size=>", "<size=1.2.3>", "<size=%>"}) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(StripRichText(std::string(tag) + "x"), std::string(tag) + "x");
    }
}

// A nested relative size is stored as its own factor, not multiplied into the size around it: b
// keeps 0.5, not 20. Closing it restores the absolute 40 for c.
TEST(RichTextSize, sizes_nest_and_resolve) {
    const auto runs = TextRunsOf("{0}/<size=40>a<size=50%>b</size>c</size>d");
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[1].size, (RunSize{RunSize::Kind::Absolute, 40}));
    EXPECT_EQ(runs[2].size, (RunSize{RunSize::Kind::Relative, 0.5f}));
    EXPECT_EQ(runs[3].size, (RunSize{RunSize::Kind::Absolute, 40}));
    EXPECT_EQ(runs[4].size.kind, RunSize::Kind::Base);

    // Resolve takes the base size and an optional scale that touches absolute sizes alone: 40 *
    // 0.5 is 20, whereas the relative case is 0.5 * 60 = 30 and the default stays 60, both
    // ignoring the 0.25.
    EXPECT_FLOAT_EQ((RunSize{RunSize::Kind::Absolute, 40}).Resolve(60), 40);
    EXPECT_FLOAT_EQ((RunSize{RunSize::Kind::Absolute, 40}).Resolve(30, 0.5f), 20);
    EXPECT_FLOAT_EQ((RunSize{RunSize::Kind::Relative, 0.5f}).Resolve(60, 0.25f), 30);
    EXPECT_FLOAT_EQ(RunSize{}.Resolve(60, 0.25f), 60);
}

// An unaligned run holds no value, which differs from an explicit left. Both centre spellings give
// one alignment, so c and e join although a second tag opened between them.
TEST(RichTextAlign, align_forms) {
    const auto runs = TextRunsOf("<align=right>r</align>n<align=LEFT>l<align=center>c<align=\"centre\">e");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].align, LineAlign::Right);
    EXPECT_FALSE(runs[1].align.has_value());
    EXPECT_EQ(runs[2].align, LineAlign::Left);
    EXPECT_EQ(runs[3].text, "ce");  // both spellings of the centre
    EXPECT_EQ(runs[3].align, LineAlign::Center);
    EXPECT_EQ(StripRichText("<align=middle>x"), "<align=middle>x");
}

// "\r\n" counts as one break, but "\n\n" as two, so an empty line survives as two markers in a
// row.
TEST(RichTextBreaks, every_break_form_is_a_marker) {
    struct Case { const char* in; int breaks; };
    const Case cases[] = {{"a\nb", 1}, {"a<br>b", 1}, {"a<br/>b", 1}, {"a<BR />b", 1},
                          {"a\r\nb", 1}, {"a\n\nb", 2}, {"\n", 1}, {"ab", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        int breaks = 0;
        for (const TextRun& r : ParseRichText(c.in)) {
            if (r.lineBreak) {
                ++breaks;
                EXPECT_TRUE(r.text.empty());
            }
        }
        EXPECT_EQ(breaks, c.breaks);
    }
    EXPECT_EQ(StripRichText("a<br>b\r\nc"), "a\nb\nc");
}

// The newline comes before </size>, so its marker has size 60 although the text after it is back
// at the base size.
TEST(RichTextBreaks, a_break_carries_the_style_in_force) {
    const auto runs = ParseRichText("<size=60>a\n</size>b");
    ASSERT_EQ(runs.size(), 3u);
    ASSERT_TRUE(runs[1].lineBreak);
    EXPECT_EQ(runs[1].size, (RunSize{RunSize::Kind::Absolute, 60}));
}

// Runs are split by style, not by tag. A pair with nothing inside leaves no trace, and bold closed
// and reopened at once does not cut the text.
TEST(RichTextRuns, adjacent_text_of_one_style_joins) {
    EXPECT_EQ(ParseRichText("<b></b>ab<color=red></color>cd").size(), 1u);
    EXPECT_EQ(ParseRichText("<b>a</b><b>b</b>").size(), 1u);
}

TEST(RichTextStrip, game_messages_as_shown) {
    // The last case checks that multi-byte UTF-8 passes through whole. When editing it, keep a
    // non-hex character after each \x escape, because the compiler takes all hex digits that
    // follow as part of the escape.
    struct Case { const char* in; const char* plain; };
    const Case cases[] = {
        {"<color=#EB3B5A><b>A game is ongoing.</b></color>\nQuit anyway?", "A game is ongoing.\nQuit anyway?"},
        {"Let's go!\n<color=#3498db>-<align=right>The Team</color>", "Let's go!\n-The Team"},
        {"12/<size=40>420</size>", "12/420"},
        {"You can connect...\n<b><size=0.9><color=#66FF8C>the same color</size></b></color>,",
         "You can connect...\nthe same color,"},
        {"Complete <color=#FFBA00FF>\"Pack\"</color> to unlock", "Complete \"Pack\" to unlock"},
        {"\xE2\x88\x9E <b>caf\xC3\xA9</b>", "\xE2\x88\x9E caf\xC3\xA9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(StripRichText(c.in), c.plain);
    }
}

namespace {

// Claims glyphs below U+2000 and no others, which puts 'a' inside and the emoji outside. The
// measurements may be zero because the test lays out no text.
class GlyphFonts : public platform::engine::FontBackend {
public:
    int MeasureRun(const std::string&, int, bool) override { return 0; }
    int LineHeight(int) override { return 0; }
    int Ascent(int) override { return 0; }
    bool HasGlyph(char32_t code) override { return code < 0x2000; }
};

}  // namespace

TEST(TextComponent, plain_text_and_glyphs) {
    platform::Text text;
    text.Content("<b>New Highscore!</b>");
    EXPECT_EQ(text.PlainText(), "New Highscore!");

    // With no backend installed the query answers false instead of failing.
    platform::engine::SetFonts(nullptr);
    EXPECT_FALSE(platform::Text::FontHasGlyph(U'a'));
    GlyphFonts fonts;
    platform::engine::SetFonts(&fonts);
    EXPECT_TRUE(platform::Text::FontHasGlyph(U'a'));
    EXPECT_FALSE(platform::Text::FontHasGlyph(U'\U0001F600'));
    // The backend is a local of this test and was installed by pointer, so it has to be taken out
    // before it goes out of scope.
    platform::engine::SetFonts(nullptr);
}
