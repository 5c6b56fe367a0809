// Grid building: a mode's start-up, the grid fitted between the level screen's overlays on phone
// screens of several sizes and with a notch, cell and line sizes at their bounds, the panel behind a
// grid, the cell pool, and leaving or restarting through a due interstitial.
#include <algorithm>
#include <string>
#include <vector>

#include "TestMode.h"
#include "core/vocabulary/Constants.h"
#include "core/ExtensionMethods.h"
#include "core/Line.h"
#include "platform/Advertising.h"
#include "platform/SceneLoading.h"
#include "platform/UI.h"
#include "services/SceneLoader.h"

using platform::Vec2;
using namespace testmode;

namespace {

// Builds level text of any size. Stepping one column moves one code on and stepping one row moves
// three, modulo seven, so cells side by side or one above the other never share a code. Three
// columns give RA OB YC, then GD BE IF, then VG RA OB.
std::vector<std::string> Square(int rows, int cols) {
    const char* codes[] = {"RA", "OB", "YC", "GD", "BE", "IF", "VG"};
    std::vector<std::string> text;
    for (int r = 0; r < rows; ++r) {
        std::string row;
        for (int c = 0; c < cols; ++c) row += std::string(c ? " " : "") + codes[(r * 3 + c) % 7];
        text.push_back(row);
    }
    return text;
}

class GridTest : public ModeTest {
protected:
    void TearDown() override {
        // The layout cases change the window size, which would otherwise carry over into the next
        // test.
        platform::engine::SetWindowSizeForLayout(540, 960);
        ModeTest::TearDown();
    }
    // Everything a case built, gone before the next.
    static void Remove(TestMode& mode, LevelUIManager* screen) {
        // Grids and shape fields are destroyed one by one through the mode's lists, so this must
        // happen while the mode is still there. A null screen is allowed.
        for (models::GameGrid* grid : mode.Grids()) grid->gameObject().Destroy();
        for (platform::GameObject* field : mode.ShapeFields()) field->Destroy();
        mode.gameObject().Destroy();
        if (screen) screen->gameObject().Destroy();
        // Runs a frame so that the destruction takes effect before the next case builds.
        Frames(1);
    }
    // Worked out on every call, because the view changes with the window size from case to case.
    float W() const { return ExtensionMethods::Width(*camera); }
    float H() const { return ExtensionMethods::Height(*camera); }
    // Needs a path line with at least one segment, so it can be used once the mode has been
    // initialised.
    static float LineWidthOf(TestMode& mode) { return mode.PathLineDrawer()->Lines().front()->Renderer()->Width(); }
};

TEST_F(GridTest, init_places_the_camera_and_grows_the_first_segment_up_into_the_start_node) {
    // Makes sure that the timer seen running at the end was started by Init.
    ASSERT_FALSE(S::VariableManager()->HasAdTimerStarted());
    TestMode& mode = NewMode({MakeLevel(Square(3, 3))});
    WithScreen(mode);
    EXPECT_EQ(&mode.Init(), &mode);
    EXPECT_EQ(mode.MainCamera(), camera);
    // With the camera at half the width and half the height, the view runs from (0, 0) to (W, H)
    // in world units. The layout checks in this file rely on that.
    EXPECT_NEAR(camera->transform().Position().x, W() / 2, 1e-5);
    EXPECT_NEAR(camera->transform().Position().y, H() / 2, 1e-5);
    EXPECT_EQ(camera->transform().Position().z, -10);
    Cell& start = *mode.CurrentGrid()->StartNode();
    EXPECT_EQ(mode.CurrentPath(), PathOf({&start}));
    // The first segment starts one full view height below the start node, out of sight, and grows
    // up into it.
    const Vec2 below = start.transform().Position().XY() - Vec2{0, H()};
    EXPECT_EQ(mode.PathLineDrawer()->Origin(), below);
    EXPECT_TRUE(mode.PathLineDrawer()->Lines().front()->IsDrawing());
    EXPECT_NE(mode.gameObject().FindChild(GameModeManager::CELL_RESERVES), nullptr);
    EXPECT_TRUE(S::VariableManager()->HasAdTimerStarted());
    // Init builds the level but does not start play; the test does that itself before it taps.
    EXPECT_EQ(mode.GameState(), GameStates::NOT_PLAYING);
    Frames(30);
    EXPECT_TRUE(start.Visuals().pictureAnimator->Enabled());
    // Cells are named for the driver and bound to the mode.
    EXPECT_EQ(At(mode, 1, 0).gameObject().Name(), "Red A");
    mode.GameState(GameStates::PLAYING);
    Tap(At(mode, 1, 2));
    // The start node leads to the third cell of the first row just as well as to the one in column
    // 0.
    EXPECT_EQ(mode.CurrentPath(), PathOf({&start, &At(mode, 1, 2)}));
}

struct LayoutCase {
    int width, height;
    ScreenShape shape;
    int rows, cols;
};

TEST_F(GridTest, the_grid_fits_between_the_overlays_on_every_screen) {
    std::vector<LayoutCase> cases;
    const ScreenShape plain{};
    ScreenShape notch{};
    // The notch takes 60 canvas units at the bottom and 110 at the top. The different values would
    // expose a mix-up of the two.
    notch.safeBottom = 60;
    notch.safeTop = 110;
    // Four windows, two screen shapes and three grid sizes make 24 cases.
    for (auto [w, h] : std::vector<std::pair<int, int>>{{540, 960}, {1080, 1920}, {1080, 2400}, {1200, 1600}})
        for (const ScreenShape& shape : {plain, notch})
            for (int size : {2, 3, 8}) cases.push_back({w, h, shape, size, size});
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " safe " +
                     std::to_string(c.shape.safeBottom) + " grid " + std::to_string(c.rows));
        // Set before the mode and screen are built, as the view and the canvas depend on it.
        platform::engine::SetWindowSizeForLayout(c.width, c.height);
        TestMode& mode = NewMode({MakeLevel(Square(c.rows, c.cols))});
        LevelUIManager& screen = WithScreen(mode, c.shape);
        mode.Init();
        Frames(1);

