// Text on buttons is readable: the contrast measure itself, the label colour chosen for each button
// colour, and a walk over every button the game builds (the menus with their lists, the level screen,
// the popups, the tutorial) that measures each label against the button it sits on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/scenes/MainScene.h"
#include "app/scenes/TutorialScene.h"
#include "app/templates/CommonTemplates.h"
#include "app/templates/LevelTemplates.h"
#include "app/templates/MenuTemplates.h"
#include "app/templates/UiKit.h"
#include "data/Colors.h"
#include "data/Contrast.h"
#include "data/MetadataLoader.h"
#include "menus/MainUIManager.h"
#include "platform/UI.h"
#include "services/ConfirmationPopup.h"

#include "GameTestSupport.h"

using platform::Color;
using platform::GameObject;
using platform::engine::World;

namespace {

using testsupport::Frames;
using testsupport::Seconds;

TEST(ContrastTest, ratios_follow_the_standard_measure) {
    struct Case {
        Color a, b;
        float ratio;
    };
    const Case cases[] = {
        {{1, 1, 1}, {0, 0, 0}, 21.f},
        {{0, 0, 0}, {1, 1, 1}, 21.f},               // either order
        {{0.4f, 0.4f, 0.4f}, {0.4f, 0.4f, 0.4f}, 1.f},
        {{119 / 255.f, 119 / 255.f, 119 / 255.f}, {1, 1, 1}, 4.48f},  // #777 on white, just short of 4.5
        {{1, 0, 0}, {1, 1, 1}, 4.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(contrast::Ratio(c.a, c.b), c.ratio, 0.01f);
    // Half-transparent white over black is a mid grey.
    const Color grey = contrast::Over({1, 1, 1, 0.5f}, {0, 0, 0, 1});
    EXPECT_FLOAT_EQ(grey.r, 0.5f);
    EXPECT_FLOAT_EQ(grey.a, 1.f);
}

TEST(ContrastTest, labels_are_dark_on_light_buttons_and_white_on_dark_ones) {
    struct Case {
        const char* name;
        Color button;
        Color label;
    };
    const Case cases[] = {
        {"mint", Colors::BUTTON_GREEN, Colors::INK},
        {"zen", Colors::ZEN, Colors::INK},
        {"amber", Colors::CASUAL, Colors::INK},
        {"neutral", app::ui::BUTTON_NEUTRAL, Colors::WHITE},
        {"list row", Colors::LISTVEWBUTTON_BACKGROUND, Colors::WHITE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Colors::TextOn(c.button), c.label) << c.name;
        EXPECT_GE(contrast::Ratio(Colors::TextOn(c.button), contrast::Over(c.button, Colors::INK)), contrast::TEXT)
            << c.name;
    }
    // Whatever the button, the label is the more readable of the two.
    for (const Color button : {Colors::ARCADE, Colors::HINT_YELLOW, Colors::GRAY, Color{0.26f, 0.52f, 0.92f, 1}}) {
        const Color seen = contrast::Over(button, Colors::INK);
        const Color label = Colors::TextOn(button);
        const Color other = label == Colors::WHITE ? Colors::INK : Colors::WHITE;
        EXPECT_TRUE(contrast::Ratio(label, seen) >= contrast::TEXT ||
                    contrast::Ratio(label, seen) >= contrast::Ratio(other, seen));
    }
}

// ---- every button the game builds ----

// The colours a text is drawn in: its tint, and every #RRGGBB(AA) of its colour tags.
std::vector<Color> TextColours(const platform::Text& text) {
    std::vector<Color> colours{text.Tint()};
    const std::string& s = text.Content();
    for (std::size_t at = s.find("<color=#"); at != std::string::npos; at = s.find("<color=#", at + 1)) {
        const std::size_t start = at + 8, end = s.find('>', start);
        if (end == std::string::npos || (end - start != 6 && end - start != 8)) continue;
        auto byte = [&](std::size_t i) { return static_cast<float>(std::strtol(s.substr(start + i, 2).c_str(), nullptr, 16)) / 255.f; };
        colours.push_back({byte(0), byte(2), byte(4), end - start == 8 ? byte(6) : 1.f});
    }
    return colours;
}

// The picture a button is seen as: its own, or its "<name>Container" child's (settings entries).
const platform::Image* ButtonFace(GameObject& button) {
    if (auto* own = button.GetComponent<platform::Image>()) return own;
    GameObject* container = button.FindChild(button.Name() + "Container");
    return container ? container->GetComponent<platform::Image>() : nullptr;
}

platform::Rect WorldRect(const GameObject& o) {
    platform::Vec2 c[4];
    o.transform().WorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

// What a label is drawn on inside its button: the nearest picture around it (a badge, the button's
// face), or nothing when the label sits outside the button (a caption under it).
const platform::Image* Behind(const platform::Text& label, GameObject& button) {
    const platform::Vec2 centre = WorldRect(label.gameObject()).Center();
    for (GameObject* o = label.gameObject().Parent(); o; o = o->Parent()) {
        const platform::Image* picture = o == &button ? ButtonFace(button) : o->GetComponent<platform::Image>();
        if (picture && picture->Tint().a > 0 && WorldRect(picture->gameObject()).Contains(centre)) return picture;
        if (o == &button) break;
    }
    return nullptr;
}

void ForEachObject(GameObject& o, const std::function<void(GameObject&)>& visit) {
    if (o.Destroyed()) return;
    visit(o);
    for (GameObject* c : o.Children()) ForEachObject(*c, visit);
}

// Texts under a button, leaving out those under a button nested in it.
void LabelsOf(GameObject& o, std::vector<platform::Text*>& labels, bool top = true) {
    if (o.Destroyed() || (!top && o.GetComponent<platform::Button>())) return;
    if (auto* text = o.GetComponent<platform::Text>()) labels.push_back(text);
    for (GameObject* c : o.Children()) LabelsOf(*c, labels, false);
}

struct Finding {
    int labels = 0;
    std::vector<std::string> unreadable;
};

// Every usable button's labels against what they are drawn on, seen over the darkest and the
// lightest of the dark screens a translucent button can lie on.
Finding MeasureEveryButton() {
    Finding found;
    for (GameObject* root : World::Get().Roots())
        ForEachObject(*root, [&](GameObject& o) {
            auto* button = o.GetComponent<platform::Button>();
            if (!button || !button->Interactable()) return;
            std::vector<platform::Text*> labels;
            LabelsOf(o, labels);
            for (platform::Text* label : labels) {
                const platform::Image* face = Behind(*label, o);
                if (!face) continue;
                ++found.labels;
                for (const Color colour : TextColours(*label))
                    for (const Color screen : {Colors::INK, app::ui::PANEL_DARK}) {
                        const Color seen = contrast::Over(face->Tint(), screen);
                        const float ratio = contrast::Ratio(contrast::Over(colour, seen), seen);
                        if (ratio < contrast::TEXT)
                            found.unreadable.push_back(label->gameObject().Path() + " at " + std::to_string(ratio));
                    }
            }
        });
    return found;
}

class ButtonLabelsTest : public testsupport::GameSceneTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartGame("contrast", false));
        app::RegisterCommonTemplates();
        app::RegisterMenuTemplates();
        app::RegisterLevelTemplates();
        models::PlayerData& player = S::VariableManager()->PlayerData();
        player.FirstLaunch(false).IsFirstPlay(false).CasualFirstLaunch(false);
        // The first pack complete and medalled, the next one begun: open, locked, gold and medal rows.
        std::vector<models::LevelCompletionStatus> records;
        for (int i = 0; i < 20; ++i) records.emplace_back("dlp01", i, 1.f, 0);
        records.emplace_back("blp_01", 0, 1.f, 0);
        player.CompletedLevels(records);
    }

    void ExpectReadable(const char* where) {
        const Finding found = MeasureEveryButton();
        EXPECT_GT(found.labels, 0) << where;
        for (const std::string& label : found.unreadable) ADD_FAILURE() << where << ": " << label;
    }
};

TEST_F(ButtonLabelsTest, every_menu_screen_and_list) {
    app::BuildMainScene();
    Frames(2);
    MainUIManager* manager = nullptr;
    for (GameObject* root : World::Get().Roots())
        if (!manager) manager = root->GetComponentInChildren<MainUIManager>(true);
    ASSERT_NE(manager, nullptr);
    // The lists build their rows when shown, and keep them while hidden.
    for (Menus menu : {Menus::Main_ChallengeMode, Menus::Main_ChallengeMode_LevelSelect, Menus::Main_ShapeThemes,
                       Menus::Main_ColorThemes, Menus::Main_Settings}) {
        if (menu == Menus::Main_ChallengeMode_LevelSelect)
            S::VariableManager()->CurrentLevelPack(MetadataLoader::LevelPack("dlp01"));
        manager->ShowMenu(menu, Menus::Unknown, false);
        Frames(2);
    }
    manager->ShowMenu(Menus::Main_Main, Menus::Unknown, false);
    Frames(1);
    ExpectReadable("main scene");
}

TEST_F(ButtonLabelsTest, the_level_screen_and_every_popup) {
    for (GameModes mode : {GameModes::Casual, GameModes::Arcade}) {
        S::VariableManager()->GameMode(mode).CurrentLevelPack(MetadataLoader::LevelPack("dlp01"));
        GameObject& canvas = app::BuildLevelScreen();
        for (const char* popup : {"ConfirmationPopup", "LevelClearPopup", "ArcadeContinuePopup", "MarkingTutorialPopup"}) {
            GameObject& o = platform::Templates::Instantiate(popup, &canvas);
            // The way the game shows a yes button that can be pressed.
            if (auto* confirmation = o.GetComponent<ConfirmationPopup>()) confirmation->YesButtonEnabled();
        }
        Frames(2);
        ExpectReadable(mode == GameModes::Casual ? "casual level screen" : "arcade level screen");
        canvas.Destroy();
        Frames(1);
    }
}

TEST_F(ButtonLabelsTest, the_tutorial) {
    app::BuildTutorialScene();
    Seconds(0.5);
    ExpectReadable("tutorial");
}

}  // namespace
