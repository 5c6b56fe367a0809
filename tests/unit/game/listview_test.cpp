// List screens and their rows on the real templates: the rebuild on every showing, the list order, the
// container's height with and without the banner, rows left out, the row's slots, clicks and greying,
// and each widget (text, tick, colour and shape previews, medals) with the sound and music buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/templates/CommonTemplates.h"
#include "app/templates/MenuTemplates.h"
#include "core/vocabulary/Constants.h"
#include "core/ExtensionMethods.h"
#include "data/Colors.h"
#include "data/MetadataLoader.h"
#include "data/ResourceLoader.h"
#include "data/SaveSystem.h"
#include "menus/ColorsPreviewWidget.h"
#include "menus/ListViewMenu.h"
#include "menus/MedalsWidget.h"
#include "menus/MusicButton.h"
#include "menus/ShapesPreviewWidget.h"
#include "menus/SoundButton.h"
#include "menus/TextWidget.h"
#include "menus/ToggleWidget.h"
#include "platform/Audio.h"
#include "platform/FrameLoop.h"
#include "platform/Resources.h"
#include "platform/SceneLoading.h"
#include "platform/Storage.h"
#include "platform/UI.h"
#include "platform/engine/Backends.h"
#include "platform/engine/InputState.h"
#include "platform/engine/LayoutSystem.h"
#include "platform/engine/World.h"
#include "services/S.h"
#include "services/SceneLoader.h"
#include "services/VariableManager.h"

#include "GameTestSupport.h"
#include "Required.h"

using platform::Color;
using platform::GameObject;
using platform::engine::InputState;
using platform::engine::World;

namespace {

using testsupport::Frames;
using testsupport::Log;
using testsupport::Tap;
using testsupport::WINDOW_H;
using testsupport::WINDOW_W;

// A font that draws every character but one, so that a title's cleaning can be seen.
class OneGapFonts : public platform::engine::FontBackend {
public:
    // The single code point HasGlyph refuses; as UTF-8 it is the three bytes E2 98 83 that the
    // title test puts into its strings.
    static constexpr char32_t MISSING = 0x2603;  // a snowman
    // Counts bytes, not characters, at half the pixel size each: "abcd" at size 50 measures 4 * 50
    // / 2 = 100, and a three-byte character is as wide as three letters.
    int MeasureRun(const std::string& utf8, int pixelSize, bool) override {
        return static_cast<int>(utf8.size()) * pixelSize / 2;
    }
    int LineHeight(int pixelSize) override { return pixelSize; }
    // Multiplying before dividing keeps the integer result close to four fifths: size 50 gives 40,
    // while 4 / 5 taken first would give 0.
    int Ascent(int pixelSize) override { return pixelSize * 4 / 5; }
    bool HasGlyph(char32_t code) override { return code != MISSING; }
};

// Only the key and the title are filled in; the other fields keep their defaults, which is enough
// for a list that uses the record just to get its keys.
std::shared_ptr<const ListViewMetadata> Record(const std::string& key) {
    auto record = std::make_shared<ListViewMetadata>();
    record->Key = key;
    record->Title = "Title of " + key;
    return record;
}

// A list over a table the test chooses; keys listed in `leftOut` get no row, as the colour list
// leaves out the colour-blind palette.
class TestList : public ListViewMenu {
public:
    // Builds a fresh table from `keys` at every call, so a key pushed between two showings turns
    // up at the next one. The counter rises with each call, which lets a test prove how often the
    // list read its table.
    MetadataTable MetadataHashTable() override {
        ++tableReads;
        MetadataTable table;
        for (const std::string& key : keys) table[key] = Record(key);
        return table;
    }
    // Returning null is how a list declines a key. The base class then has to skip it both in its
    // rows and in the container's height, and the left-out test checks the two together.
    ListViewButton* SpawnButton(const std::string& key) override {
        for (const std::string& skip : leftOut)
            if (key == skip) return nullptr;
        ListViewButton* row = SpawnRow();
        // The tests read the key back from the row's object name, so every spawned row must be
        // given its key here.
        if (row) row->Id(key);
        return row;
    }
    std::vector<std::string> keys;
    // Must be set before Show, because the rows are spawned during the showing.
    std::vector<std::string> leftOut;
    // Calls of MetadataHashTable since the list was made; never set back, so a test compares it
    // with its total number of showings.
    int tableReads = 0;
};

// Starts the game with the real templates and gives each test an empty canvas, under which it
// builds either a whole list (MakeList) or a single row (MakeRow).
class ListViewTest : public testsupport::GameSceneTest {
protected:
    // The templates are registered before any test body runs because MakeRow instantiates one by
    // name. If StartGame fails fatally, SetUp returns at once, the canvas stays null and the test
    // body is not run.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartGame("listview"));
        app::RegisterCommonTemplates();
        app::RegisterMenuTemplates();
        canvas = &GameObject::Create("Canvas");
        canvas->transform().HasRect(true);
        canvas->AddComponent<platform::Canvas>();
    }