        // Where the overlays are, in world units of the view.
        const float K = platform::Canvas::CanvasSize().y;
        // The canvas height K covers the same view as the world height H, so this factor turns
        // canvas units into world units.
        const float toWorld = H() / K;
        const float barTop = (c.shape.safeBottom + c.shape.bottomBar) * toWorld;
        const float timeBottom = (K - c.shape.safeTop - c.shape.timeDisplay) * toWorld;
        // What is left of the height after both safe areas, the two bars and the margin. Half of
        // the margin lies below the grid, which leaves the other half above it.
        const float gridHeight = (K - c.shape.safeBottom - c.shape.safeTop - c.shape.timeDisplay - c.shape.bottomBar -
                                  GameModeManager::GRID_MARGIN) * toWorld;
        models::GameGrid& grid = *mode.CurrentGrid();
        EXPECT_NEAR(grid.Position().y, barTop + GameModeManager::GRID_MARGIN / 2 * toWorld, 1e-3);
        EXPECT_NEAR(ExtensionMethods::RectHeight(grid.transform()), gridHeight, 1e-3);
        EXPECT_NEAR(ExtensionMethods::RectWidth(grid.transform()), W(), 1e-3);

        // The start and end nodes each take a row, hence the two extra.
        const float share = gridHeight / static_cast<float>(c.rows + 2);
        const float columnWidth = 0.8f * W() / static_cast<float>(c.cols);
        // The smallest of three bounds wins: nine tenths of a row's share, nine tenths of a
        // column, and the fixed maximum of 1.2.
        const float cellSize = std::min({share * 0.9f, columnWidth * 0.9f, 1.2f});
        // Rows keep together (at most MAX_ROW_PITCH cells apart) in the middle of the grid's height.
        const float rowHeight = std::min(share, cellSize * GameModeManager::MAX_ROW_PITCH);
        // The height the rows do not use is split evenly, half of it below the start node.
        const float rowsBelow = (gridHeight - rowHeight * static_cast<float>(c.rows + 2)) / 2;
        // On the tall screen two puzzle rows have far more height than they may use, so the limit
        // on the row pitch must take effect there.
        if (c.rows == 2 && c.height >= 2400) {
            EXPECT_LT(rowHeight, share) << "a small grid does not spread out";
        }
        // The line scales with the cell, 0.8 wide at the largest cell of 1.2, and never gets
        // thinner than 0.3. A cell of 0.6 gives 0.4, and below a cell of 0.45 the lower limit
        // applies.
        EXPECT_NEAR(LineWidthOf(mode), std::max(0.3f, cellSize / 1.2f * 0.8f), 1e-4);
        EXPECT_NEAR(mode.SwipeLine()->Renderer()->Width(), LineWidthOf(mode), 1e-6);
        for (models::Row* row : grid) {
            // Spacing is the gap between two cells, not the distance between their centres, so the
            // cell size is taken off the column width.
            EXPECT_NEAR(row->Spacing(), columnWidth - cellSize, 1e-4);
            for (Cell* cell : *row) {
                EXPECT_NEAR(cell->Size(), cellSize, 1e-5);
                const Vec2 p = cell->transform().Position().XY();
                const float half = cellSize / 2;
                // The edges of the cells are checked, not just their centres: no cell may reach
                // under the bottom bar, the time display or the sides of the view.
                EXPECT_GE(p.y - half, barTop) << cell->Row() << "," << cell->Col();
                EXPECT_LE(p.y + half, timeBottom) << cell->Row() << "," << cell->Col();
                EXPECT_GE(p.x - half, 0);
                EXPECT_LE(p.x + half, W());
                // Rows stand upwards from the start node, one row height apart.
                if (cell->Row() > 0) {
                    // The start node has no row below it, so the check begins at row 1. Column 0
                    // exists in every row, even in those of a single cell.
                    const float below = (*grid[static_cast<std::size_t>(cell->Row() - 1)])[0]->transform().Position().y;
                    EXPECT_NEAR(p.y - below, rowHeight, 1e-4);
                }
                // Rows are counted from the start node, and the half puts the centre in the middle
                // of its row.
                EXPECT_NEAR(p.y, grid.Position().y + rowsBelow + rowHeight * (static_cast<float>(cell->Row()) + 0.5f), 1e-3);
            }
        }
        // The panel behind the puzzle rows.
        ASSERT_EQ(mode.ShapeFields().size(), 1u);
        const platform::Transform& field = mode.ShapeFields()[0]->transform();
        EXPECT_NEAR(field.Position().x, 0.05f * W(), 1e-4);
        // The panel begins one row up, above the start node, and is as high as the puzzle rows
        // alone, so neither end node stands on it. Its width leaves a twentieth of the view free
        // on both sides.
        EXPECT_NEAR(field.Position().y, grid.Position().y + rowsBelow + rowHeight, 1e-4);
        EXPECT_NEAR(ExtensionMethods::RectWidth(field), 0.9f * W(), 1e-4);
        EXPECT_NEAR(ExtensionMethods::RectHeight(field), rowHeight * static_cast<float>(c.rows), 1e-4);
        Remove(mode, &screen);
    }
}

