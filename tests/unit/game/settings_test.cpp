// The settings screen and the two theme lists on the real screens under the Main scene's screen
// manager: the colour-blind switch and what it greys, the graphics switch, choosing a theme and its
// tick, the title box with and without adverts, and the progress reset with what it keeps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/templates/CommonTemplates.h"
#include "app/templates/MenuTemplates.h"
#include "core/vocabulary/Constants.h"
#include "data/Colors.h"
#include "data/MetadataLoader.h"
#include "data/SaveSystem.h"
#include "menus/ColorsPreviewWidget.h"
#include "menus/MainColorThemesMenu.h"
#include "menus/MainSettingsMenu.h"
#include "menus/MainShapeThemesMenu.h"
#include "menus/MainUIManager.h"
#include "menus/ShapesPreviewWidget.h"
#include "menus/TextWidget.h"
#include "menus/ToggleWidget.h"
#include "platform/Animation.h"
#include "platform/FrameLoop.h"
#include "platform/Resources.h"
#include "platform/SceneLoading.h"
#include "platform/Storage.h"
#include "platform/Motion.h"
#include "platform/UI.h"
#include "platform/engine/InputState.h"
#include "platform/engine/LayoutSystem.h"
#include "platform/engine/World.h"
#include "services/ConfirmationPopup.h"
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

// Longer than the fade-in and the popup clips.
constexpr double SETTLE_TIME = 0.6;

using testsupport::CentreOf;
using testsupport::Frames;
using testsupport::Seconds;
using testsupport::WINDOW_H;
using testsupport::WINDOW_W;

// A tap, then time for whatever it started (a fade, a popup) to finish.
void Tap(const GameObject& o) {
    // The qualified name matters: without it this function would call itself.
    testsupport::Tap(o);
    Seconds(SETTLE_TIME);
}

void BackKey() {
    testsupport::BackKey();
    Seconds(SETTLE_TIME);
}

