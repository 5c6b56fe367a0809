// The shared helpers: cell codes to colours, shapes and colour names, time text, text cleaned for
// the font, rectangles resized around their pivot, parts found by name, the camera's measures, and a
// line renderer grown by a point.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/vocabulary/Constants.h"
#include "core/ExtensionMethods.h"
#include "core/TarvexUtils.h"
#include "data/Colors.h"
#include "data/MetadataLoader.h"
#include "platform/Camera.h"
#include "platform/FrameLoop.h"
#include "platform/Rendering.h"
#include "platform/Resources.h"
#include "platform/Storage.h"
#include "platform/engine/World.h"
#include "services/S.h"
#include "services/VariableManager.h"

#include "GameTest.h"

using platform::Color;
using platform::GameObject;
using platform::Vec2;
using platform::engine::World;

namespace {

class ExtensionTest : public testsupport::GameTest {};

// Asks the palette by enum value, so the expected colours do not come from the letter parsing
// under test.
Color ThemeColor(ShapeColors c, const char* theme) { return Colors::GetShapeColor(c, theme); }

// ---- cell codes ----

TEST_F(ExtensionTest, colour_letters_map_to_the_theme_and_anything_else_to_white) {
    // The second character differs from row to row and VGextra has a long tail, yet the colour
    // follows the first letter alone. An empty code has no first letter and gives white.
    const struct {
        const char* code;
        Color expected;
    } cases[] = {
        {"RA", ThemeColor(ShapeColors::Red, "default")},      {"OB", ThemeColor(ShapeColors::Orange, "default")},
        {"YC", ThemeColor(ShapeColors::Yellow, "default")},   {"GD", ThemeColor(ShapeColors::Green, "default")},
        {"BE", ThemeColor(ShapeColors::Blue, "default")},     {"IF", ThemeColor(ShapeColors::Indigo, "default")},
        {"VGextra", ThemeColor(ShapeColors::Violet, "default")},
        {"ra", Colors::WHITE},  // letters are matched exactly
        {"XZ", Colors::WHITE},  {"WA", Colors::WHITE},        {"", Colors::WHITE},
    };
    // The quotes keep the empty code visible in a failure message.
    for (const auto& c : cases) EXPECT_EQ(ExtensionMethods::ToColor(c.code, "default"), c.expected) << '"' << c.code << '"';
    // Without this check the table would also pass with a palette that gave red and orange the
    // same colour.
    EXPECT_NE(ExtensionMethods::ToColor("RA", "default"), ExtensionMethods::ToColor("OA", "default"));
}

TEST_F(ExtensionTest, colour_names_come_from_the_palette_then_white_and_gray) {
    // The last two rows give an empty name. One colour is in no palette, and the other is the
    // theme's red at half alpha, so alpha takes part in the match.
    const struct {
        Color color;
        const char* name;
    } cases[] = {
        {ExtensionMethods::ToColor("RA", "default"), "Red"},      {ExtensionMethods::ToColor("OA", "default"), "Orange"},
        {ExtensionMethods::ToColor("YA", "default"), "Yellow"},   {ExtensionMethods::ToColor("GA", "default"), "Green"},
        {ExtensionMethods::ToColor("BA", "default"), "Blue"},     {ExtensionMethods::ToColor("IA", "default"), "Indigo"},
        {ExtensionMethods::ToColor("VA", "default"), "Violet"},   {Colors::WHITE, "White"},
        {Colors::GRAY, "Gray"},                        {{0.123f, 0.456f, 0.789f, 1}, ""},
        {ThemeColor(ShapeColors::Red, "default").WithAlpha(0.5f), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ExtensionMethods::ToColorName(c.color, "default"), c.name) << c.name;
}

TEST_F(ExtensionTest, colour_blind_mode_colours_and_names_cells_from_its_own_palette) {
    models::PlayerData& data = S::VariableManager()->PlayerData();
    data.ActiveColourTheme("pastel");
    EXPECT_EQ(ExtensionMethods::DisplayedColorTheme(), "pastel");
    EXPECT_EQ(ExtensionMethods::ToColor("RA", "pastel"), ThemeColor(ShapeColors::Red, "pastel"));
    EXPECT_EQ(ExtensionMethods::ToColorName(ExtensionMethods::ToColor("BA", "pastel"), "pastel"), "Blue");

    // The chosen theme stays pastel in the player data; the mode overrides what is displayed, not
    // what is stored.
    data.IsColorblindModeOn(true);
    const std::string shown = ExtensionMethods::DisplayedColorTheme();
    EXPECT_EQ(shown, Constants::COLORBLIND_THEME_STRING);
    const Color red = ExtensionMethods::ToColor("RA", shown);
    EXPECT_EQ(red, ThemeColor(ShapeColors::Red, Constants::COLORBLIND_THEME_STRING));
    // The two palettes must have different reds, or the checks above could not tell that the mode
    // switched palettes.
    EXPECT_NE(red, ThemeColor(ShapeColors::Red, "pastel"));
    // The cell is still named for its colour, so that scripts find it by name in either mode.
    EXPECT_EQ(ExtensionMethods::ToColorName(red, shown), "Red");
    // The fallback for an unknown letter is the same white in this palette.
    EXPECT_EQ(ExtensionMethods::ToColor("XA", shown), Colors::WHITE);
}

// ---- time and text ----

TEST_F(ExtensionTest, time_is_whole_minutes_and_seconds) {
    // Fractions are dropped, not rounded: 59.99 stays at 00:59 and 0.99 at 00:00. Minutes never
    // roll over into hours, so 6000 / 60 gives 100 and the minutes grow to three digits.
    const struct {
        float time;
        const char* text;
    } cases[] = {
        {75.9f, "01:15"}, {59.99f, "00:59"}, {3600, "60:00"}, {0, "00:00"},
        {0.99f, "00:00"}, {61, "01:01"},     {6000, "100:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(TarvexUtils::FormatTime(c.time), c.text) << c.time;
}

TEST_F(ExtensionTest, clean_text_keeps_only_what_the_font_draws) {
    // A font of ASCII letters and digits, space, 'é' and both halves of one emoji.
    const char32_t SMILE_HIGH = 0xD83D, SMILE_LOW = 0xDE00;
    // The predicate is asked about UTF-16 units, so a character beyond U+FFFF is kept when both of
    // its halves are accepted.
    const auto font = [&](char32_t c) {
        return (c >= 'A' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == U'é' || c == SMILE_HIGH ||
               c == SMILE_LOW;
    };
    // U+1F600 splits into D83D and DE00, both in the font. U+1F60E splits into D83D and DE0E, and
    // the missing second half must take the first with it, since half a pair is no valid text. In
    // the broken row FF can never occur in UTF-8, and C3 is a lead byte with nothing after it.
    const struct {
        const char* text;
        const char* cleaned;
    } cases[] = {
        {"Player 1", "Player 1"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},                           // é is in the font
        {"na\xC3\xAFve", "nave"},                                 // ï is not
        {"\xE2\x98\x85star\xE2\x98\x85", "star"},                 // ★ is not
        {"hi \xF0\x9F\x98\x80", "hi \xF0\x9F\x98\x80"},           // both halves of 😀 are
        {"hi \xF0\x9F\x98\x8E", "hi "},                           // 😎 shares only its first half
        {"ok\xFF\xC3", "ok"},                                     // broken UTF-8 goes
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(TarvexUtils::CleanText(c.text, font), c.cleaned) << c.text;
}

// ---- rectangles, parts and the camera ----

TEST_F(ExtensionTest, set_size_grows_a_rectangle_around_its_pivot) {
    auto& o = GameObject::Create("box");
    // With this pivot a quarter of the width lies left of the anchored position and the whole
    // height below it.
    o.transform().Pivot({0.25f, 1}).AnchoredPosition({10, 20}).SizeDelta({4, 2});
    ExtensionMethods::SetSize(o.transform(), 8, 6);
    EXPECT_EQ(o.transform().Size(), Vec2(8, 6));
    EXPECT_EQ(o.transform().AnchoredPosition(), Vec2(10, 20));
    // Of the new width 8, a quarter (2) goes to the left and 6 to the right; of the height 6, all
    // goes down. The corners are therefore (8, 14) and (16, 20), while the anchored position stays
    // put.
    EXPECT_EQ(o.transform().OffsetMin(), Vec2(10 - 2, 20 - 6));
    EXPECT_EQ(o.transform().OffsetMax(), Vec2(10 + 6, 20));
    // One number sets both sides, again without moving the pivot.
    ExtensionMethods::Size(o.transform(), 3);
    EXPECT_FLOAT_EQ(ExtensionMethods::RectWidth(o.transform()), 3);
    EXPECT_FLOAT_EQ(ExtensionMethods::RectHeight(o.transform()), 3);
    EXPECT_EQ(o.transform().AnchoredPosition(), Vec2(10, 20));
}

TEST_F(ExtensionTest, parts_are_found_by_their_objects_name) {
    auto& root = GameObject::Create("root");
    auto& a = GameObject::Create("a", &root);
    auto& hidden = GameObject::Create("glow", &a);
    hidden.AddComponent<platform::Light2D>();
    // The light sits on an inactive object, so the searches below must not skip inactive ones.
    hidden.SetActive(false);
    auto& b = GameObject::Create("b", &root);
    // A second object of the same name but without the light: the name alone is not enough for a
    // match.
    auto& glowWithoutLight = GameObject::Create("glow", &b);
    (void)glowWithoutLight;
    b.AddComponent<platform::SpriteRenderer>();

    EXPECT_EQ(ExtensionMethods::FindDescendant<platform::Light2D>(root, "glow"), hidden.GetComponent<platform::Light2D>());
    // Name and component must meet on one object. Both objects called glow lack a sprite renderer,
    // and the one on b has another name, so the result is null.
    EXPECT_EQ(ExtensionMethods::FindDescendant<platform::SpriteRenderer>(root, "glow"), nullptr);
    EXPECT_EQ(ExtensionMethods::FindDescendant<platform::SpriteRenderer>(root, "b"), b.GetComponent<platform::SpriteRenderer>());
    // Find looks at direct children only.
    EXPECT_EQ(ExtensionMethods::Find<platform::Light2D>(root, "glow"), nullptr);
    // Seen from a the same object is a direct child, and it is found although it is inactive.
    EXPECT_EQ(ExtensionMethods::Find<platform::Light2D>(a, "glow"), hidden.GetComponent<platform::Light2D>());

    auto& moved = GameObject::Create("moved");
    ExtensionMethods::AddChild(b, moved);
    EXPECT_EQ(moved.Parent(), &b);

    // The children are marked destroyed at once, while root itself is spared. The marks on a and b
    // are read before the next frame runs, and after it root alone is used.
    ExtensionMethods::DestroyChildren(root);
    EXPECT_TRUE(a.Destroyed());
    EXPECT_TRUE(b.Destroyed());
    EXPECT_FALSE(root.Destroyed());
    // The child count is read after a frame has run, when the destroyed children have left the
    // list.
    World::Get().RunFrame(platform::Time::FIXED_STEP, false);
    EXPECT_EQ(root.ChildCount(), 0u);
}

TEST_F(ExtensionTest, the_camera_shows_twice_its_size_high_and_its_aspect_wide) {
    auto& o = GameObject::Create("Main Camera");
    auto& camera = o.AddComponent<platform::Camera>();
    // The orthographic size is half the height of the view, so 5 gives 10.
    camera.OrthographicSize(5);
    EXPECT_FLOAT_EQ(ExtensionMethods::Height(camera), 10);
    // The aspect is read from the camera, which keeps the check true for any window shape.
    EXPECT_FLOAT_EQ(ExtensionMethods::Width(camera), camera.Aspect() * 10);
}

TEST_F(ExtensionTest, add_vertex_starts_a_new_point_on_the_previous_one) {
    auto& o = GameObject::Create("line");
    auto& line = o.AddComponent<platform::LineRenderer>();
    // An empty line has no previous point to copy, and the call must still add one.
    TarvexUtils::AddVertex(line);
    ASSERT_EQ(line.PositionCount(), 1);
    line.SetPosition(0, {1, 2, 0});
    TarvexUtils::AddVertex(line);
    ASSERT_EQ(line.PositionCount(), 2);
    EXPECT_EQ(line.GetPosition(1), platform::Vec3(1, 2, 0));
    line.SetPosition(1, {3, 4, 0});
    TarvexUtils::AddVertex(line);
    // The third point copies the second, not the first, and the points before it keep their
    // places.
    EXPECT_EQ(line.GetPosition(2), platform::Vec3(3, 4, 0));
    EXPECT_EQ(line.GetPosition(0), platform::Vec3(1, 2, 0));
}

}  // namespace