struct SizeCase {
    const char* name;
    int rows, cols;
    float cellSize;  // 0: the column-width bound, 0.9 * 0.8 * W / cols
    float lineWidth;
};

TEST_F(GridTest, cell_and_line_sizes_at_their_bounds) {
    const std::vector<SizeCase> cases = {
        {"a roomy grid: the largest cell and line", 1, 1, 1.2f, 0.8f},
        {"two roomy rows", 2, 2, 1.2f, 0.8f},
        {"many columns on a narrow screen", 12, 12, 0, 0.3f},
        {"very many columns", 4, 20, 0, 0.3f},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestMode& mode = NewMode({MakeLevel(Square(c.rows, c.cols))});
        LevelUIManager& screen = WithScreen(mode);
        mode.Init();
        const float columnWidth = 0.8f * W() / static_cast<float>(c.cols);
        // A zero in the table means that the columns set the size, and the value is then worked
        // out from the view.
        const float expected = c.cellSize > 0 ? c.cellSize : 0.9f * columnWidth;
        EXPECT_NEAR(At(mode, 1, 0).Size(), expected, 1e-5);
        EXPECT_NEAR(LineWidthOf(mode), c.lineWidth, 1e-5);
        if (c.cellSize == 0) {
            // The cell fills nine tenths of its column, so a tenth is left as the gap. Index 1 is
            // the first puzzle row, above the start node.
            EXPECT_NEAR((*mode.CurrentGrid())[1]->Spacing(), columnWidth / 10, 1e-5);
        }
        Remove(mode, &screen);
    }
}