// SetUp starts the game and BuildScreens is left to each test, so that a test can first put
// themes, switches or progress into the player record and have the screens built from them.
// Afterwards the tests act through taps and keys and compare three things: the screen, the live
// record and the saved one.
class SettingsTest : public testsupport::GameSceneTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartGame("settings", false));
        // A returning player: the first launch goes to the tutorial instead.
        Player().FirstLaunch(false);
        app::RegisterCommonTemplates();
        app::RegisterMenuTemplates();
    }

    // The screens of this part on a canvas under the Main scene's manager, settings shown.
    void BuildScreens() {
        // The world holds the objects; the fixture only keeps plain pointers to them. GoogleTest
        // makes a new fixture for each test, so the pointers are null until this function has run.
        canvas = &GameObject::Create("Canvas");
        canvas->transform().HasRect(true);
        canvas->AddComponent<platform::Canvas>();
        settings = app::BuildSettingsMenu(*canvas).GetComponent<MainSettingsMenu>();
        shapeThemes = app::BuildShapeThemesMenu(*canvas).GetComponent<MainShapeThemesMenu>();
        colorThemes = app::BuildColorThemesMenu(*canvas).GetComponent<MainColorThemesMenu>();
        app::AddCommonOverlays(*canvas);
        manager = &canvas->AddComponent<MainUIManager>();
        // The manager has to know its screens before ShowMenu is called, because that call names a
        // screen only by its Menus value.
        manager->SettingsMenu(*settings).ShapeThemesMenu(*shapeThemes).ShapeColorSchemesMenu(*colorThemes);
        // A frame for the newly added components before the first screen is asked for.
        Frames(1);
        manager->ShowMenu(Menus::Main_Settings, Menus::Unknown, true);
        Seconds(SETTLE_TIME);
        ASSERT_TRUE(settings->IsShowing());
    }

    // The live record, so a setter called on it takes effect in the running game. What has been
    // saved is read separately with SaveSystem::LoadData.
    static models::PlayerData& Player() { return S::VariableManager()->PlayerData(); }

    GameObject& Named(const Menu& screen, const char* name) {
        return RequiredDescendant(screen.gameObject(), name);
    }

    // The result is null when no popup is open and also when the open one is of another kind.
    // Tests therefore check for null before they use it, and expect null once the question has
    // been answered.
    ConfirmationPopup* OpenQuestion() { return dynamic_cast<ConfirmationPopup*>(manager->OpenPopup()); }

    // Colour-blind mode changes how the preview looks but not which theme it names, so the theme
    // is compared in both states. With the mode on, the swatches are all grey on a
    // half-transparent black background; with it off, they show the theme's colours on an untinted
    // one.
    void ExpectColoursPreview(const std::string& theme, bool colorblind) {
        ColorsPreviewWidget* preview = settings->ColorsPreview();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->ColorTheme(), theme);
        EXPECT_EQ(preview->Background()->Tint(), colorblind ? Color(0, 0, 0, 0.5f) : Color(1, 1, 1, 1));
        // A swatch's position in the list is taken as its ShapeColors value, so the widget has to
        // keep its swatches in the order of that enumeration.
        const auto swatches = preview->Swatches();
        for (std::size_t i = 0; i < swatches.size(); ++i)
            EXPECT_EQ(swatches[i]->Tint(), colorblind ? Colors::GRAY : Colors::GetShapeColor(static_cast<ShapeColors>(i), theme))
                << theme << " swatch " << i;
    }

    // The shapes preview paints A with the red of the palette the grid uses.
    Color ShapesPreviewRed() { return settings->ShapesPreview()->ShapeImages()[0]->Tint(); }

    // The ids come in the order of the rows, so comparing them checks the sorting of a list as
    // well as its contents.
    static std::vector<std::string> Ids(ListViewMenu& list) {
        std::vector<std::string> ids;
        for (ListViewButton* row : list.ListViewButtons()) ids.push_back(row->Id());
        return ids;
    }
    // A row counts as ticked only if it has a toggle, the toggle is on and its check mark is
    // visible, so state and picture have to agree. All matches are returned, which lets a
    // comparison with a single id also catch a second tick left behind.
    static std::vector<std::string> Ticked(ListViewMenu& list) {
        std::vector<std::string> ids;
        for (ListViewButton* row : list.ListViewButtons())
            if (auto* toggle = row->Action<ToggleWidget>(); toggle && toggle->Active() && toggle->Check()->ActiveSelf())
                ids.push_back(row->Id());
        return ids;
    }
    // Gives null when no row has the id, so callers pass ids that the list is known to hold or
    // check the result.
    static ListViewButton* Row(ListViewMenu& list, const std::string& id) {
        for (ListViewButton* row : list.ListViewButtons())
            if (row->Id() == id) return row;
        return nullptr;
    }

    GameObject* canvas = nullptr;
    MainSettingsMenu* settings = nullptr;
    MainShapeThemesMenu* shapeThemes = nullptr;
    MainColorThemesMenu* colorThemes = nullptr;
    MainUIManager* manager = nullptr;
};

// ---- reduced motion ----

// The switch starts from the device's wish, and the player's press holds over it from then on.
TEST_F(SettingsTest, reduced_motion_switch_starts_from_the_device_and_keeps_the_players_choice) {
    // Has to come before BuildScreens: the label is expected to show the device's wish as soon as
    // the screen appears, with no choice by the player yet.
    platform::SystemPrefersReducedMotion(true);
    BuildScreens();
    EXPECT_EQ(settings->ReducedMotionText()->Content(), "Reduced Motion: On");
    EXPECT_TRUE(platform::ReducedMotion());

    Tap(Named(*settings, "reducedMotionButton"));
    // The choice is optional, so an explicit false differs from no choice at all. Only the
    // explicit value can hold against a device that still asks for reduced motion.
    EXPECT_EQ(Player().ReducedMotion(), std::optional<bool>(false));
    EXPECT_EQ(SaveSystem::LoadData().ReducedMotion(), std::optional<bool>(false));
    EXPECT_EQ(settings->ReducedMotionText()->Content(), "Reduced Motion: Off");
    EXPECT_FALSE(platform::ReducedMotion());

    // The device's wish is turned round so that the next press again goes against it. The first
    // press gave Off while the device wanted On, and this one gives On while the device wants Off,
    // so neither result can come from following the device.
    platform::SystemPrefersReducedMotion(false);
    Tap(Named(*settings, "reducedMotionButton"));
    EXPECT_EQ(SaveSystem::LoadData().ReducedMotion(), std::optional<bool>(true));
    EXPECT_EQ(settings->ReducedMotionText()->Content(), "Reduced Motion: On");
    EXPECT_TRUE(platform::ReducedMotion());
}