    // Hands out the live record by reference, so a setting changed through it is the one the lists
    // and widgets read afterwards.
    static models::PlayerData& Player() { return S::VariableManager()->PlayerData(); }

    // A list screen of the real kind, hidden until the test shows it.
    TestList& MakeList(std::vector<std::string> keys) {
        // The screen builder returns the root and the container separately: the list component
        // goes on the root, and it must be told its container before the first Show, since that is
        // where its rows are placed and whose height it sets.
        const app::ListScreen screen = app::BuildListScreen(*canvas, "testList", "Test", "A list for the tests.");
        TestList& list = screen.root.AddComponent<TestList>();
        list.Container(screen.container);
        list.keys = std::move(keys);
        return list;
    }

    // A row with no list around it, for the widget tests.
    ListViewButton& MakeRow() {
        GameObject& row = platform::Templates::Instantiate("ListViewButton", canvas);
        return RequiredComponent<ListViewButton>(row);
    }

    // Reads the order from the list's own row vector, not from the container, so comparing the two
    // can reveal a list whose rows are stored in one order and laid out in another.
    static std::vector<std::string> RowNames(TestList& list) {
        std::vector<std::string> names;
        for (ListViewButton* row : list.ListViewButtons()) names.push_back(row->gameObject().Name());
        return names;
    }

    // A destroyed object can still hang under its parent for a while, so those marked destroyed
    // are not counted; each live child adds true, that is 1.
    static int LiveChildren(GameObject& o) {
        int n = 0;
        for (GameObject* c : o.Children()) n += !c->Destroyed();
        return n;
    }

    GameObject* canvas = nullptr;
};

// ---- the rebuild ----

TEST_F(ListViewTest, default_comes_first_then_keys_in_ordinal_order) {
    // The input is deliberately out of order. By character code 'Z' is 0x5A, '_' is 0x5F and 'a'
    // is 0x61, which gives Zeta, _first, alpha, beta once "default" has been moved to the front.
    TestList& list = MakeList({"alpha", "default", "Zeta", "beta", "_first"});
    list.Show();
    Frames(1);
    // Upper case and '_' before lower case, as text compares; "default" ahead of all.
    EXPECT_EQ(RowNames(list), (std::vector<std::string>{"default", "Zeta", "_first", "alpha", "beta"}));
    // The rows stand in the container in the same order.
    std::vector<std::string> inContainer;
    for (GameObject* c : list.Container()->Children()) inContainer.push_back(c->Name());
    EXPECT_EQ(inContainer, RowNames(list));
}

// One row of the height table: how many keys the list gets, whether adverts are on, and the
// container height that must follow.
struct HeightCase {
    const char* name;
    int rows;
    bool ads;
    float height;
};

// The height is 145 for each row (125 for the row and 20 for the gap) plus 200 when adverts are
// on: ten rows give 1450, and 1650 with adverts. The banner room is added even to an empty list.
TEST_F(ListViewTest, container_height_counts_rows_and_the_banner_room) {
    const HeightCase cases[] = {
        {"empty, no adverts", 0, false, 0},
        {"empty, adverts", 0, true, 200},
        {"one row", 1, false, 145},
        {"ten rows", 10, false, 1450},
        {"ten rows with adverts", 10, true, 1650},
    };
    for (const HeightCase& c : cases) {
        // The advert setting has to be in place before Show, as the height is worked out during
        // the showing.
        Player().AdsEnabled(c.ads);
        std::vector<std::string> keys;
        for (int i = 0; i < c.rows; ++i) keys.push_back("k" + std::to_string(i));
        TestList& list = MakeList(keys);
        list.Show();
        Frames(1);
        EXPECT_EQ(static_cast<int>(list.ListViewButtons().size()), c.rows) << c.name;
        EXPECT_FLOAT_EQ(list.Container()->transform().SizeDelta().y, c.height) << c.name;
        // Each case builds its own list on the shared canvas, so the old one is destroyed and
        // given a frame to go before the next case starts.
        list.gameObject().Destroy();
        Frames(1);
    }
}

