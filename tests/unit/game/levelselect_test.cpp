// The pack list and the level select on the real scene data: locks, medals and completion of each
// pack row, and the level grid's buttons, counts, medal rule and cell size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Required.h"
#include "app/scenes/MainScene.h"
#include "data/MetadataLoader.h"
#include "menus/LevelButton.h"
#include "menus/LevelDetails.h"
#include "menus/MainChallengeLevelSelectMenu.h"
#include "menus/LockWidget.h"
#include "menus/MainChallengeMenu.h"
#include "menus/MainMainMenu.h"
#include "menus/MainUIManager.h"
#include "menus/MedalsWidget.h"
#include "menus/TextWidget.h"
#include "platform/FrameLoop.h"
#include "platform/Resources.h"
#include "platform/SceneLoading.h"
#include "platform/Storage.h"
#include "platform/engine/InputState.h"
#include "platform/engine/LayoutSystem.h"
#include "platform/engine/World.h"
#include "services/ConfirmationPopup.h"
#include "services/S.h"
#include "services/SceneLoader.h"
#include "services/VariableManager.h"

#include "GameTest.h"

using models::LevelCompletionStatus;
using platform::GameObject;
using platform::engine::World;

namespace {

using testsupport::Frames;

// Compares the channels exactly. That works because the tints are expected to be the very
// constants named in the tests, not computed values.
bool SameColor(platform::Color a, platform::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// A button plays its press through the audio manager, so the managers run.
class LevelButtonTest : public testsupport::GameTest {};

// The level button's behaviour alone, on a button built as the scene builds it.
TEST_F(LevelButtonTest, dresses_itself_from_the_details) {
    // The button is put together by hand from a root and its parts, so no scene has to be loaded.
    // The parts exist before the component that receives them is added.
    GameObject& root = GameObject::Create("levelButton0");
    LevelButton::Parts parts;
    parts.buttonContainer = &GameObject::Create("buttonContainer", &root).AddComponent<platform::Image>();
    parts.fastSolveMedal = &GameObject::Create("fastSolveMedal", &root).AddComponent<platform::Image>();
    parts.flawlessMedal = &GameObject::Create("flawlessMedal", &root).AddComponent<platform::Image>();
    parts.text = &GameObject::Create("text", &root).AddComponent<platform::Text>();
    parts.button = &GameObject::Create("button", &root).AddComponent<platform::Button>();
    LevelButton& button = root.AddComponent<LevelButton>(parts);

    struct Case {
        const char* name;
        models::LevelDetails details;
        platform::Color background, fast, flawless;
    };
    // The details count levels from zero, so level 4 is labelled "5" in every case. An unplayed
    // level hides its medals even when the details claim them, whereas a played one shows a
    // missing medal in its own tint.
    const Case cases[] = {
        {"unplayed", models::LevelDetails(4), LevelButton::UNPLAYED_BACKGROUND, LevelButton::MEDAL_NONE,
         LevelButton::MEDAL_NONE},
        {"unplayed medals never show", models::LevelDetails(4).HasFastSolveMedal(true).HasFlawlessMedal(true),
         LevelButton::UNPLAYED_BACKGROUND, LevelButton::MEDAL_NONE, LevelButton::MEDAL_NONE},
        {"played, no medal", models::LevelDetails(4).Played(), LevelButton::PLAYED_BACKGROUND,
         LevelButton::MEDAL_MISSING, LevelButton::MEDAL_MISSING},
        {"played, fast", models::LevelDetails(4).Played().HasFastSolveMedal(true), LevelButton::PLAYED_BACKGROUND,
         LevelButton::MEDAL_EARNED, LevelButton::MEDAL_MISSING},
        {"played, both", models::LevelDetails(4).Played().HasFastSolveMedal(true).HasFlawlessMedal(true),
         LevelButton::PLAYED_BACKGROUND, LevelButton::MEDAL_EARNED, LevelButton::MEDAL_EARNED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // First dressed as a played level with both medals, so a tint or label that Init forgot to
        // reset would be left over and fail the case.
        button.Init(models::LevelDetails(0).Played().HasFastSolveMedal(true).HasFlawlessMedal(true));
        button.Init(c.details);
        EXPECT_EQ(button.TextUi()->Content(), "5");
        EXPECT_TRUE(SameColor(button.ButtonContainer()->Tint(), c.background));
        EXPECT_TRUE(SameColor(button.FastSolveMedal()->Tint(), c.fast));
        EXPECT_TRUE(SameColor(button.FlawlessMedal()->Tint(), c.flawless));
    }
}

TEST_F(LevelButtonTest, on_click_replaces_the_handlers_it_had) {
    GameObject& root = GameObject::Create("levelButton0");
    // Only the button part is filled in. The test never calls Init, so the images and the text are
    // not needed.
    LevelButton::Parts parts;
    parts.button = &GameObject::Create("button", &root).AddComponent<platform::Button>();
    LevelButton& button = root.AddComponent<LevelButton>(parts);
    int first = 0, second = 0;
    button.OnClick([&first] { ++first; });
    button.OnClick([&second] { ++second; });
    button.ButtonUi()->Click();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Two handlers had been given, so piling them up would make three listeners with the sound.
    // Replacing must remove the earlier action but keep the sound.
    EXPECT_EQ(button.ButtonUi()->ListenerCount(), 2u) << "the sound and the action";
}

TEST(LevelSelectCellSize, follows_the_width_and_never_drops_below_125) {
    struct Case {
        float width, side;
    };
    for (const Case& c : {Case{1000, 140}, Case{1500, 220}, Case{400, 125}, Case{0, 125}, Case{906.25f, 125}})
        EXPECT_FLOAT_EQ(MainChallengeLevelSelectMenu::CellSizeFor(c.width), c.side) << c.width;
}

// Runs the real main scene with records chosen by the test. Start has to come before the pointers
// below are used, and a test that builds the scene more than once must clear them in between.
class LevelSelectTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        // A fatal failure inside the base SetUp would only return from that function, so it is
        // checked here to stop this one as well.
        ASSERT_NO_FATAL_FAILURE(GameTest::SetUp());
        // Stands in place of the Level scene: starting a level only raises the counter, without
        // building the level screen.
        platform::SceneManager::Register("Level", [this] { levelLoads++; });
    }

    void Start(std::vector<LevelCompletionStatus> records) {
        app::BuildMainScene();
        // The launch flags are cleared and the records stored before the first frame runs, so the
        // menus start with this player's data.
        S::VariableManager()->PlayerData().FirstLaunch(false).IsFirstPlay(false).CasualFirstLaunch(false).CompletedLevels(
            std::move(records));
        Frames(2);
        for (GameObject* root : World::Get().Roots()) {
            // Inactive objects are searched too, because a menu that is not open may be switched
            // off. The first match is kept and a pointer already set is not replaced, hence the
            // need to null them before another Start.
            if (!manager) manager = root->GetComponentInChildren<MainUIManager>(true);
            if (!packs) packs = root->GetComponentInChildren<MainChallengeMenu>(true);
            if (!levels) levels = root->GetComponentInChildren<MainChallengeLevelSelectMenu>(true);
        }
        ASSERT_TRUE(manager && packs && levels);
    }

    // All of a pack's levels cleared, each with the time and mistakes given.
    static std::vector<LevelCompletionStatus> Cleared(const std::string& key, float time, int mistakes) {
        std::vector<LevelCompletionStatus> records;
        // One record per level, with indexes from 0 to NoOfLevels - 1. Removing the last record
        // therefore leaves the pack one level short of complete.
        for (int i = 0; i < MetadataLoader::LevelPack(key)->NoOfLevels; ++i) records.emplace_back(key, i, time, mistakes);
        return records;
    }

    // Returns null when the list has no row for the key, which the tests check where it matters.
    ListViewButton* Row(const std::string& key) {
        for (ListViewButton* row : packs->ListViewButtons())
            if (row->Id() == key) return row;
        return nullptr;
    }

    template <class W>
    static std::vector<W*> Widgets(ListViewButton& row) {
        // Includes inactive widgets, so an empty result means that the row has no such widget at
        // all, not that it is hidden.
        std::vector<W*> found;
        row.gameObject().GetComponentsInChildren<W>(found, true);
        return found;
    }

    int ShownButtons() const {
        int n = 0;
        // Adds one for each active button. The list can hold more buttons than the pack has
        // levels, so its size would not tell how many are shown.
        for (LevelButton* b : levels->LevelButtons()) n += b->gameObject().ActiveSelf();
        return n;
    }

    static std::string Text(GameObject& screen, const char* name) {
        return RequiredComponent<platform::Text>(RequiredDescendant(screen, name)).Content();
    }

    MainUIManager* manager = nullptr;
    MainChallengeMenu* packs = nullptr;
    MainChallengeLevelSelectMenu* levels = nullptr;
    int levelLoads = 0;
};

TEST_F(LevelSelectTest, a_pack_is_locked_until_its_required_pack_is_complete) {
    std::vector<LevelCompletionStatus> records = Cleared("dlp01", 30, 2);
    // Leaves 19 of the 20 levels cleared. One missing level is enough to keep the next pack
    // locked.
    records.pop_back();
    Start(records);
    manager->ShowMenu(Menus::Main_ChallengeMode, Menus::Unknown, false);
    ListViewButton* first = Row("dlp01");
    ListViewButton* next = Row("blp_01");
    ASSERT_TRUE(first && next);
    EXPECT_TRUE(Widgets<LockWidget>(*first).empty()) << "no requirement, never locked";
    ASSERT_EQ(Widgets<LockWidget>(*next).size(), 1u);
    EXPECT_EQ(Widgets<TextWidget>(*next).size(), 1u) << "a locked row has no completion text";
    EXPECT_TRUE(Widgets<MedalsWidget>(*next).empty());

    // A locked row still answers a click, but with a popup naming the pack to complete instead of
    // opening the level select.
    next->ButtonUi()->Click();
    Frames(1);
    auto* popup = dynamic_cast<ConfirmationPopup*>(manager->OpenPopup());
    ASSERT_NE(popup, nullptr);
    const auto required = MetadataLoader::LevelPack("dlp01");
    EXPECT_EQ(popup->MessageText(), "Complete <color=#" + ColorToHex(required->GetPackColor(), true) + ">\"" +
                                        required->Title + "\"</color> to unlock this pack!");
    // The colour in the message is written with its alpha, two digits for each of four channels.
    EXPECT_EQ(ColorToHex(required->GetPackColor(), true).size(), 8u);
    EXPECT_EQ(popup->ButtonLabels(), std::vector<std::string>{"Ok"});
    EXPECT_EQ(manager->CurrentMenu(), Menus::Main_ChallengeMode) << "a locked pack cannot be opened";
}

TEST_F(LevelSelectTest, pack_rows_show_completion_and_the_medals_earned_by_every_level) {
    struct Case {
        const char* name;
        float time;
        int mistakes;
        bool fast, flawless;
    };
    // Taken from the pack's own data, so the cases stay on the right side of the limit if that
    // value changes.
    const float fastTime = MetadataLoader::LevelPack("dlp01")->fastSolveTime;
    // The time must be below the limit: equal to it earns no fast medal. Zero mistakes earn the
    // flawless one, whatever the time.
    const Case cases[] = {
        {"fast only", fastTime - 1, 3, true, false},
        {"both", fastTime - 1, 0, true, true},
        {"flawless only, the time equal to the limit", fastTime, 0, false, true},
        {"neither", fastTime + 5, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh scene with other records, so the fixture is taken down and set
        // up again by hand.
        TearDown();
        SetUp();
        // These still point into the scene just taken down, and Start would keep them because it
        // fills only null pointers.
        manager = nullptr, packs = nullptr, levels = nullptr;
        Start(Cleared("dlp01", c.time, c.mistakes));
        manager->ShowMenu(Menus::Main_ChallengeMode, Menus::Unknown, false);
        ListViewButton* row = Row("dlp01");
        ASSERT_NE(row, nullptr);
        const std::vector<MedalsWidget*> medals = Widgets<MedalsWidget>(*row);
        // With neither medal the row gets no medals widget at all and uses its own spacing. With
        // at least one, a single widget holds both and switches each on or off.
        if (!c.fast && !c.flawless) {
            EXPECT_TRUE(medals.empty());
            EXPECT_FLOAT_EQ(row->Layout()->Spacing, MainChallengeMenu::NO_MEDALS_SPACING);
        } else {
            ASSERT_EQ(medals.size(), 1u);
            EXPECT_EQ(medals[0]->FastSolveMedal()->ActiveSelf(), c.fast);
            EXPECT_EQ(medals[0]->FlawlessMedal()->ActiveSelf(), c.flawless);
        }
        const std::vector<TextWidget*> texts = Widgets<TextWidget>(*row);
        ASSERT_EQ(texts.size(), 2u);
        // (The titles themselves are filtered through the font, which unit tests do not load; the
        // end-to-end test reads them.)
        EXPECT_EQ(texts[0]->Type(), TextWidgetTypes::MainText);
        EXPECT_EQ(texts[1]->Type(), TextWidgetTypes::Completion);
    }
}

TEST_F(LevelSelectTest, completion_text_is_gold_only_when_every_level_is_cleared) {
    EXPECT_EQ(MainChallengeMenu::CompletionText(3, 20), "3/20");
    EXPECT_EQ(MainChallengeMenu::CompletionText(0, 20), "0/20");
    EXPECT_EQ(MainChallengeMenu::CompletionText(20, 20), "<color=#FFBA00>20/20</color>");
}

TEST_F(LevelSelectTest, a_pack_row_opens_the_level_select_of_that_pack) {
    // Completing dlp01 is what unlocks blp_01, so the click below opens the pack instead of the
    // popup about the requirement.
    Start(Cleared("dlp01", 1, 0));
    manager->ShowMenu(Menus::Main_ChallengeMode, Menus::Unknown, false);
    Row("blp_01")->ButtonUi()->Click();
    Frames(2);
    EXPECT_EQ(manager->CurrentMenu(), Menus::Main_ChallengeMode_LevelSelect);
    // The click must also store the pack, since the level select takes its title and its number of
    // buttons from it.
    ASSERT_NE(S::VariableManager()->CurrentLevelPack(), nullptr);
    EXPECT_EQ(S::VariableManager()->CurrentLevelPack()->Key, "blp_01");
    EXPECT_EQ(Text(levels->gameObject(), "packTitle"), MetadataLoader::LevelPack("blp_01")->Title);
    EXPECT_EQ(ShownButtons(), MetadataLoader::LevelPack("blp_01")->NoOfLevels);
}

TEST_F(LevelSelectTest, the_grid_marks_played_levels_and_their_medals_with_the_strict_time_rule) {
    const auto pack = MetadataLoader::LevelPack("dlp01");
    Start({LevelCompletionStatus("dlp01", 0, pack->fastSolveTime, 0),      // equal: no fast medal
           LevelCompletionStatus("dlp01", 2, pack->fastSolveTime - 0.5f, 4),  // fast, not flawless
           LevelCompletionStatus("dlp01", 2, 0.1f, 0),                     // a later duplicate is ignored
           LevelCompletionStatus("blp_01", 1, 0.1f, 0)});                  // another pack's record
    // Set before the menu is shown, because here no pack row is clicked that would do it.
    S::VariableManager()->CurrentLevelPack(pack);
    manager->ShowMenu(Menus::Main_ChallengeMode_LevelSelect, Menus::Unknown, false);
    Frames(1);
    const auto& buttons = levels->LevelButtons();
    ASSERT_GE(buttons.size(), static_cast<std::size_t>(pack->NoOfLevels));
    EXPECT_TRUE(SameColor(buttons[0]->ButtonContainer()->Tint(), LevelButton::PLAYED_BACKGROUND));
    EXPECT_TRUE(SameColor(buttons[0]->FastSolveMedal()->Tint(), LevelButton::MEDAL_MISSING));
    EXPECT_TRUE(SameColor(buttons[0]->FlawlessMedal()->Tint(), LevelButton::MEDAL_EARNED));
    // Level index 1 has a record only under the other pack, so here it must look unplayed.
    EXPECT_TRUE(SameColor(buttons[1]->ButtonContainer()->Tint(), LevelButton::UNPLAYED_BACKGROUND));
    // Index 2 has two records and the first decides: fast but with 4 mistakes. Had the later one
    // been used, the flawless medal would be earned.
    EXPECT_TRUE(SameColor(buttons[2]->FastSolveMedal()->Tint(), LevelButton::MEDAL_EARNED));
    EXPECT_TRUE(SameColor(buttons[2]->FlawlessMedal()->Tint(), LevelButton::MEDAL_MISSING));
    EXPECT_EQ(buttons[2]->TextUi()->Content(), "3");

    GameObject& screen = levels->gameObject();
    EXPECT_EQ(Text(screen, "levelsCompletion"), "Completed: 3/20") << "every record counts, duplicates too";
    // The totals go through the records, not the buttons. Fast are the two records of index 2, and
    // flawless are index 0 and the duplicate, so each makes 2 although the grid shows one of each.
    EXPECT_EQ(Text(screen, "fastSolveMedals"), "2");
    EXPECT_EQ(Text(screen, "flawlessMedals"), "2");
}

TEST_F(LevelSelectTest, a_level_button_sets_the_level_and_starts_casual) {
    Start({});
    S::VariableManager()->CurrentLevelPack(MetadataLoader::LevelPack("dlp01"));
    manager->ShowMenu(Menus::Main_ChallengeMode_LevelSelect, Menus::Unknown, false);
    // Position 6 in the list is the level with index 6, labelled "7", and this index is stored
    // unchanged.
    levels->LevelButtons()[6]->ButtonUi()->Click();
    Frames(3);
    EXPECT_EQ(S::VariableManager()->CurrentLevel(), 6);
    EXPECT_EQ(S::VariableManager()->GameMode(), GameModes::Casual);
    // Exactly one load: the click reaches the Level scene once, not again in the later frames.
    EXPECT_EQ(levelLoads, 1);
}

TEST_F(LevelSelectTest, a_shorter_pack_after_a_longer_one_shows_exactly_its_own_buttons_and_full_ones_are_gold) {
    Start(Cleared("dlp01", 1, 0));
    // The pack is set directly, without going through its row, so its lock plays no part here.
    S::VariableManager()->CurrentLevelPack(MetadataLoader::LevelPack("blp_09"));
    manager->ShowMenu(Menus::Main_ChallengeMode_LevelSelect, Menus::Unknown, false);
    EXPECT_EQ(ShownButtons(), MetadataLoader::LevelPack("blp_09")->NoOfLevels);
    manager->ShowMenu(Menus::Main_ChallengeMode, Menus::Unknown, false);
    S::VariableManager()->CurrentLevelPack(MetadataLoader::LevelPack("dlp01"));
    manager->ShowMenu(Menus::Main_ChallengeMode_LevelSelect, Menus::Unknown, false);
    // The buttons made for the pack shown before are still in the list, so those beyond the
    // twentieth have to be switched off.
    EXPECT_EQ(ShownButtons(), 20);
    EXPECT_EQ(Text(levels->gameObject(), "levelsCompletion"), "<color=#FFBA00>Completed: 20/20</color>");
}

// A pack that fits the screen fills it: its buttons, never smaller than the width's side, all inside
// the scroll view, from near its top to near its bottom.
TEST_F(LevelSelectTest, the_grid_is_fitted_to_the_scroll_view_after_the_frame) {
    for (auto [w, h] : std::vector<std::pair<int, int>>{{540, 960}, {1080, 2340}, {960, 540}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // The window size is set before the scene is built, so the first layout already uses it.
        platform::engine::SetWindowSizeForLayout(w, h);
        Start({});
        S::VariableManager()->CurrentLevelPack(MetadataLoader::LevelPack("dlp01"));
        manager->ShowMenu(Menus::Main_ChallengeMode_LevelSelect, Menus::Unknown, false);
        // The fit is made after a frame, once the scroll view has its size, so the measurements
        // have to wait.
        Frames(3);
        const platform::Vec2 view = levels->ScrollRect()->transform().Size();
        ASSERT_GT(view.x, 0);
        const float side = levels->GridLayout()->CellSize.x;
        EXPECT_FLOAT_EQ(levels->GridLayout()->CellSize.y, side);
        // The fit may enlarge the cells but never goes below the side that the width alone gives.
        EXPECT_GE(side, MainChallengeLevelSelectMenu::CellSizeFor(view.x));
        // Start beyond any real coordinate, so the first button replaces both. Height grows
        // upwards: the largest y is the top edge of the block and the smallest its bottom edge.
        float top = -1e9f, bottom = 1e9f;
        for (int i = 0; i < 20; ++i) {
            const platform::Transform& t = levels->LevelButtons()[static_cast<std::size_t>(i)]->transform();
            platform::Vec2 corners[4];
            t.WorldCorners(corners);
            top = std::max(top, corners[1].y);
            bottom = std::min(bottom, corners[0].y);
        }
        platform::Vec2 viewCorners[4];
        levels->ScrollRect()->transform().WorldCorners(viewCorners);
        // Half a unit of tolerance on both edges absorbs rounding in the layout.
        EXPECT_LE(top, viewCorners[1].y + 0.5f);
        EXPECT_GE(bottom, viewCorners[0].y - 0.5f) << "every button of the pack is on screen";
        EXPECT_GT(top - bottom, 0.6f * (viewCorners[1].y - viewCorners[0].y)) << "the buttons use the height";
        TearDown();
        SetUp();
        manager = nullptr;
        packs = nullptr;
        levels = nullptr;
    }
}

TEST(LevelSelectGridFit, fills_the_room_or_falls_back_to_scrolling) {
    using Menu = MainChallengeLevelSelectMenu;
    struct Case {
        int buttons;
        platform::Vec2 room;
        float minSide;
        int columns;
        bool scrolls;
    };
    // With gaps of 36, 20 buttons in 960 by 1210 make 4 columns: (960 - 108) / 4 = 213 wide, and
    // five such rows take 1209. Forty buttons in 5 columns need 8 rows, at least 8 * 143 + 7 * 36
    // = 1396 high, which fits 1630 but not 1210. Six columns would be only 130 wide, below the
    // smallest side. Without buttons the scrolling form is returned.
    const Case cases[] = {
        {20, {960, 1210}, 143, 4, false},   // a phone: four buttons to a row of five rows
        {40, {960, 1630}, 143, 5, false},   // a tall phone holds a long pack
        {40, {960, 1210}, 143, 5, true},    // a long pack on a phone scrolls, at the smallest side
        {20, {1416, 1210}, 216, 5, false},  // landscape: wide rows
        {0, {960, 1210}, 143, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.buttons) + " in " + std::to_string(c.room.x) + "x" + std::to_string(c.room.y));
        const Menu::GridFit fit = Menu::FitGrid(c.buttons, c.room, c.minSide, 36);
        EXPECT_EQ(fit.columns, c.columns);
        // A grid that scrolls keeps the smallest side and starts at the top edge. The checks after
        // this block concern only a grid that fits, so the case ends here.
        if (c.scrolls) {
            EXPECT_FLOAT_EQ(fit.side, c.minSide);
            EXPECT_FLOAT_EQ(fit.top, 0);
            continue;
        }
        // Rounds up so that a part-filled last row counts: 20 buttons in 4 columns give 23 / 4 = 5
        // rows.
        const int rows = (c.buttons + fit.columns - 1) / fit.columns;
        EXPECT_GE(fit.side, c.minSide);
        EXPECT_LE(fit.side, Menu::MAX_CELL_SIZE);
        EXPECT_LE(static_cast<float>(fit.columns) * fit.side + static_cast<float>(fit.columns - 1) * 36, c.room.x + 0.01f);
        // Spare height may widen the gaps between rows, from the given 36 up to twice that. What
        // remains goes equally above and below the block.
        EXPECT_GE(fit.rowSpacing, 36);
        EXPECT_LE(fit.rowSpacing, 72);
        const float block = static_cast<float>(rows) * fit.side + static_cast<float>(rows - 1) * fit.rowSpacing;
        EXPECT_NEAR(2 * fit.top + block, c.room.y, 0.01f) << "centred in the room";
    }
}

}  // namespace