// ---- colour-blind mode ----

TEST_F(SettingsTest, colour_blind_switch_greys_the_colour_entry_and_previews_and_keeps_the_chosen_theme) {
    // The theme is one other than the default, so the test can tell a choice that was kept from
    // one that fell back when the mode was switched.
    Player().ActiveColourTheme("neon");
    BuildScreens();
    // The reference is used before and after the switch: reloading the screen updates the same
    // widgets and does not build new ones.
    TextWidget& entryText = *settings->ColorThemesButtonText();
    ExpectColoursPreview("neon", false);
    EXPECT_EQ(ShapesPreviewRed(), Colors::GetShapeColor(ShapeColors::Red, "neon"));
    EXPECT_TRUE(settings->ShapeColorSchemesButton()->Interactable());
    EXPECT_EQ(settings->ColorThemesButtonContainer()->Tint(), Colors::LISTVEWBUTTON_BACKGROUND);
    EXPECT_EQ(entryText.TitleText()->Tint(), Colors::WHITE);
    EXPECT_FALSE(entryText.DescriptionText()->gameObject().ActiveSelf());
    EXPECT_EQ(settings->ColorBlindText()->Content(), "Colorblind Mode: Off");

    Tap(Named(*settings, "colorBlindToggleButton"));
    EXPECT_TRUE(Player().IsColorblindModeOn());
    EXPECT_TRUE(SaveSystem::LoadData().IsColorblindModeOn());
    // The switch shows the settings screen again to repaint it, and the player must end up on that
    // same screen.
    EXPECT_EQ(manager->CurrentMenu(), Menus::Main_Settings);
    EXPECT_EQ(settings->ColorBlindText()->Content(), "Colorblind Mode: On");
    EXPECT_FALSE(settings->ShapeColorSchemesButton()->Interactable());
    EXPECT_EQ(settings->ColorThemesButtonContainer()->Tint(), Colors::BACKGROUND_GRAY);
    EXPECT_EQ(entryText.TitleText()->Tint(), Colors::GRAY);
    EXPECT_EQ(entryText.DescriptionText()->Tint(), Colors::GRAY);
    EXPECT_EQ(entryText.DescriptionText()->Content(), "Disabled in Colorblind Mode");
    EXPECT_TRUE(entryText.DescriptionText()->gameObject().ActiveSelf());
    ExpectColoursPreview("neon", true);
    EXPECT_EQ(ShapesPreviewRed(), Colors::GetShapeColor(ShapeColors::Red, Constants::COLORBLIND_THEME_STRING));
    // The mode only covers the theme: the colours come from the colour-blind palette while the
    // record still names neon. That is what lets the second press bring neon back without the
    // player choosing it again.
    EXPECT_EQ(Player().ActiveColourTheme(), "neon");

    // The greyed entry cannot open the list.
    Tap(Named(*settings, "colorThemesButton"));
    EXPECT_EQ(manager->CurrentMenu(), Menus::Main_Settings);
    EXPECT_FALSE(colorThemes->IsShowing());

    Tap(Named(*settings, "colorBlindToggleButton"));
    EXPECT_FALSE(Player().IsColorblindModeOn());
    EXPECT_EQ(settings->ColorBlindText()->Content(), "Colorblind Mode: Off");
    ExpectColoursPreview("neon", false);
    EXPECT_EQ(ShapesPreviewRed(), Colors::GetShapeColor(ShapeColors::Red, "neon"));
    EXPECT_FALSE(entryText.DescriptionText()->gameObject().ActiveSelf());
    // The same tap that did nothing while the entry was grey now opens the list, which shows that
    // the earlier refusal came from the mode and not from a tap that missed.
    Tap(Named(*settings, "colorThemesButton"));
    EXPECT_EQ(manager->CurrentMenu(), Menus::Main_ColorThemes);
    EXPECT_TRUE(colorThemes->IsShowing());
}

