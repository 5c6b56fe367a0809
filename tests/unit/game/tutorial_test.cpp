// The Tutorial scene as the game builds it: which buttons each page shows on a first launch and when
// opened from the menu, the first-launch flag cleared and saved as the scene opens, the ways out (back
// button, back key, start-game button) and where they lead, the demonstrations' timing on both pages,
// a page left in the middle of its demonstration, and the demonstrations centred between the bands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/scenes/TutorialScene.h"
#include "app/templates/CommonTemplates.h"
#include "app/templates/PuzzleTemplates.h"
#include "core/Cell.h"
#include "core/GameGrid.h"
#include "core/Line.h"
#include "core/LineDrawer.h"
#include "data/Colors.h"
#include "data/MetadataLoader.h"
#include "data/SaveSystem.h"
#include "platform/Camera.h"
#include "platform/FrameLoop.h"
#include "platform/Resources.h"
#include "platform/SceneLoading.h"
#include "platform/Storage.h"
#include "platform/UI.h"
#include "platform/engine/InputState.h"
#include "platform/engine/LayoutSystem.h"
#include "platform/engine/World.h"
#include "services/S.h"
#include "services/SceneLoader.h"
#include "services/VariableManager.h"
#include "tutorial/TutorialPage1.h"
#include "tutorial/TutorialPage2.h"
#include "tutorial/TutorialUIManager.h"

#include "GameTestSupport.h"
#include "Required.h"

using platform::GameObject;
using platform::engine::InputState;
using platform::engine::World;

namespace {

using testsupport::BackKey;
using testsupport::CentreOf;
using testsupport::Frames;
using testsupport::Seconds;
using testsupport::WINDOW_H;
using testsupport::WINDOW_W;

// Waits out the fade-in that every page turn starts (the black overlay takes presses while it shows),
// then presses and releases.
void Tap(const GameObject& o) {
    Seconds(0.4);
    testsupport::Tap(o);
}

// The lower and upper edges of an object's screen rectangle, in window pixels with y up.
struct Edges {
    float low, high;
};

Edges EdgesOf(const GameObject& o) {
    platform::Vec2 c[4];
    o.transform().WorldCorners(c);
    return {std::min(c[0].y, c[1].y), std::max(c[0].y, c[1].y)};
}

// A part of a page's demonstration, found by object name under that page's world root.
GameObject& InDemonstration(const char* page, const std::string& name) {
    GameObject* root = nullptr;
    for (GameObject* r : World::Get().Roots())
        if (r->Name() == page && !r->Destroyed()) root = r;
    return RequiredDescendant(Required(root, std::string("the page ") + page), name);
}
GameObject& TutorialTest_Page1Part(const std::string& name) { return InDemonstration("tutorial1Demonstration", name); }

class TutorialTest : public testsupport::GameSceneTest {
protected:
    void SetUp() override {
        app::RegisterCommonTemplates();
        app::RegisterPuzzleTemplates();
        app::RegisterTutorialScene();
        // The menus are not under test: the Main scene is the managers and a count of its arrivals.
        ASSERT_NO_FATAL_FAILURE(StartGame("tutorial", false, [this] { ++mainLoads; }));
        mainLoads = 0;
    }

    static VariableManager& Variables() { return *S::VariableManager(); }

    // Opens the tutorial the way the menus do, on a first launch or not; the time the demonstrations
    // started is kept in t0.
    void Open(bool firstLaunch) {
        Variables().PlayerData().FirstLaunch(firstLaunch);
        SceneLoader::Load(Scenes::Tutorial);
        Frames(1);
        t0 = platform::Time::Now() - platform::Time::FIXED_STEP;
        manager = nullptr;
        for (GameObject* root : World::Get().Roots())
            if (!manager && !root->Destroyed()) manager = root->GetComponentInChildren<TutorialUIManager>(true);
        ASSERT_NE(manager, nullptr);
        canvas = manager->Canvas();
        ASSERT_NE(canvas, nullptr);
    }