// Three keys, one declined: the height must be 2 * 145 = 290. Sizing by the table instead of by
// the spawned rows would give 435.
TEST_F(ListViewTest, keys_without_a_row_are_left_out_and_not_counted) {
    Player().AdsEnabled(false);
    TestList& list = MakeList({"default", "colorblind", "neon"});
    list.leftOut = {"colorblind"};
    list.Show();
    Frames(1);
    EXPECT_EQ(RowNames(list), (std::vector<std::string>{"default", "neon"}));
    EXPECT_FLOAT_EQ(list.Container()->transform().SizeDelta().y, 2 * (125 + 20));
}

TEST_F(ListViewTest, each_showing_rebuilds_from_the_table_and_leaves_one_set_of_rows) {
    Player().AdsEnabled(false);
    TestList& list = MakeList({"default", "a", "b"});
    list.Show();
    Frames(1);
    // A copy of the row pointers, so the check after Hide proves that the very same objects
    // stayed, not just rows with the same names.
    const std::vector<ListViewButton*> first = list.ListViewButtons();

    // Hiding keeps the rows.
    list.Hide();
    Frames(1);
    EXPECT_EQ(list.ListViewButtons(), first);
    EXPECT_EQ(LiveChildren(*list.Container()), 3);

    // Showing again reads the table anew: a key added meanwhile appears.
    list.keys.push_back("c");
    list.Show();
    Frames(1);
    // Hiding and showing again with no frame between is the hard case: the rows of the showing
    // before may not have been removed yet when the new ones are spawned. The two frames that
    // follow give the old ones time to go.
    list.Hide();
    list.Show();
    Frames(2);
    // Three calls of Show, three reads; Hide reads nothing.
    EXPECT_EQ(list.tableReads, 3);
    EXPECT_EQ(RowNames(list), (std::vector<std::string>{"default", "a", "b", "c"}));
    // ChildCount also includes children that are marked destroyed but still attached, so it is
    // stricter than LiveChildren: a leftover set of rows would raise it above 4.
    EXPECT_EQ(list.Container()->ChildCount(), 4u);
    for (ListViewButton* row : list.ListViewButtons()) EXPECT_FALSE(row->gameObject().Destroyed());
    // The height is the rows' once, not added on to the last showing's.
    EXPECT_FLOAT_EQ(list.Container()->transform().SizeDelta().y, 4 * (125 + 20));
}

TEST_F(ListViewTest, long_lists_scroll_inside_their_view) {
    std::vector<std::string> keys;
    // Starting at 10 keeps every number at two digits, k10 to k29, so text order and number order
    // agree. Twenty rows need at least 20 * 145 = 2900 of height, enough to overflow the view.
    for (int i = 0; i < 20; ++i) keys.push_back("k" + std::to_string(10 + i));
    TestList& list = MakeList(keys);
    list.Show();
    Frames(2);
    GameObject* viewObject = list.gameObject().FindDescendant("scrollView");
    ASSERT_NE(viewObject, nullptr);
    auto* view = viewObject->GetComponent<platform::ScrollView>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->Content(), nullptr);
    // The content takes the container's height, taller than the view, so it can be dragged.
    EXPECT_GT(view->Content()->transform().Size().y, view->gameObject().transform().Size().y);
    EXPECT_FLOAT_EQ(view->Content()->transform().Size().y, list.Container()->transform().Size().y);
}

// ---- the row ----