TEST_F(SettingsTest, graphics_label_flips_on_each_press_without_a_reload) {
    BuildScreens();
    platform::Animator& fade = RequiredComponent<platform::Animator>(Required(manager->FadeOverlay(), "the fade overlay").gameObject());
    // The value and the label expected after each press. The setting starts high, so the first
    // press gives low and the second returns to high.
    const std::vector<std::pair<bool, const char*>> presses = {{false, "Graphics: Low"}, {true, "Graphics: High"}};
    EXPECT_EQ(settings->GraphicsText()->Content(), "Graphics: High");
    for (const auto& [high, label] : presses) {
        Tap(Named(*settings, "graphicsButton"));
        EXPECT_EQ(Player().IsGraphicsHigh(), high);
        EXPECT_EQ(SaveSystem::LoadData().IsGraphicsHigh(), high);
        EXPECT_EQ(settings->GraphicsText()->Content(), label);
        // No fade: the screen was not shown again.
        EXPECT_FALSE(fade.IsPlaying());
        EXPECT_TRUE(settings->IsShowing());
    }
    // The reload of the colour-blind switch does fade, so the check above can tell the two apart.
    const platform::Vec2 p = CentreOf(Named(*settings, "colorBlindToggleButton"));
    // The press is made by hand because Tap would wait until the fade is over. One frame after the
    // release the fade has to be running.
    InputState::Get().PointerDown(p);
    Frames(1);
    InputState::Get().PointerUp(p);
    Frames(1);
    EXPECT_TRUE(fade.IsPlaying());
}

// ---- the theme lists ----

TEST_F(SettingsTest, theme_lists_offer_every_theme_but_the_colour_blind_palette_and_tick_the_active_one) {
    // One theme from each catalogue, neither the default nor the first row, so a tick that simply
    // sits on the first row would be noticed.
    Player().ActiveShapeTheme("soft").ActiveColourTheme("dusk");
    BuildScreens();
    Tap(Named(*settings, "shapeThemesButton"));
    ASSERT_TRUE(shapeThemes->IsShowing());
    // The shape themes are written out here, so adding one to the game means adding it to this
    // line. The colour themes further down are read from their table instead.
    EXPECT_EQ(Ids(*shapeThemes), (std::vector<std::string>{"default", "glyph", "soft"}));
    EXPECT_EQ(Ticked(*shapeThemes), (std::vector<std::string>{"soft"}));
    // Each row shows its own theme's shapes and its catalogue title.
    ListViewButton& glyph = Required(Row(*shapeThemes, "glyph"), "the glyph row");
    EXPECT_EQ(glyph.Icon<ShapesPreviewWidget>()->ShapeTheme(), "glyph");
    EXPECT_EQ(glyph.Text<TextWidget>()->TitleText()->gameObject().ActiveSelf(), true);

    BackKey();
    EXPECT_EQ(manager->CurrentMenu(), Menus::Main_Settings);
    Tap(Named(*settings, "colorThemesButton"));
    ASSERT_TRUE(colorThemes->IsShowing());
    // The expected rows are worked out from the same table the game ships: the colour-blind
    // palette is left out because it is a mode and not a choice, the default is moved to the
    // front, and the others keep the table's order.
    std::vector<std::string> expected;
    for (const auto& [key, record] : *MetadataLoader::LoadTable(MetadataTypes::ColorThemes))
        if (key != Constants::COLORBLIND_THEME_STRING && key != Constants::DEFAULT_STRING) expected.push_back(key);
    expected.insert(expected.begin(), Constants::DEFAULT_STRING);
    EXPECT_EQ(Ids(*colorThemes), expected);
    EXPECT_EQ(Ticked(*colorThemes), (std::vector<std::string>{"dusk"}));
    EXPECT_EQ(Row(*colorThemes, "neon")->Icon<ColorsPreviewWidget>()->ColorTheme(), "neon");
}

