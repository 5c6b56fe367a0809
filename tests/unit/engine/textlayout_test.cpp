#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Required.h"
#include "platform/UI.h"
#include "platform/engine/Backends.h"
#include "platform/engine/TextDrawing.h"
#include "platform/engine/TextLayout.h"

using platform::Affine;
using platform::Color;
using platform::Text;
using platform::TextAlign;
using platform::Vec2;
using platform::engine::LayoutText;
using platform::engine::PlacedRun;
using platform::engine::TextLayoutResult;
using platform::engine::TextPreferredSize;
using platform::engine::UpdateTextLayout;

namespace {

// Every character (not byte) is half the size wide, a third wider in bold; lines are 1.2 sizes apart.
class FakeFonts : public platform::engine::FontBackend {
public:
    int measureCalls = 0;
    long long measuredChars = 0;

    static int Chars(const std::string& s) {
        int n = 0;
        for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return n;
    }
    int MeasureRun(const std::string& utf8, int px, bool bold) override {
        ++measureCalls;
        measuredChars += Chars(utf8);
        return static_cast<int>(std::lround(Chars(utf8) * px * (bold ? 0.75 : 0.5)));
    }
    int LineHeight(int px) override { return static_cast<int>(std::lround(px * 1.2)); }
    int Ascent(int px) override { return static_cast<int>(std::lround(px * 0.8)); }
    bool HasGlyph(char32_t) override { return true; }
};

class TextLayoutTest : public ::testing::Test {
protected:
    FakeFonts fonts;
    void SetUp() override {
        platform::engine::ClearTextLayoutCache();
        platform::engine::SetFonts(&fonts);
    }
    void TearDown() override {
        Text::Scale(1);
        platform::engine::SetFonts(nullptr);
        platform::engine::ClearTextLayoutCache();
    }

    // A fresh text per case: the cache is keyed by the text, and tests change texts between layouts.
    Text& Make(const std::string& content, float size = 20, TextAlign align = TextAlign::TopLeft) {
        _texts.emplace_back(std::make_unique<Text>());
        Text& t = *_texts.back();
        t.Content(content).FontSize(size).Alignment(align);
        return t;
    }

    static std::vector<std::string> Lines(const TextLayoutResult& layout) {
        std::vector<std::string> lines;
        float lastY = -1;
        for (const PlacedRun& r : layout.runs) {
            if (lines.empty() || r.position.y > lastY + 0.01f) lines.emplace_back();
            lines.back() += r.text;
            lastY = r.position.y;
        }
        return lines;
    }

private:
    std::vector<std::unique_ptr<Text>> _texts;
};

using Strings = std::vector<std::string>;

// The first placed run; a layout that placed none fails the test instead of reading past its end.
const PlacedRun& FirstRun(const std::shared_ptr<const TextLayoutResult>& layout) {
    return Required(layout && !layout->runs.empty() ? &layout->runs.front() : nullptr, "a placed run");
}

}  // namespace

TEST_F(TextLayoutTest, one_line_at_the_top_left) {
    const auto layout = LayoutText(Make("abcd"), {200, 100}, 1);
    ASSERT_EQ(layout->runs.size(), 1u);
    const PlacedRun& r = layout->runs[0];
    EXPECT_EQ(r.text, "abcd");
    EXPECT_EQ(r.position, Vec2(0, 0));
    EXPECT_EQ(r.size, Vec2(40, 24));
    EXPECT_EQ(r.pixelSize, 20);
    EXPECT_EQ(layout->contentSize, Vec2(40, 24));
    EXPECT_EQ(layout->lineCount, 1);
    EXPECT_TRUE(layout->fits);
}