    // Runs frames until `t` seconds after the shown page's demonstration started.
    void At(double t) {
        while (platform::Time::Now() < t0 + t) Frames(1);
    }
    // After a tap that turned the page: the press, and with it the page's demonstration, came in the
    // frame just run.
    void RestartClock() { t0 = platform::Time::Now(); }

    GameObject& Named(const char* name) {
        return RequiredDescendant(*canvas, name);
    }
    bool Shown(const char* name) { return Named(name).ActiveInHierarchy(); }
    std::string Counter() { return RequiredComponent<platform::Text>(Named("pageCounter")).Content(); }
    std::string Caption() { return RequiredComponent<platform::Text>(Named("text")).Content(); }

    static GameObject& Page1Part(const std::string& name) { return TutorialTest_Page1Part(name); }
    static GameObject& Page2Part(const std::string& name) { return InDemonstration("tutorial2Demonstration", name); }
    static platform::SpriteRenderer& Picture(GameObject& cell) {
        return RequiredComponent<platform::SpriteRenderer>(Required(cell.FindChild("picture"), "the cell's picture"));
    }
    // A page 2 cell, found through its outline, which the scene names after the path and place.
    static GameObject& Page2Cell(const std::string& path, int place) {
        return Required(Page2Part(path + std::to_string(place) + "Outline").Parent(), "the outline's cell");
    }

    struct Buttons {
        bool next, previous, start, back;
        const char* counter;
    };
    void ExpectButtons(const Buttons& want, const std::string& where) {
        EXPECT_EQ(Shown("nextPage"), want.next) << where;
        EXPECT_EQ(Shown("previousPage"), want.previous) << where;
        EXPECT_EQ(Shown("startGame"), want.start) << where;
        EXPECT_EQ(Shown("backButton"), want.back) << where;
        EXPECT_TRUE(Shown("pageCounter")) << where;
        EXPECT_EQ(Counter(), want.counter) << where;
    }