TEST_F(SettingsTest, tapping_a_theme_saves_it_moves_the_tick_and_shows_on_settings) {
    struct Case {
        const char* entry;
        bool shapes;
        const char* choice;
        // A pointer to the record's getter, so one loop can check either kind of theme, and can
        // ask the live and the saved record in the same way.
        const std::string& (models::PlayerData::*active)() const;
    };
    BuildScreens();
    const Case cases[] = {
        {"shapeThemesButton", true, "glyph", &models::PlayerData::ActiveShapeTheme},
        {"colorThemesButton", false, "pastel", &models::PlayerData::ActiveColourTheme},
    };
    for (const Case& c : cases) {
        // The two menus are different classes, so one side is cast to their common base to give
        // the conditional a single type. The reference still leads to the real menu.
        ListViewMenu& list = c.shapes ? static_cast<ListViewMenu&>(*shapeThemes) : *colorThemes;
        Tap(Named(*settings, c.entry));
        ASSERT_TRUE(list.IsShowing()) << c.entry;
        // Both passes begin with the default ticked. Choosing a shape theme in the first pass must
        // not have touched the colour theme.
        EXPECT_EQ(Ticked(list), (std::vector<std::string>{"default"})) << c.entry;
        Tap(Row(list, c.choice)->gameObject());
        EXPECT_EQ((Player().*c.active)(), c.choice);
        EXPECT_EQ((SaveSystem::LoadData().*c.active)(), c.choice) << "saved at once";
        EXPECT_EQ(Ticked(list), (std::vector<std::string>{c.choice}));
        EXPECT_TRUE(list.IsShowing()) << "the list stays open";

        // The chosen row again: still ticked, and its tick pops once more.
        auto* tick = Row(list, c.choice)->Action<ToggleWidget>()->Check()->GetComponent<platform::Animator>();
        // The tap's waiting time has let the first pop end. If it were still playing, the check
        // after the second press could not tell a new pop from the old one.
        ASSERT_FALSE(tick->IsPlaying());
        // Click is called directly, without Tap's wait, so that the animation is still running one
        // frame later. Pressing the ticked row must not turn its tick off either.
        Row(list, c.choice)->ButtonUi()->Click();
        Frames(1);
        EXPECT_TRUE(tick->IsPlaying());
        EXPECT_EQ(Ticked(list), (std::vector<std::string>{c.choice}));

        BackKey();
        EXPECT_EQ(manager->CurrentMenu(), Menus::Main_Settings);
    }
    // The settings previews show the new choices.
    EXPECT_EQ(settings->ShapesPreview()->ShapeTheme(), "glyph");
    // The name alone could change without the picture following, so the path of the first image is
    // compared too. It has to come from the chosen theme's folder.
    EXPECT_EQ(settings->ShapesPreview()->ShapeImages()[0]->Sprite()->path, "Themes/glyph/A");
    ExpectColoursPreview("pastel", false);
}

TEST_F(SettingsTest, title_box_makes_room_for_the_flavour_text_only_with_adverts) {
    struct Case {
        bool ads;
        float height;
        bool flavour;
    };
    const Case cases[] = {{true, 300, true}, {false, 200, false}};
    BuildScreens();
    for (const Case& c : cases) {
        // Changed after the screens were built, so the title box has to follow the setting each
        // time a list is shown. Adverts come first, which makes the second pass prove that the box
        // shrinks from 300 to 200 and does not just start out small.
        Player().AdsEnabled(c.ads);
        for (const char* entry : {"shapeThemesButton", "colorThemesButton"}) {
            Tap(Named(*settings, entry));
            // Only the list that was just opened is showing, so asking the shape list is enough to
            // know which of the two it is. The assertion after it covers the case where neither
            // opened.
            ListViewMenu* list = shapeThemes->IsShowing() ? static_cast<ListViewMenu*>(shapeThemes) : colorThemes;
            ASSERT_TRUE(list->IsShowing());
            auto& titleBox = RequiredComponent<platform::LayoutElement>(RequiredDescendant(list->gameObject(), "titleBox"));
            EXPECT_EQ(titleBox.PreferredHeight, c.height) << entry << " ads " << c.ads;
            // The box as laid out, not only as asked for: a minimum left behind would keep it taller.
            EXPECT_FLOAT_EQ(titleBox.gameObject().transform().LocalRect().h, c.height) << entry << " ads " << c.ads;
            EXPECT_EQ(RequiredDescendant(list->gameObject(), "flavorText").ActiveSelf(), c.flavour) << entry;
            BackKey();
        }
    }
}

// ---- reset ----