TEST_F(ListViewTest, slots_give_their_widget_only_as_the_kind_asked_for) {
    // AddWidget only creates the widget under the row; it fills a slot once it is passed to Text,
    // Action or Icon. Reading a slot as another widget type must give null, not a wrongly typed
    // pointer, and a slot never filled, such as the icon here, is null as well.
    ListViewButton& row = MakeRow();
    auto* text = row.AddWidget<TextWidget>(PrefabRole::TextWidget);
    auto* toggle = row.AddWidget<ToggleWidget>(PrefabRole::ToggleWidget);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(toggle, nullptr);
    row.Text(text).Action(toggle);
    EXPECT_EQ(row.Text<TextWidget>(), text);
    EXPECT_EQ(row.Action<ToggleWidget>(), toggle);
    EXPECT_EQ(row.Action<TextWidget>(), nullptr);
    EXPECT_EQ(row.Text<ToggleWidget>(), nullptr);
    EXPECT_EQ(row.Icon(), nullptr);
    // Widgets follow one another left to right in the order they were added.
    EXPECT_EQ(text->gameObject().SiblingIndex() + 1, toggle->gameObject().SiblingIndex());
    EXPECT_EQ(text->gameObject().Parent(), &row.gameObject());
}

TEST_F(ListViewTest, clicks_play_the_button_sound_first_and_stack_until_removed) {
    ListViewButton& row = MakeRow();
    // Stretches the row across the full width of the canvas at mid-height, so the tap has a
    // definite place to land.
    row.gameObject().transform().Anchors({0, 0.5f}, {1, 0.5f});
    Log actions;
    // Records the size of the fixture's log at the moment the handler runs. "first 1" therefore
    // means that one sound had already been logged before the first action, and that the second
    // sound came only after it.
    row.OnClick([&] { actions.push_back("first " + std::to_string(log.size())); });
    row.OnClick([&] { actions.push_back("second"); });
    Frames(1);
    Tap(row.gameObject());
    EXPECT_EQ(actions, (Log{"first 1", "second"}));
    // Each OnClick brings its own sound, so two handlers on one row give two sounds for a single
    // tap.
    EXPECT_EQ(log, (Log{"sound:ButtonPress", "sound:ButtonPress"}));

    // The count of actions stays at 2 after another tap, so removal takes away every stacked
    // handler and not just the latest.
    row.RemoveOnClickListeners();
    Tap(row.gameObject());
    EXPECT_EQ(actions.size(), 2u);
}

TEST_F(ListViewTest, disabled_row_is_grey_and_deaf_until_enabled) {
    ListViewButton& row = MakeRow();
    row.gameObject().transform().Anchors({0, 0.5f}, {1, 0.5f});
    int clicks = 0;
    row.OnClick([&] { ++clicks; });
    // Disabled() is a command here, not a question: it greys the row and makes it ignore taps
    // until Enable.
    row.Disabled();
    Frames(1);
    EXPECT_EQ(row.ButtonContainer()->Tint(), Colors::BACKGROUND_GRAY);
    Tap(row.gameObject());
    EXPECT_EQ(clicks, 0);
    row.Enable();
    EXPECT_EQ(row.ButtonContainer()->Tint(), Colors::LISTVEWBUTTON_BACKGROUND);
    // The total is 1, not 2: the tap made while the row was disabled is dropped, not saved up and
    // delivered on enabling.
    Tap(row.gameObject());
    EXPECT_EQ(clicks, 1);
}

// ---- widgets ----

TEST_F(ListViewTest, text_widget_types_set_their_layout_and_style) {
    // The type decides how the text block shares the row. The main text stretches into the spare
    // width, while the completion count keeps a fixed width of 200, so the counts line up from row
    // to row.
    ListViewButton& row = MakeRow();
    TextWidget& main = *row.AddWidget<TextWidget>(PrefabRole::TextWidget);
    main.Type(TextWidgetTypes::MainText);
    const auto* mainElement = main.gameObject().GetComponent<platform::LayoutElement>();
    ASSERT_NE(mainElement, nullptr);
    EXPECT_EQ(main.Type(), TextWidgetTypes::MainText);
    EXPECT_EQ(mainElement->FlexibleWidth, 1);
    EXPECT_EQ(mainElement->PreferredWidth, -1);
    // The side margins apply to both lines, so title and description begin at the same edge.
    for (platform::Text* t : {main.TitleText(), main.DescriptionText()}) {
        EXPECT_EQ(t->Margins()[0], 20);
        EXPECT_EQ(t->Margins()[1], 0);
        EXPECT_EQ(t->Margins()[2], 20);
        EXPECT_EQ(t->Margins()[3], 0);
    }

    TextWidget& count = *row.AddWidget<TextWidget>(PrefabRole::TextWidget);
    count.Type(TextWidgetTypes::Completion);
    const auto* countElement = count.gameObject().GetComponent<platform::LayoutElement>();
    ASSERT_NE(countElement, nullptr);
    EXPECT_EQ(countElement->FlexibleWidth, 0);  // takes none of a roomy row's spare width
    EXPECT_EQ(countElement->MinWidth, 200);
    EXPECT_EQ(countElement->PreferredWidth, 200);
    const platform::Text& title = *count.TitleText();
    // Automatic sizing must be off, or the fixed font size of 50 would not be certain to be the
    // size drawn.
    EXPECT_FALSE(title.AutoSize());
    EXPECT_EQ(title.FontSize(), 50);
    EXPECT_EQ(title.Alignment(), platform::TextAlign::Right);
    EXPECT_EQ(title.Margins()[1], 10);
    EXPECT_EQ(title.Margins()[3], 10);
    EXPECT_EQ(title.Margins()[0], 0);
}