    int mainLoads = 0;
    double t0 = 0;
    TutorialUIManager* manager = nullptr;
    GameObject* canvas = nullptr;
};

// ---- pages, buttons and the first launch ----

TEST_F(TutorialTest, each_page_shows_its_buttons_on_a_first_launch_and_from_the_menu) {
    struct Case {
        bool firstLaunch;
        Buttons page1, page2;
    };
    const Case cases[] = {
        {true, {true, false, false, false, "1/2"}, {false, true, true, false, "2/2"}},
        {false, {true, false, false, true, "1/2"}, {false, true, false, true, "2/2"}},
    };
    for (const Case& c : cases) {
        const std::string where = c.firstLaunch ? "first launch" : "from the menu";
        Open(c.firstLaunch);
        EXPECT_EQ(manager->IsFirstLaunch(), c.firstLaunch) << where;
        EXPECT_EQ(manager->CurrentPage(), 1) << where;
        EXPECT_TRUE(Shown("tutorial1")) << where;
        EXPECT_FALSE(Shown("tutorial2")) << where;
        ExpectButtons(c.page1, where + ", page 1");

        Tap(Named("nextPage"));
        EXPECT_EQ(manager->CurrentPage(), 2) << where;
        EXPECT_FALSE(Shown("tutorial1")) << where;
        EXPECT_TRUE(Shown("tutorial2")) << where;
        EXPECT_TRUE(manager->Page2()->IsAnimating()) << where;
        EXPECT_FALSE(manager->Page1()->IsAnimating()) << where;
        ExpectButtons(c.page2, where + ", page 2");

        Tap(Named("previousPage"));
        EXPECT_EQ(manager->CurrentPage(), 1) << where;
        ExpectButtons(c.page1, where + ", page 1 again");
    }
}

TEST_F(TutorialTest, opening_the_tutorial_clears_and_saves_the_first_launch_flag) {
    Open(true);
    EXPECT_TRUE(manager->IsFirstLaunch());
    EXPECT_FALSE(Variables().PlayerData().FirstLaunch());
    // Saved at once: a first launch cut short here does not come back.
    EXPECT_FALSE(SaveSystem::LoadData().FirstLaunch());
}

TEST_F(TutorialTest, on_a_first_launch_the_back_key_does_nothing_on_either_page) {
    Variables().Menu(Menus::Main_Play);
    Open(true);
    for (int page : {1, 2}) {
        if (page == 2) Tap(Named("nextPage"));
        BackKey();
        Seconds(1);
        EXPECT_EQ(platform::SceneManager::ActiveScene(), "Tutorial") << page;
        EXPECT_EQ(manager->CurrentPage(), page);
        EXPECT_FALSE(manager->LoadingScreenMenu()->IsShowing()) << page;
        EXPECT_EQ(Variables().Menu(), Menus::Main_Play) << page;
    }
    EXPECT_EQ(mainLoads, 0);
}

// ---- the ways out ----

TEST_F(TutorialTest, the_back_button_and_the_back_key_leave_for_the_main_menu_from_either_page) {
    struct Case {
        const char* name;
        int page;
        bool key;
    };
    const Case cases[] = {{"button on page 1", 1, false}, {"key on page 1", 1, true},
                          {"button on page 2", 2, false}, {"key on page 2", 2, true}};
    for (const Case& c : cases) {
        Variables().Menu(Menus::Main_Settings);
        Open(false);
        if (c.page == 2) Tap(Named("nextPage"));
        const int loadsBefore = mainLoads;
        if (c.key) BackKey();
        else Tap(Named("backButton"));
        // The loading screen first, with the pages and buttons gone.
        EXPECT_TRUE(manager->LoadingScreenMenu()->IsShowing()) << c.name;
        EXPECT_FALSE(Shown("backButton")) << c.name;
        EXPECT_EQ(Variables().Menu(), Menus::Main_Main) << c.name;
        Seconds(0.5);
        EXPECT_EQ(platform::SceneManager::ActiveScene(), "Main") << c.name;
        EXPECT_EQ(mainLoads, loadsBefore + 1) << c.name;
    }
}

TEST_F(TutorialTest, start_game_leaves_for_the_menus_without_changing_the_menu_to_open) {
    Variables().Menu(Menus::Main_Play);
    Open(true);
    Tap(Named("nextPage"));
    Tap(Named("startGame"));
    EXPECT_TRUE(manager->LoadingScreenMenu()->IsShowing());
    Seconds(0.5);
    EXPECT_EQ(platform::SceneManager::ActiveScene(), "Main");
    EXPECT_EQ(mainLoads, 1);
    EXPECT_EQ(Variables().Menu(), Menus::Main_Play);
}

// ---- the demonstrations ----

// The whole path of page 1: start node, cell 1, cell 2, cell 3, end node.
void ExpectPath(const models::LineDrawer& drawer) {
    const char* stops[] = {"startT", "outline1", "outline2", "outline3", "endT"};
    ASSERT_EQ(drawer.Vertices().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        GameObject& stop = TutorialTest_Page1Part(stops[i]);
        GameObject& cell = i == 0 || i == 4 ? stop : *stop.Parent();
        EXPECT_LT((drawer.Vertices()[static_cast<std::size_t>(i)] - cell.transform().Position().XY()).Length(), 1e-3f)
            << stops[i];
    }
}

TEST_F(TutorialTest, page_one_draws_the_path_cell_by_cell_then_lights_the_end_node_and_starts_again) {
    Open(false);
    models::LineDrawer& drawer = *manager->Page1()->LineDrawer();
    platform::SpriteRenderer& end = Picture(Page1Part("endT"));
    struct Moment {
        double t;
        int lines;
        bool outlines[3];
        bool endLit;
    };
    // Lines start at 0.2, 0.9, 1.6 and 2.3 s and take 0.2 s; a pass lasts 3.3 s.
    const Moment moments[] = {
        {0.1, 0, {false, false, false}, false},  {0.3, 1, {false, false, false}, false},
        {0.5, 1, {true, false, false}, false},   {1.0, 2, {true, false, false}, false},
        {1.2, 2, {true, true, false}, false},    {1.9, 3, {true, true, true}, false},
        {2.4, 4, {true, true, true}, false},     {2.6, 4, {true, true, true}, true},
        {3.25, 4, {true, true, true}, true},     {3.4, 0, {false, false, false}, false},
        {3.8, 1, {true, false, false}, false},
    };
    for (const Moment& m : moments) {
        At(m.t);
        EXPECT_EQ(drawer.Count(), m.lines) << m.t;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Page1Part("outline" + std::to_string(i + 1)).ActiveSelf(), m.outlines[i]) << m.t << " outline " << i + 1;
        EXPECT_EQ(end.Tint(), m.endLit ? Colors::WHITE : Colors::GRAY) << m.t;
        if (m.lines == 4) ExpectPath(drawer);
    }
}