TEST_F(SettingsTest, reset_clears_progress_keeps_settings_and_only_on_yes) {
    // The record is filled with both kinds of data: progress and themes, which the reset clears,
    // and the hints and the graphics, sound and music settings, which it keeps. The switches are
    // all set to off, so a record simply replaced by a new one would be caught by the graphics
    // setting, which starts high.
    models::PlayerData& data = Player();
    data.CompletedLevels({models::LevelCompletionStatus("dlp01", 0, 5.f, 0), models::LevelCompletionStatus("dlp01", 1, 20.f, 2)});
    data.ArcadeHighscore(12).ActiveShapeTheme("glyph").ActiveColourTheme("neon").NoOfHints(3);
    data.IsGraphicsHigh(false).SFXOn(false).MusicOn(false);
    BuildScreens();
    // The whole record is turned into bytes, so a refusal that changed any stored field would
    // show, not only the ones named in this test. It is taken after the screens are built, so that
    // nothing done while building them counts as a change.
    const std::string before = SaveSystem::ToBytes(data);

    // "No", and the back key, leave everything as it was.
    for (int way = 0; way < 2; ++way) {
        Tap(Named(*settings, "clearDataButton"));
        ConfirmationPopup* question = OpenQuestion();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->MessageText(), "<b><color=#EB3B5A>Are you sure you want to reset your progress?</b></color>");
        EXPECT_EQ(question->ButtonLabels(), (std::vector<std::string>{"Yes", "No"}));
        if (way == 0) Tap(question->NoButtonUi()->gameObject());
        else BackKey();
        // Null here means the question has closed. If it stayed open, the next round would be
        // tapping on a covered screen.
        EXPECT_EQ(OpenQuestion(), nullptr);
        EXPECT_EQ(SaveSystem::ToBytes(Player()), before);
        EXPECT_EQ(manager->CurrentMenu(), Menus::Main_Settings);
    }

    Tap(Named(*settings, "clearDataButton"));
    ConfirmationPopup* question = OpenQuestion();
    ASSERT_NE(question, nullptr);
    // The press is made by hand with single frames, since the state right after the answer
    // matters: the main menu is already current, but the notice must not be there yet. Tap would
    // wait past that moment.
    const platform::Vec2 yes = CentreOf(question->YesButtonUi()->gameObject());
    InputState::Get().PointerDown(yes);
    Frames(1);
    InputState::Get().PointerUp(yes);
    Frames(1);
    EXPECT_EQ(manager->CurrentMenu(), Menus::Main_Main);
    // The notice waits for the fade-in to finish (the question may still be on its way out).
    if (ConfirmationPopup* open = OpenQuestion()) {
        EXPECT_NE(open->MessageText(), "Your progress has been reset.");
    }
    Seconds(SETTLE_TIME);
    ConfirmationPopup* notice = OpenQuestion();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->MessageText(), "Your progress has been reset.");
    EXPECT_EQ(notice->ButtonLabels(), (std::vector<std::string>{"Ok"}));

    const models::PlayerData saved = SaveSystem::LoadData();
    // The same checks run on the live record and on the one read back, so a reset that was not
    // saved, or was saved but not applied, fails. The cast gives both list entries the same
    // pointer type, which the braced list needs.
    for (const models::PlayerData* d : {static_cast<const models::PlayerData*>(&Player()), &saved}) {
        EXPECT_TRUE(d->CompletedLevels().empty());
        EXPECT_EQ(d->ArcadeHighscore(), 0);
        EXPECT_EQ(d->ActiveShapeTheme(), Constants::DEFAULT_STRING);
        EXPECT_EQ(d->ActiveColourTheme(), Constants::DEFAULT_STRING);
        EXPECT_EQ(d->NoOfHints(), 3);
        EXPECT_FALSE(d->IsGraphicsHigh());
        EXPECT_FALSE(d->SFXOn());
        EXPECT_FALSE(d->MusicOn());
    }
}

TEST_F(SettingsTest, reset_keeps_colour_blind_mode) {
    // The mode and a theme are set together because the reset treats them differently: the theme
    // goes back to the default while the mode stays on.
    Player().IsColorblindModeOn(true).ActiveColourTheme("neon");
    BuildScreens();
    Tap(Named(*settings, "clearDataButton"));
    ConfirmationPopup* question = OpenQuestion();
    ASSERT_NE(question, nullptr);
    Tap(question->YesButtonUi()->gameObject());
    EXPECT_TRUE(Player().IsColorblindModeOn());
    EXPECT_EQ(Player().ActiveColourTheme(), Constants::DEFAULT_STRING);
    // Settings shown again still grey the colour entry.
    manager->ShowMenu(Menus::Main_Settings, Menus::Unknown, true);
    Seconds(SETTLE_TIME);
    EXPECT_FALSE(settings->ShapeColorSchemesButton()->Interactable());
}

}  // namespace