TEST_F(ListViewTest, title_drops_characters_the_font_cannot_draw_and_description_keeps_them) {
    // This font object lives on the stack while the global font pointer refers to it, so the
    // previous font must be restored before the test ends. That is why only EXPECT checks stand in
    // between: a failed ASSERT would return early and leave the pointer dangling.
    OneGapFonts fonts;
    platform::engine::FontBackend* previous = platform::engine::Fonts();
    platform::engine::SetFonts(&fonts);
    TextWidget& text = *MakeRow().AddWidget<TextWidget>(PrefabRole::TextWidget);
    const std::string odd = "\xE2\x98\x83";  // the missing character in UTF-8
    // The missing character sits between "Neon" and the space, so a correct result keeps the space
    // and both tags. The same character in the description must survive, since only titles are
    // filtered.
    text.Title("<b>Neon" + odd + " Nights</b>").Description("Glow" + odd);
    EXPECT_EQ(text.TitleText()->Content(), "<b>Neon Nights</b>");
    EXPECT_EQ(text.DescriptionText()->Content(), "Glow" + odd);
    // A title the font can draw entirely stays as it is.
    text.Title("Pastel & Dusk: 7 colours");
    EXPECT_EQ(text.TitleText()->Content(), "Pastel & Dusk: 7 colours");
    platform::engine::SetFonts(previous);
}

TEST_F(ListViewTest, text_widget_shows_and_hides_its_lines_and_colours_them) {
    TextWidget& text = *MakeRow().AddWidget<TextWidget>(PrefabRole::TextWidget);
    // A new text block shows no description until asked.
    EXPECT_FALSE(text.DescriptionText()->gameObject().ActiveSelf());
    // Title and Description are overloaded: a string sets the words and a colour sets the tint.
    // Every call returns the widget, so they can be chained.
    text.Title(Colors::GRAY).Description(Colors::CASUAL).ShowDescription().ShowTitle();
    EXPECT_TRUE(text.DescriptionText()->gameObject().ActiveSelf());
    EXPECT_TRUE(text.TitleText()->gameObject().ActiveSelf());
    EXPECT_EQ(text.TitleText()->Tint(), Colors::GRAY);
    EXPECT_EQ(text.DescriptionText()->Tint(), Colors::CASUAL);
    text.HideDescription();
    EXPECT_FALSE(text.DescriptionText()->gameObject().ActiveSelf());
    text.Disable();
    EXPECT_FALSE(text.IsEnabled());
    text.Enable();
    EXPECT_TRUE(text.IsEnabled());
}

TEST_F(ListViewTest, toggle_shows_its_tick_with_a_pop_only_when_active) {
    ToggleWidget& toggle = *MakeRow().AddWidget<ToggleWidget>(PrefabRole::ToggleWidget);
    Frames(1);
    // The animator sits on the tick's own object, which is hidden while the toggle is inactive, so
    // the pop can only run after the tick is shown.
    auto* animator = toggle.Check()->GetComponent<platform::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_FALSE(toggle.Check()->ActiveSelf());

    toggle.Active(true);
    Frames(1);
    EXPECT_TRUE(toggle.Active());
    EXPECT_TRUE(toggle.Check()->ActiveSelf());
    EXPECT_TRUE(animator->IsPlaying());

    // No frame runs between these calls and their checks: the tick's visibility has to follow the
    // state at once and not wait for an update.
    toggle.Toggle();
    EXPECT_FALSE(toggle.Active());
    EXPECT_FALSE(toggle.Check()->ActiveSelf());
    toggle.Toggle();
    EXPECT_TRUE(toggle.Check()->ActiveSelf());
}