TEST_F(TutorialTest, page_two_shows_the_colour_the_shape_and_the_both_cases_in_turn) {
    Open(false);
    Tap(Named("nextPage"));
    RestartClock();
    TutorialPage2& page = *manager->Page2();
    struct Moment {
        double t;
        TutorialPage2::Case showing;
        const char* caption;
        const char* path;
        platform::Color colours[3];
    };
    // Each case lasts 3.3 s; a second into it the line has reached its first cell.
    const Moment moments[] = {
        {1.0, TutorialPage2::Case::Colors, TutorialPage2::COLORS_CAPTION, "colors", {page.GREEN, page.GREEN, page.GREEN}},
        {4.3, TutorialPage2::Case::Shapes, TutorialPage2::SHAPES_CAPTION, "shapes", {page.RED, page.GREEN, page.BLUE}},
        {7.6, TutorialPage2::Case::Both, TutorialPage2::BOTH_CAPTION, "both", {page.RED, page.RED, page.BLUE}},
        {10.9, TutorialPage2::Case::Colors, TutorialPage2::COLORS_CAPTION, "colors", {page.GREEN, page.GREEN, page.GREEN}},
    };
    for (const Moment& m : moments) {
        At(m.t);
        EXPECT_EQ(page.Showing(), m.showing) << m.t;
        EXPECT_EQ(Caption(), m.caption) << m.t;
        EXPECT_EQ(page.LineDrawer()->Count(), 2) << m.t;
        for (const char* path : {"colors", "shapes", "both"}) {
            const bool shown = std::string(path) == m.path;
            for (int i = 1; i <= 3; ++i) {
                GameObject& cell = Page2Cell(path, i);
                EXPECT_EQ(Picture(cell).Tint(), shown ? m.colours[i - 1] : page.UNSELECTED) << m.t << " " << path << i;
                EXPECT_EQ(Page2Part(std::string(path) + std::to_string(i) + "Outline").ActiveSelf(), shown && i == 1)
                    << m.t << " " << path << i;
            }
        }
        // The line's second segment heads for the shown path's second cell.
        EXPECT_LT((page.LineDrawer()->Destination() - Page2Cell(m.path, 2).transform().Position().XY()).Length(), 1e-3f)
            << m.t;
    }
}

TEST_F(TutorialTest, page_two_left_halfway_starts_again_with_the_colour_case) {
    Open(false);
    Tap(Named("nextPage"));
    RestartClock();
    At(4.3);  // into the shape case
    ASSERT_EQ(manager->Page2()->Showing(), TutorialPage2::Case::Shapes);
    Tap(Named("previousPage"));
    EXPECT_EQ(manager->Page2()->LineDrawer()->Count(), 0);
    EXPECT_FALSE(manager->Page2()->IsAnimating());
    Seconds(1);
    Tap(Named("nextPage"));
    EXPECT_EQ(manager->Page2()->Showing(), TutorialPage2::Case::Colors);
    EXPECT_EQ(Caption(), TutorialPage2::COLORS_CAPTION);
    EXPECT_EQ(manager->Page2()->LineDrawer()->Count(), 0);
    RestartClock();
    At(0.5);
    EXPECT_EQ(manager->Page2()->LineDrawer()->Count(), 1);
    EXPECT_TRUE(Page2Part("colors1Outline").ActiveSelf());
}