TEST_F(GridTest, without_a_level_screen_the_grid_takes_the_whole_view) {
    TestMode& mode = StartMode({MakeLevel(Square(3, 3))});
    EXPECT_NEAR(mode.CurrentGrid()->Position().y, 0, 1e-5);
    // Without overlays nothing is taken off for the margin either.
    EXPECT_NEAR(ExtensionMethods::RectHeight(mode.CurrentGrid()->transform()), H(), 1e-4);
}

TEST_F(GridTest, a_new_grid_reuses_the_pooled_cells_last_first_and_resets_them) {
    TestMode& mode = StartMode({MakeLevel(Square(3, 3)), MakeLevel({"VG IF", "BE GD"})});
    models::GameGrid& old = *mode.CurrentGrid();
    // Leaves a marker on one cell and a shown hint on another, so that the pool receives cells
    // with something to reset.
    mode.ToggleMarking();
    mode.OnCellPress(At(mode, 1, 1));
    mode.ToggleMarking();
    At(mode, 2, 2).IsHint(true);
    At(mode, 2, 2).ShowHint();
    std::vector<Cell*> pushed;
    // Records the cells bottom row first and left to right, the order in which they go into the
    // pool. The 3 by 3 level gives 11 of them, both end nodes included.
    for (models::Row* row : old)
        for (Cell* cell : *row) pushed.push_back(cell);
    ASSERT_GE(pushed.size(), 3u);
    // This cell is the third one recorded, after the start node and the cell in column 0, and so
    // it is pushed[2] below.
    const Vec2 kept = At(mode, 1, 1).transform().Position().XY();

    mode.DestroyGrid(old);
    EXPECT_EQ(mode.PooledCells(), pushed.size());
    EXPECT_EQ(pushed.front()->gameObject().Parent(), mode.gameObject().FindChild(GameModeManager::CELL_RESERVES));
    // A pooled cell stays where it was on screen until it is used again.
    EXPECT_NEAR((pushed[2]->transform().Position().XY() - kept).x, 0, 1e-4);
    // The test calls DestroyGrid directly and therefore drops the old grid and level from the
    // mode's lists itself. The 2 by 2 level then comes first and is the one CreateGrid builds.
    mode._grids.erase(mode._grids.begin());
    mode._levels.erase(mode._levels.begin());
    Frames(1);

    mode.CreateGrid();
    models::GameGrid& next = *mode.CurrentGrid();
    std::vector<Cell*> taken;
    for (models::Row* row : next)
        for (Cell* cell : *row) taken.push_back(cell);
    // Rows are built bottom up and cells left to right, each from the top of the stack.
    ASSERT_EQ(taken.size(), 6u);
    // The last cell in is the first one out: taken[0] is pushed[10], the old end node, and
    // taken[5] is pushed[5]. Five of the eleven stay in the pool.
    for (std::size_t i = 0; i < taken.size(); ++i) EXPECT_EQ(taken[i], pushed[pushed.size() - 1 - i]) << i;
    EXPECT_EQ(mode.PooledCells(), pushed.size() - taken.size());
    for (Cell* cell : taken) {
        EXPECT_FALSE(cell->IsMarkerActive());
        EXPECT_FALSE(cell->IsHint());
        EXPECT_FALSE(cell->IsPointerShown());
        // The cell has moved from the reserves to the row it now belongs to.
        EXPECT_EQ(cell->gameObject().Parent(), &(*next[static_cast<std::size_t>(cell->Row())]).gameObject());
    }
    // This cell was the end node of the old grid, so its role has to be set anew.
    EXPECT_EQ(next.StartNode()->Shape(), Shapes::Node);
    // The first line of the level text is row 1, the lowest puzzle row, so VG stands above the
    // start node and GD is the second cell of row 2.
    EXPECT_EQ((*next[1])[0]->gameObject().Name(), "Violet G");
    EXPECT_EQ((*next[2])[1]->gameObject().Name(), "Green D");
    EXPECT_EQ(next.EndNode(), (*next[3])[0]);
}