TEST_F(ListViewTest, medals_show_and_hide_each_on_its_own) {
    MedalsWidget& medals = *MakeRow().AddWidget<MedalsWidget>(PrefabRole::MedalsWidget);
    // Each step switches one medal on and the other off, and the second step reverses both. A
    // setter that touched the wrong medal, or both, would fail one of the four checks.
    medals.ShowFastSolveMedal().HideFlawlessMedal();
    EXPECT_TRUE(medals.FastSolveMedal()->ActiveSelf());
    EXPECT_FALSE(medals.FlawlessMedal()->ActiveSelf());
    medals.ShowFlawlessMedal().HideFastSolveMedal();
    EXPECT_FALSE(medals.FastSolveMedal()->ActiveSelf());
    EXPECT_TRUE(medals.FlawlessMedal()->ActiveSelf());
}

TEST_F(ListViewTest, colours_preview_shows_the_theme_or_seven_grays_in_colour_blind_mode) {
    ColorsPreviewWidget& preview = *MakeRow().AddWidget<ColorsPreviewWidget>(PrefabRole::ColorThemeWidget);
    EXPECT_EQ(preview.ColorTheme(), Constants::DEFAULT_STRING);
    // ColorTheme only stores the name; the check runs after Init, which loads the background and
    // paints the swatches.
    preview.ColorTheme("neon").Init();
    EXPECT_EQ(preview.Background()->Tint(), Color(1, 1, 1, 1));
    ASSERT_TRUE(preview.Background()->Sprite());
    EXPECT_EQ(preview.Background()->Sprite()->path, "Backgrounds/neon_Preview");
    // Swatch i must carry the colour whose ShapeColors value is i, so the swatches have to be kept
    // in the order of that enum.
    const auto swatches = preview.Swatches();
    for (std::size_t i = 0; i < swatches.size(); ++i) {
        ASSERT_NE(swatches[i], nullptr) << i;
        EXPECT_EQ(swatches[i]->Tint(), Colors::GetShapeColor(static_cast<ShapeColors>(i), "neon")) << i;
    }
    // The seven colours of a theme differ, so a swatch in the wrong place would show.
    EXPECT_NE(swatches[0]->Tint(), swatches[6]->Tint());

    Player().IsColorblindModeOn(true);
    // The theme is still "neon" here, so this shows that the colour-blind setting overrides the
    // theme, and that Init may be called again to repaint.
    preview.Init();
    EXPECT_EQ(preview.Background()->Tint(), Color(0, 0, 0, 0.5f));
    for (platform::Image* swatch : preview.Swatches()) EXPECT_EQ(swatch->Tint(), Colors::GRAY);
}

TEST_F(ListViewTest, shapes_preview_paints_four_shapes_as_the_grid_would_and_follows_colour_blind_mode) {
    // The preview combines two sources: the shapes come from the theme given to the widget, the
    // colours from the player's active colour theme. The latter has to be set before Init paints.
    Player().ActiveColourTheme("pastel");
    ShapesPreviewWidget& preview = *MakeRow().AddWidget<ShapesPreviewWidget>(PrefabRole::ShapeThemeWidget);
    preview.ShapeTheme("glyph").Init();
    // Both arrays are read by the same index: the first shape is picture A in the colour of R, the
    // second picture B in the colour of G, and so on.
    const char* letters[] = {"R", "G", "B", "Y"};
    const char* pictures[] = {"Themes/glyph/A", "Themes/glyph/B", "Themes/glyph/C", "Themes/glyph/D"};
    // The pictures stay the same for either theme and only the tints vary, so the theme name is
    // the one parameter. A failed ASSERT in here leaves the lambda only, and the test carries on
    // after it.
    auto check = [&](const std::string& theme) {
        const auto shapes = preview.ShapeImages();
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            ASSERT_NE(shapes[i], nullptr);
            ASSERT_TRUE(shapes[i]->Sprite());
            EXPECT_EQ(shapes[i]->Sprite()->path, pictures[i]);
            // The letter's place in the string is its ShapeColors value: R is 0, G is 3, B is 4
            // and Y is 2. The second shape must therefore have colour 3, not colour 1 as its index
            // would suggest.
            const auto letter = std::string("ROYGBIV").find(letters[i][0]);
            EXPECT_EQ(shapes[i]->Tint(), Colors::GetShapeColor(static_cast<ShapeColors>(letter), theme)) << theme << i;
        }
    };
    check("pastel");
    ASSERT_TRUE(preview.Background()->Sprite());
    EXPECT_EQ(preview.Background()->Sprite()->path, ResourceLoader::LoadBackgroundPreview("pastel", false)->path);

    Player().IsColorblindModeOn(true);
    // Coming into view is enough to follow the setting.
    preview.Disable();
    preview.Enable();
    check(Constants::COLORBLIND_THEME_STRING);
}