TEST_F(TextLayoutTest, nine_alignments) {
    // "abcd" at 20 is 40 x 24 in a 200 x 100 rectangle.
    struct Case { TextAlign align; Vec2 at; };
    const Case cases[] = {
        {TextAlign::TopLeft, {0, 0}},     {TextAlign::Top, {80, 0}},     {TextAlign::TopRight, {160, 0}},
        {TextAlign::Left, {0, 38}},       {TextAlign::Center, {80, 38}}, {TextAlign::Right, {160, 38}},
        {TextAlign::BottomLeft, {0, 76}}, {TextAlign::Bottom, {80, 76}}, {TextAlign::BottomRight, {160, 76}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        const auto layout = LayoutText(Make("abcd", 20, c.align), {200, 100}, 1);
        ASSERT_EQ(layout->runs.size(), 1u);
        EXPECT_EQ(layout->runs[0].position, c.at);
    }
}

TEST_F(TextLayoutTest, margins_shrink_the_area_on_each_side) {
    Text& tl = Make("abcd", 20, TextAlign::TopLeft);
    tl.Margins(10, 5, 30, 15);
    EXPECT_EQ(FirstRun(LayoutText(tl, {200, 100}, 1)).position, Vec2(10, 5));
    Text& br = Make("abcd", 20, TextAlign::BottomRight);
    br.Margins(10, 5, 30, 15);
    EXPECT_EQ(FirstRun(LayoutText(br, {200, 100}, 1)).position, Vec2(130, 61));
    Text& c = Make("abcd", 20, TextAlign::Center);
    c.Margins(10, 5, 30, 15);
    EXPECT_EQ(FirstRun(LayoutText(c, {200, 100}, 1)).position, Vec2(70, 33));
    // Margins also narrow the wrapping width: 70 units of room leave "ccc" for a second line.
    Text& wrap = Make("aaa bbb ccc");
    wrap.Margins(0, 0, 130, 0);
    EXPECT_EQ(Lines(*LayoutText(wrap, {200, 100}, 1)), (Strings{"aaa bbb", "ccc"}));
}

TEST_F(TextLayoutTest, wraps_at_spaces_and_drops_the_space_it_wraps_on) {
    struct Case { const char* text; float width; Strings lines; };
    const Case cases[] = {
        {"aaa bbb ccc", 75, {"aaa bbb", "ccc"}},
        {"aaa bbb ccc", 70, {"aaa bbb", "ccc"}},  // exactly full
        {"aaa bbb ccc", 69, {"aaa", "bbb", "ccc"}},
        {"aaa   bbb", 200, {"aaa   bbb"}},       // spaces inside a line are kept
        {"aaa   bbb", 50, {"aaa", "bbb"}},
        {"aaa \nbbb", 200, {"aaa", "bbb"}},
        {"  indented", 200, {"  indented"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " @" + std::to_string(c.width));
        const auto layout = LayoutText(Make(c.text), {c.width, 500}, 1);
        EXPECT_EQ(Lines(*layout), c.lines);
        EXPECT_TRUE(layout->fits);
        for (std::size_t i = 0; i < layout->runs.size(); ++i)
            EXPECT_FLOAT_EQ(layout->runs[i].position.y, 24.f * static_cast<float>(i));
    }
}

TEST_F(TextLayoutTest, trailing_spaces_do_not_shift_aligned_lines) {
    const auto layout = LayoutText(Make("ab   ", 20, TextAlign::TopRight), {100, 50}, 1);
    ASSERT_EQ(layout->runs.size(), 1u);
    EXPECT_EQ(layout->runs[0].text, "ab");
    EXPECT_FLOAT_EQ(layout->runs[0].position.x, 80);
}

TEST_F(TextLayoutTest, a_word_across_styles_wraps_as_one) {
    const auto layout = LayoutText(Make("aaa bb<b>bb</b>"), {100, 500}, 1);
    // "bb" + bold "bb" is 20 + 30 wide: with "aaa " it would need 90, so 100 holds it; 80 does not.
    EXPECT_EQ(Lines(*layout), (Strings{"aaa bbbb"}));
    const auto narrow = LayoutText(Make("aaa bb<b>bb</b>"), {80, 500}, 1);
    EXPECT_EQ(Lines(*narrow), (Strings{"aaa", "bbbb"}));
    ASSERT_EQ(narrow->runs.size(), 3u);
    EXPECT_EQ(narrow->runs[2].position, Vec2(20, 24));
    EXPECT_FLOAT_EQ(narrow->runs[2].size.x, 30);
}

TEST_F(TextLayoutTest, no_wrap_keeps_one_line_per_break) {
    Text& t = Make("aaa bbb ccc\nd");
    t.WordWrap(false);
    const auto layout = LayoutText(t, {40, 500}, 1);
    EXPECT_EQ(Lines(*layout), (Strings{"aaa bbb ccc", "d"}));
    EXPECT_FLOAT_EQ(layout->contentSize.x, 110);
    EXPECT_FALSE(layout->fits);
}

TEST_F(TextLayoutTest, a_word_longer_than_the_line_is_cut) {
    const auto layout = LayoutText(Make("abcdefghij"), {45, 500}, 1);
    EXPECT_EQ(Lines(*layout), (Strings{"abcd", "efgh", "ij"}));
    EXPECT_FALSE(layout->fits);
    // After a cut the rest of the word and the next words share a line as usual.
    EXPECT_EQ(Lines(*LayoutText(Make("abcdef gh i"), {45, 500}, 1)), (Strings{"abcd", "ef", "gh i"}));
    // A rectangle narrower than one character still moves on, one character a line.
    EXPECT_EQ(Lines(*LayoutText(Make("abc"), {3, 500}, 1)), (Strings{"a", "b", "c"}));
}

TEST_F(TextLayoutTest, multi_byte_characters_are_never_split) {
    struct Case { const char* text; float width; Strings lines; };
    const Case cases[] = {
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 25, {"\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
        {"\xE2\x88\x9E\xE2\x88\x9E\xE2\x88\x9E", 15, {"\xE2\x88\x9E", "\xE2\x88\x9E", "\xE2\x88\x9E"}},
        {"a\xF0\x9F\x98\x80" "b\xC3\xA9", 20, {"a\xF0\x9F\x98\x80", "b\xC3\xA9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Lines(*LayoutText(Make(c.text), {c.width, 500}, 1)), c.lines);
    }
}

TEST_F(TextLayoutTest, a_line_takes_the_alignment_in_force_where_it_ends) {
    const std::string content = "left\n<align=right>right</align>\ncentre\n-<align=right>The Team</align>";
    const auto layout = LayoutText(Make(content, 20, TextAlign::Top), {300, 500}, 1);
    ASSERT_EQ(layout->runs.size(), 4u);
    EXPECT_FLOAT_EQ(layout->runs[0].position.x, (300 - 40) / 2.f);  // the text's own alignment
    EXPECT_FLOAT_EQ(layout->runs[1].position.x, 300 - 50);
    EXPECT_FLOAT_EQ(layout->runs[2].position.x, (300 - 60) / 2.f);
    // A tag part-way along a line moves the whole line.
    EXPECT_EQ(layout->runs[3].text, "-The Team");
    EXPECT_FLOAT_EQ(layout->runs[3].position.x, 300 - 90);
}

TEST_F(TextLayoutTest, sizes_share_a_baseline_and_the_tallest_sets_the_line) {
    const auto layout = LayoutText(Make("ab<size=40>cd</size><size=50%>ef</size>\ng"), {500, 500}, 1);
    ASSERT_EQ(layout->runs.size(), 4u);
    const PlacedRun &ab = layout->runs[0], &cd = layout->runs[1], &ef = layout->runs[2], &g = layout->runs[3];
    EXPECT_EQ(cd.pixelSize, 40);
    EXPECT_EQ(ef.pixelSize, 10);
    EXPECT_FLOAT_EQ(cd.position.x, 20);
    EXPECT_FLOAT_EQ(ef.position.x, 60);
    // Baseline at the tall run's ascent, 32.
    EXPECT_FLOAT_EQ(cd.position.y, 0);
    EXPECT_FLOAT_EQ(ab.position.y, 32 - 16);
    EXPECT_FLOAT_EQ(ef.position.y, 32 - 8);
    EXPECT_FLOAT_EQ(g.position.y, 48);
    EXPECT_FLOAT_EQ(layout->contentSize.y, 48 + 24);
}

TEST_F(TextLayoutTest, empty_lines_keep_their_height) {
    EXPECT_EQ(LayoutText(Make("a\n"), {100, 100}, 1)->lineCount, 2);
    EXPECT_FLOAT_EQ(LayoutText(Make("a\n\nb"), {100, 100}, 1)->contentSize.y, 72);
    EXPECT_FLOAT_EQ(LayoutText(Make("a\n<size=40>\n</size>b"), {100, 100}, 1)->contentSize.y, 24 + 48 + 24);
}

TEST_F(TextLayoutTest, run_styles_reach_the_placed_runs) {
    Text& t = Make("<color=red>a</color><b>b</b>c");
    const auto layout = LayoutText(t, {100, 100}, 1);
    ASSERT_EQ(layout->runs.size(), 3u);
    EXPECT_EQ(layout->runs[0].color, Color(1, 0, 0, 1));
    EXPECT_TRUE(layout->runs[1].bold);
    EXPECT_FLOAT_EQ(layout->runs[1].size.x, 15);
    EXPECT_FLOAT_EQ(layout->runs[2].position.x, 25);
    EXPECT_FALSE(layout->runs[2].color.has_value());
    Text& bold = Make("ab");
    bold.Bold(true);
    EXPECT_TRUE(FirstRun(LayoutText(bold, {100, 100}, 1)).bold);
}

TEST_F(TextLayoutTest, measures_at_window_pixels_and_divides_back) {
    // Twice as many pixels as canvas units: measured at 40 px, 20 px a character, 10 units.
    const auto layout = LayoutText(Make("abc"), {100, 100}, 2);
    ASSERT_EQ(layout->runs.size(), 1u);
    EXPECT_EQ(layout->runs[0].pixelSize, 40);
    EXPECT_FLOAT_EQ(layout->runs[0].size.x, 30);
    EXPECT_FLOAT_EQ(layout->runs[0].size.y, 24);
    EXPECT_EQ(FirstRun(LayoutText(Make("abc"), {100, 100}, 0.33f)).pixelSize, 7);
}

TEST_F(TextLayoutTest, auto_size_picks_the_largest_size_that_fits) {
    struct Case { const char* text; Vec2 rect; float scale; float expected; };
    const Case cases[] = {
        {"abcdefghij", {100, 24}, 1, 20},   // both width and height bind at 20
        {"abcdefghij", {100, 500}, 1, 20},  // a word is not cut while shrinking helps
        {"a\nb\nc", {1000, 90}, 1, 25},     // three lines of 1.2 sizes in 90
        {"a\nb\nc", {1000, 90}, 2, 25},
        {"Congratulations", {150, 200}, 1, 20},
        {"aaa bbb", {1000, 1000}, 1, 72},   // room to spare: the maximum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Text& t = Make(c.text);
        t.AutoSize(true).MinFontSize(10).MaxFontSize(72);
        const auto layout = UpdateTextLayout(t, c.rect, c.scale);
        EXPECT_FLOAT_EQ(layout->fontSize, c.expected);
        EXPECT_FLOAT_EQ(t.RenderedFontSize(), c.expected);
        EXPECT_TRUE(layout->fits);
    }
}

TEST_F(TextLayoutTest, auto_size_at_a_fractional_scale_stays_in_range_and_fits) {
    Text& t = Make("abcdefghij");
    t.AutoSize(true).MinFontSize(10).MaxFontSize(72);
    const auto layout = LayoutText(t, {100, 24}, 0.75f);
    // 75 x 18 pixels of room: 15 px is the largest size that fits, 20 canvas units.
    EXPECT_TRUE(layout->fits);
    EXPECT_NEAR(layout->fontSize, 20, 1e-3f);
    EXPECT_EQ(FirstRun(layout).pixelSize, 15);
}

TEST_F(TextLayoutTest, auto_size_respects_the_minimum) {
    Text& t = Make("abcdefghij");
    t.AutoSize(true).MinFontSize(18).MaxFontSize(72);
    const auto layout = UpdateTextLayout(t, {10, 10}, 1);
    EXPECT_FLOAT_EQ(layout->fontSize, 18);
    EXPECT_FALSE(layout->fits);
}

TEST_F(TextLayoutTest, auto_size_ceiling_without_a_usable_maximum) {
    struct Case { float fontSize, minSize, maxSize, expected; };
    const Case cases[] = {
        {30, 10, 0, 30},   // no maximum: the font size
        {30, 10, 5, 30},   // a maximum below the minimum is unusable
        {30, 72, 0, 72},   // the minimum wins over a smaller font size
        {30, 10, 50, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxSize);
        Text& t = Make("ab", c.fontSize);
        t.AutoSize(true).MinFontSize(c.minSize).MaxFontSize(c.maxSize);
        EXPECT_FLOAT_EQ(LayoutText(t, {1000, 1000}, 1)->fontSize, c.expected);
    }
}

TEST_F(TextLayoutTest, auto_size_keeps_absolute_sizes_in_proportion) {
    Text& t = Make("ab<size=20>cd</size>", 40);
    t.AutoSize(true).MinFontSize(10).MaxFontSize(40);
    // 2 characters at s and 2 at s/2 take 1.5 s: 30 units of room give s = 20.
    const auto layout = LayoutText(t, {30, 100}, 1);
    EXPECT_FLOAT_EQ(layout->fontSize, 20);
    ASSERT_EQ(layout->runs.size(), 2u);
    EXPECT_FLOAT_EQ(layout->runs[1].fontSize, 10);
}

// The player's text size multiplies a text's own size and its tags' sizes, and raises an auto-sized
// text's ceiling without lowering its floor: a text that fitted its box still does.
TEST_F(TextLayoutTest, the_text_scale_grows_texts_and_auto_sized_ones_still_fit) {
    struct Case { const char* what; float scale; bool autoSize; Vec2 rect; float expected; bool fits; };
    const Case cases[] = {
        {"fixed, as built", 1, false, {1000, 1000}, 20, true},
        {"fixed, larger", 1.5f, false, {1000, 1000}, 30, true},
        {"fixed, larger, a box too low", 1.5f, false, {1000, 24}, 30, false},
        {"auto, room to spare", 1.25f, true, {1000, 1000}, 50, true},  // the maximum of 40, raised
        {"auto, a tight box", 1.5f, true, {100, 24}, 20, true},        // as at 1: the box binds
        {"auto, below the floor", 1.5f, true, {1000, 10}, 10, false},    // the minimum still holds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Text::Scale(c.scale);
        Text& t = Make("abcde<size=10>fghij</size>");
        if (c.autoSize) t.AutoSize(true).MinFontSize(10).MaxFontSize(40);
        const auto layout = LayoutText(t, c.rect, 1);
        EXPECT_FLOAT_EQ(layout->fontSize, c.expected);
        EXPECT_EQ(layout->fits, c.fits);
        ASSERT_EQ(layout->runs.size(), 2u);
        // The tag's absolute size keeps its proportion to the text's.
        EXPECT_FLOAT_EQ(layout->runs[1].fontSize, c.expected / 2);
    }
}

TEST_F(TextLayoutTest, a_new_text_scale_lays_a_kept_text_out_again) {
    Text& t = Make("ab");
    const auto first = LayoutText(t, {1000, 1000}, 1);
    Text::Scale(1.5f);
    const auto larger = LayoutText(t, {1000, 1000}, 1);
    EXPECT_NE(larger, first);
    EXPECT_FLOAT_EQ(larger->fontSize, 30);
    Text::Scale(1);
    EXPECT_FLOAT_EQ(LayoutText(t, {1000, 1000}, 1)->fontSize, 20);
}

TEST_F(TextLayoutTest, an_unchanged_text_is_not_laid_out_again) {
    Text& t = Make("aaa bbb ccc");
    const auto first = LayoutText(t, {75, 100}, 1);
    const int calls = fonts.measureCalls;
    EXPECT_EQ(LayoutText(t, {75, 100}, 1), first);
    EXPECT_EQ(fonts.measureCalls, calls);

    EXPECT_NE(LayoutText(t, {200, 100}, 1), first);
    EXPECT_EQ(Lines(*LayoutText(t, {200, 100}, 1)), (Strings{"aaa bbb ccc"}));
    t.Content("x");
    EXPECT_EQ(Lines(*LayoutText(t, {200, 100}, 1)), (Strings{"x"}));
    t.Alignment(TextAlign::TopRight);
    EXPECT_FLOAT_EQ(FirstRun(LayoutText(t, {200, 100}, 1)).position.x, 190);
    t.Margins(0, 0, 50, 0);
    EXPECT_FLOAT_EQ(FirstRun(LayoutText(t, {200, 100}, 1)).position.x, 140);
}

TEST_F(TextLayoutTest, paragraph_spacing_opens_room_after_breaks_but_not_after_wraps) {
    // 50 wide: "aaa bbb" wraps after "aaa"; lines are 24 apart at size 20.
    Text& t = Make("aaa bbb\nccc", 20);
    const auto positions = [&] {
        std::vector<float> ys;
        for (const PlacedRun& r : LayoutText(t, {50, 200}, 1)->runs) ys.push_back(r.position.y);
        return ys;
    };
    EXPECT_EQ(positions(), (std::vector<float>{0, 24, 48}));
    t.ParagraphSpacing(50);  // half the font size
    EXPECT_EQ(positions(), (std::vector<float>{0, 24, 58}));
    EXPECT_FLOAT_EQ(LayoutText(t, {50, 200}, 1)->contentSize.y, 82);
}

// Scenes come and go; the layouts of their texts must go with them, not wait for the cache to fill.
TEST_F(TextLayoutTest, a_destroyed_text_takes_its_kept_layout_with_it) {
    std::weak_ptr<const TextLayoutResult> kept;
    {
        Text t;
        t.Content("aaa bbb ccc").FontSize(20);
        TextPreferredSize(t, 0, 1);
        kept = LayoutText(t, {75, 100}, 1);
        ASSERT_FALSE(kept.expired());
    }
    EXPECT_TRUE(kept.expired());
}

TEST_F(TextLayoutTest, preferred_size_with_and_without_a_width_limit) {
    Text& t = Make("aaa bbb");
    t.Margins(1, 2, 3, 4);
    EXPECT_EQ(TextPreferredSize(t, 0, 1), Vec2(70 + 4, 24 + 6));
    EXPECT_EQ(TextPreferredSize(t, 50, 1), Vec2(30 + 4, 48 + 6));
    Text& autoSized = Make("ab", 20);
    autoSized.AutoSize(true).MinFontSize(10).MaxFontSize(50);
    EXPECT_EQ(TextPreferredSize(autoSized, 0, 1), Vec2(50, 60));
}

TEST_F(TextLayoutTest, without_fonts_nothing_breaks) {
    platform::engine::SetFonts(nullptr);
    Text& t = Make("aaa <b>bbb</b>\nccc");
    t.AutoSize(true);
    const auto layout = LayoutText(t, {0, 0}, 1);
    EXPECT_TRUE(layout->fits);
    EXPECT_EQ(layout->contentSize, Vec2(0, 0));
    EXPECT_EQ(TextPreferredSize(t, 0, 1), Vec2(0, 0));
}

// A runaway text (a megabyte with no space to break at) costs what a long one does: the layout takes
// the first 8192 characters behind an ellipsis, no placed run is wider than 2048 window pixels, and
// cutting it into lines measures about what it places, not the rest of the text again on every line.
TEST_F(TextLayoutTest, a_runaway_text_is_laid_out_within_bounds) {
    const std::string huge(1000000, 'a');
    for (const bool wrap : {false, true}) {
        SCOPED_TRACE(wrap ? "wrapped" : "one line");
        fonts.measuredChars = 0;
        Text& t = Make(huge, 20);
        t.WordWrap(wrap);
        t.Alignment(TextAlign::TopLeft);
        const auto layout = LayoutText(t, {300, 100}, 2);
        std::string placed;
        for (const PlacedRun& r : layout->runs) {
            placed += r.text;
            EXPECT_LE(r.size.x * 2, 2048.f);
        }
        EXPECT_EQ(placed, std::string(8192, 'a') + "\xE2\x80\xA6");
        EXPECT_LT(fonts.measuredChars, 40LL * 8192) << "measuring grows with what is placed";
        if (wrap) {
            EXPECT_EQ(Lines(*layout).size(), 8193u / 30 + 1) << "30 characters of 20 px in 300 units at scale 2";
        }
    }
    // Found by fuzzing: stray continuation bytes (damaged UTF-8) count as no character, here as in the
    // rest of the game, so the budget ends at the same place whatever the runs.
    Text& damaged = Make("\x97\x97<b>\x97" + std::string(8192, 'c') + "</b>d", 20);
    damaged.WordWrap(false);
    std::string kept;
    for (const PlacedRun& r : LayoutText(damaged, {300, 100}, 1)->runs) kept += r.text;
    EXPECT_EQ(kept, "\x97\x97\x97" + std::string(8192, 'c') + "\xE2\x80\xA6");
    // Runs short of the piece width and texts within the budget come out as they always have.
    Text& ordinary = Make(std::string(204, 'b'), 20);
    const auto layout = LayoutText(ordinary, {3000, 100}, 1);
    ASSERT_EQ(layout->runs.size(), 1u);
    EXPECT_EQ(layout->runs[0].text, std::string(204, 'b'));
}

// ---- Drawing ------------------------------------------------------------------------------------

namespace {

using platform::BlendMode;
using platform::engine::TextTexture;
using platform::engine::TextureId;
using platform::engine::Vertex;

// Records every quad; text textures are as wide as the fake fonts measure and one line high.
class RecordingDevice : public platform::engine::GraphicsDevice {
public:
    struct Quad {
        TextureId texture;
        Vec2 corners[4];
        Color color;
        BlendMode blend;
    };
    std::vector<Quad> quads;
    std::vector<std::string> rendered;
    FakeFonts* fonts = nullptr;

    int Width() const override { return 800; }
    int Height() const override { return 600; }
    void Clear(Color) override {}
    void DrawTriangles(TextureId texture, const Vertex* v, int count, const int*, int, BlendMode blend) override {
        if (count != 4) return;
        quads.push_back({texture, {v[0].position, v[1].position, v[2].position, v[3].position}, v[0].color, blend});
    }
    void SetClip(std::optional<platform::engine::PixelRect>) override {}
    TextureId PictureTexture(const platform::PictureData&, int, int) override { return 0; }
    TextTexture RenderTextRun(const std::string& utf8, int px, bool bold) override {
        rendered.push_back(utf8);
        return {7, fonts->MeasureRun(utf8, px, bold), fonts->LineHeight(px)};
    }
    using GraphicsDevice::GlowTexture;
    TextureId GlowTexture() override { return 0; }
    void Present() override {}
    bool SaveScreenshot(const std::string&) override { return false; }
};

bool NearVec(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f; }
bool NearColor(Color a, Color b) {
    return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f &&
           std::fabs(a.a - b.a) < 1e-4f;
}

}  // namespace

TEST_F(TextLayoutTest, draws_runs_in_window_pixels_with_y_down) {
    RecordingDevice device;
    device.fonts = &fonts;
    Text& t = Make("ab");
    // At canvas point (200, 300), y up, scaled 2: the 100 x 50 rectangle is centred on it.
    const Affine world = Affine::TRS({200, 300}, 0, {2, 2});
    platform::engine::DrawText(device, t, world, {100, 50}, {0.5f, 0.5f}, Color(1, 1, 1, 1), 2);
    ASSERT_EQ(device.quads.size(), 1u);
    const auto& q = device.quads[0];
    // Local top-left (-50, 25) is window (100, 350), device (100, 250); the run is 20 x 24 units.
    EXPECT_TRUE(NearVec(q.corners[0], {100, 250}));
    EXPECT_TRUE(NearVec(q.corners[1], {140, 250}));
    EXPECT_TRUE(NearVec(q.corners[2], {140, 298}));
    EXPECT_TRUE(NearVec(q.corners[3], {100, 298}));
    EXPECT_EQ(q.blend, BlendMode::Alpha);
}

TEST_F(TextLayoutTest, drawing_follows_rotation_and_pivot) {
    RecordingDevice device;
    device.fonts = &fonts;
    Text& t = Make("ab");
    // Pivot at the bottom-left corner, turned a quarter left: the text's top runs along -x.
    platform::engine::DrawText(device, t, Affine::TRS({400, 300}, 90, {1, 1}), {100, 50}, {0, 0}, Color(), 1);
    ASSERT_EQ(device.quads.size(), 1u);
    // Local top-left (0, 50) turns to (-50, 0): window (350, 300), device (350, 300).
    EXPECT_TRUE(NearVec(device.quads[0].corners[0], {350, 300}));
    // Local top-right (20, 50) turns to (-50, 20): window (350, 320), device (350, 280).
    EXPECT_TRUE(NearVec(device.quads[0].corners[1], {350, 280}));
}

TEST_F(TextLayoutTest, drawing_colours_and_glow) {
    RecordingDevice device;
    device.fonts = &fonts;
    Text& t = Make("<color=#FF000080>a</color> b");
    t.Tint(Color(0.5f, 0.5f, 0.5f, 0.8f));
    platform::engine::DrawText(device, t, Affine{}, {100, 50}, {0, 0}, Color(1, 1, 1, 0.5f), 1);
    ASSERT_EQ(device.quads.size(), 2u);
    // A tag's colour replaces the hue; every alpha still multiplies.
    EXPECT_TRUE(NearColor(device.quads[0].color, Color(1, 0, 0, 128 / 255.f * 0.8f * 0.5f)));
    EXPECT_TRUE(NearColor(device.quads[1].color, Color(0.5f, 0.5f, 0.5f, 0.4f)));
    EXPECT_EQ(device.rendered, (Strings{"a", " b"}));

    device.quads.clear();
    t.GlowPower(1).GlowColor(Color(0, 1, 0, 1));
    platform::engine::DrawText(device, t, Affine{}, {100, 50}, {0, 0}, Color(), 1);
    int additive = 0;
    for (const auto& q : device.quads) additive += q.blend == BlendMode::Additive;
    EXPECT_GT(additive, 0);
    EXPECT_EQ(device.quads.size() - static_cast<std::size_t>(additive), 2u);
    EXPECT_EQ(device.quads.front().blend, BlendMode::Additive);  // glow goes under the letters
    EXPECT_EQ(device.quads.front().color.g, 1);
    EXPECT_EQ(device.quads.front().color.r, 0);
}

// Only what shows of a line far wider than the window is made into textures.
TEST_F(TextLayoutTest, drawing_skips_the_pieces_of_a_line_outside_the_window) {
    RecordingDevice device;
    device.fonts = &fonts;
    Text& t = Make(std::string(5000, 'w'), 20);  // 50000 pixels wide at 20 px: 25 pieces of 2048
    t.WordWrap(false);
    platform::engine::DrawText(device, t, Affine::TRS({0, 300}, 0, {1, 1}), {800, 40}, {0, 0.5f}, Color(1, 1, 1, 1), 1);
    ASSERT_EQ(LayoutText(t, {800, 40}, 1)->runs.size(), 25u);
    EXPECT_EQ(device.rendered.size(), 1u) << "the window is 800 pixels wide: one piece shows";
    // Centred on the window, the middle of the line shows.
    device.rendered.clear();
    t.Alignment(TextAlign::Center);
    platform::engine::DrawText(device, t, Affine::TRS({400, 300}, 0, {1, 1}), {800, 40}, {0.5f, 0.5f}, Color(1, 1, 1, 1), 1);
    EXPECT_EQ(device.rendered.size(), 1u) << "the line's middle piece";
}