TEST_F(GridTest, only_the_oldest_of_several_shape_fields_is_cleared) {
    TestMode& mode = StartMode({MakeLevel(Square(3, 3))});
    // With a single field the call changes nothing, so the current puzzle keeps its panel.
    mode.ClearShapefield();
    ASSERT_EQ(mode.ShapeFields().size(), 1u);
    platform::GameObject* first = mode.ShapeFields()[0];
    // A second grid adds its own field behind the first, as when the next puzzle is built before
    // the old one is gone.
    mode.CreateGrid();
    ASSERT_EQ(mode.ShapeFields().size(), 2u);
    platform::GameObject* second = mode.ShapeFields()[1];
    mode.ClearShapefield();
    // Both marks are read before another frame runs, while the destroyed object can still be
    // asked.
    EXPECT_TRUE(first->Destroyed());
    EXPECT_EQ(mode.ShapeFields(), std::vector<platform::GameObject*>{second});
    EXPECT_FALSE(second->Destroyed());
}

// The scene change itself is the loader's; these stop as soon as the loading screen is asked for, and
// the world goes before the change can be applied.
class LeaveTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        // The scenes are registered with empty builders, so the loader knows both names and
        // nothing is built for them.
        for (const char* scene : {"Main", "Level"}) platform::SceneManager::Register(scene, [] {});
        Frames(60);  // the simulated service starts and loads its interstitial
    }
};

TEST_F(LeaveTest, quit_leaves_at_once_when_no_interstitial_is_due) {
    TestMode& mode = StartMode({MakeLevel(Square(3, 3))}, true, true);
    // Decides the case: with no interstitial due, Quit has nothing to wait for.
    S::VariableManager()->TimeToPlayAd(false);
    mode.Quit();
    EXPECT_EQ(platform::ads::ShowingAdKind(), "");
    EXPECT_EQ(mode.LevelUIManager()->CurrentMenu(), Menus::LoadingScreen);
    // The loader already names the scene it is going to while the loading screen is up.
    EXPECT_EQ(SceneLoader::CurrentScene(), Scenes::Main);
}

TEST_F(LeaveTest, restart_waits_for_a_due_interstitial_to_close) {
    TestMode& mode = StartMode({MakeLevel(Square(3, 3))}, true, true);
    LevelUIManager& screen = *mode.LevelUIManager();
    S::VariableManager()->TimeToPlayAd(true);
    mode.Restart();
    EXPECT_EQ(platform::ads::ShowingAdKind(), "Interstitial");
    // The restart must not begin under the advert.
    EXPECT_NE(screen.CurrentMenu(), Menus::LoadingScreen);
    const int showFrames = static_cast<int>(platform::ads::INTERSTITIAL_SHOW_TIME * 60);
    int frames = 0;
    // Counts the frames until the loading screen appears, and gives up half a second after the
    // advert should have ended.
    for (; frames < showFrames + 30 && screen.CurrentMenu() != Menus::LoadingScreen; ++frames) Frames(1);
    // Leaving earlier would mean that the restart did not wait for the advert; one frame is
    // allowed for rounding.
    EXPECT_GE(frames, showFrames - 1);
    EXPECT_EQ(platform::ads::ShowingAdKind(), "");
    EXPECT_EQ(screen.CurrentMenu(), Menus::LoadingScreen);
    EXPECT_EQ(SceneLoader::CurrentScene(), Scenes::Level);
}

}  // namespace