// ---- sound and music ----

TEST_F(ListViewTest, sound_and_music_buttons_flip_their_setting_show_it_and_save_it) {
    GameObject& settings = app::BuildSettingsMenu(*canvas);
    settings.SetActive(true);
    Frames(2);
    // Pairs a button with the getter of the setting it controls. Through a member pointer the same
    // check can read both the live record and a record freshly loaded from the file.
    struct Case {
        const char* name;
        // The setters share these names; this const, no-argument signature is what makes the
        // compiler pick the getter.
        bool (models::PlayerData::*get)() const;
    };
    const Case cases[] = {{"soundButton", &models::PlayerData::SFXOn}, {"musicButton", &models::PlayerData::MusicOn}};
    for (const Case& c : cases) {
        GameObject& button = RequiredDescendant(settings, c.name);
        GameObject& on = Required(button.FindChild("on"), std::string(c.name) + "'s on");
        GameObject& off = Required(button.FindChild("off"), std::string(c.name) + "'s off");
        EXPECT_TRUE(on.ActiveSelf()) << c.name;
        EXPECT_FALSE(off.ActiveSelf()) << c.name;
        // The setting starts on, so the first tap must turn it off and the second on again. That
        // leaves both settings on for the next button.
        for (bool expected : {false, true}) {
            log.clear();
            Tap(button);
            EXPECT_EQ((Player().*c.get)(), expected) << c.name;
            EXPECT_EQ(on.ActiveSelf(), expected) << c.name;
            EXPECT_EQ(off.ActiveSelf(), !expected) << c.name;
            // Loads the record from storage after each tap, so the new value must have been saved
            // by the tap itself and not at some later point.
            EXPECT_EQ((SaveSystem::LoadData().*c.get)(), expected) << c.name << " in the player file";
        }
    }
    // Changed elsewhere (the other screen's switch) while this screen was hidden: shown again, each
    // button shows the setting as it is now.
    for (bool soundOn : {false, true}) {
        settings.SetActive(false);
        // The two settings always get opposite values, so a button that showed the other one's
        // setting would be found out.
        Player().SFXOn(soundOn).MusicOn(!soundOn);
        settings.SetActive(true);
        Frames(1);
        for (const Case& c : cases) {
            GameObject* button = settings.FindDescendant(c.name);
            ASSERT_NE(button, nullptr) << c.name;
            GameObject* on = button->FindChild("on");
            GameObject* off = button->FindChild("off");
            ASSERT_TRUE(on && off) << c.name;
            EXPECT_EQ(on->ActiveSelf(), (Player().*c.get)()) << c.name << " shown again";
            EXPECT_EQ(off->ActiveSelf(), !(Player().*c.get)()) << c.name << " shown again";
        }
    }
    // With sound effects switched off the click that switched them is silent, and the one that
    // switches them on again is heard.
    GameObject& sound = RequiredDescendant(settings, "soundButton");
    log.clear();
    Tap(sound);
    EXPECT_TRUE(std::find(log.begin(), log.end(), "sound:ButtonPress") == log.end());
    Tap(sound);
    EXPECT_TRUE(std::find(log.begin(), log.end(), "sound:ButtonPress") != log.end());
}

}  // namespace