TEST_F(TutorialTest, a_line_still_growing_when_its_page_is_left_shows_no_outline) {
    struct Case {
        const char* name;
        int page;
        double leaveAt;  // a line is halfway to its cell
        const char* outline;
    };
    const Case cases[] = {{"page 1, first cell", 1, 0.3, "outline1"},
                          {"page 1, third cell", 1, 1.7, "outline3"},
                          {"page 2, first cell", 2, 0.3, "colors1Outline"}};
    // The pages are turned as their buttons turn them, without waiting for the fade-in that keeps a
    // finger off the buttons, so that the turn can come while a line grows.
    for (const Case& c : cases) {
        Open(false);
        if (c.page == 2) {
            manager->ShowPage(2);
            t0 = platform::Time::Now();
        }
        At(c.leaveAt);
        auto& drawer = c.page == 1 ? *manager->Page1()->LineDrawer() : *manager->Page2()->LineDrawer();
        ASSERT_TRUE(drawer.Count() > 0 && drawer.Lines().back()->IsDrawing()) << c.name;
        manager->ShowPage(c.page == 1 ? 2 : 1);
        Seconds(0.5);
        GameObject& outline = c.page == 1 ? Page1Part(c.outline) : Page2Part(c.outline);
        EXPECT_FALSE(outline.ActiveSelf()) << c.name;
        EXPECT_EQ(drawer.Count(), 0) << c.name;
    }
}

// ---- placement ----

TEST_F(TutorialTest, the_demonstrations_are_centred_between_the_bands_inside_the_safe_area) {
    struct Case {
        const char* name;
        platform::Rect safeArea;
    };
    const Case cases[] = {{"whole window", {0, 0, 1, 1}}, {"notch and home bar", {0, 0.04f, 1, 0.9f}}};
    for (const Case& c : cases) {
        platform::engine::SetSafeArea(c.safeArea);
        Open(false);
        const float middle = (EdgesOf(Named("topOverlay")).high + EdgesOf(Named("bottomOverlay")).low) / 2;
        const float expected = (c.safeArea.y + c.safeArea.h / 2) * WINDOW_H;
        EXPECT_NEAR(middle, expected, 1) << c.name;
        const platform::Camera& camera = Required(platform::Camera::Main(), "the main camera");
        for (models::GameGrid* grid : {manager->Page1()->Grid(), manager->Page2()->Grid()}) {
            const float y = WINDOW_H - camera.WorldToScreenPoint(grid->transform().Position()).y;
            EXPECT_NEAR(y, middle, 1) << c.name;
        }
        // The lines start where the start node now stands.
        At(0.5);
        for (models::LineDrawer* drawer : {manager->Page1()->LineDrawer()}) {
            ASSERT_GT(drawer->Count(), 0) << c.name;
            EXPECT_LT((drawer->Lines()[0]->Origin() - Page1Part("startT").transform().Position().XY()).Length(), 1e-3f)
                << c.name;
        }
        // Both bands and every demonstration cell fit on the screen without overlapping.
        for (const char* page : {"tutorial1Demonstration", "tutorial2Demonstration"}) {
            std::vector<Cell*> cells;
            InDemonstration(page, "grid").GetComponentsInChildren<Cell>(cells, true);
            ASSERT_FALSE(cells.empty());
            for (Cell* cell : cells) {
                const platform::Vec3 p = cell->transform().Position();
                const float half = cell->Size() / 2;
                const float top = WINDOW_H - camera.WorldToScreenPoint({p.x, p.y + half, 0}).y;
                const float bottom = WINDOW_H - camera.WorldToScreenPoint({p.x, p.y - half, 0}).y;
                EXPECT_LE(top, EdgesOf(Named("topOverlay")).low + 1) << c.name << " " << cell->gameObject().Name();
                EXPECT_GE(bottom, EdgesOf(Named("bottomOverlay")).high - 1) << c.name << " " << cell->gameObject().Name();
            }
        }
    }
}

}  // namespace
