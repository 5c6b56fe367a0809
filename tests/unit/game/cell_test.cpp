// The grid model on the real cell, row and grid templates: the move rule, a cell's looks with the
// graphics setting high and low, pins and their sounds, hint marks against move pointers, the press
// area's hit tests, and a grid laid out the way the grid builder lays one out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/templates/PuzzleTemplates.h"
#include "core/Cell.h"
#include "core/ExtensionMethods.h"
#include "core/GameGrid.h"
#include "core/Row.h"
#include "data/Colors.h"
#include "data/MetadataLoader.h"
#include "platform/Audio.h"
#include "platform/FrameLoop.h"
#include "platform/Resources.h"
#include "platform/Storage.h"
#include "platform/engine/World.h"
#include "services/AudioManager.h"
#include "services/S.h"
#include "services/VariableManager.h"

#include "GameTest.h"

using platform::Color;
using platform::GameObject;
using platform::Vec2;
using platform::engine::World;

namespace {

using testsupport::Frames;

class CellTest : public testsupport::GameTest {
protected:
    // The long-lived managers on an empty data folder: a player record to change settings in, and the
    // audio manager to hear sounds through.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartEngine("cell"));
        app::RegisterPuzzleTemplates();
        ASSERT_NO_FATAL_FAILURE(StartManagers());
        Frames(1);
    }

    static Cell& MakeCell(const std::string& code, const char* templateName = "Cell") {
        Cell& cell = *platform::Templates::Instantiate(templateName).GetComponent<Cell>();
        cell.Code(puzzle::ToCellCode(code)).Color(ExtensionMethods::ToColor(code, "default")).Shape(ExtensionMethods::ToShape(code)).Init();
        return cell;
    }
    static Cell& MakeNode() {
        Cell& cell = *platform::Templates::Instantiate("Cell").GetComponent<Cell>();
        cell.Code(puzzle::CellCode::Node()).Color(Colors::GRAY).Shape(Shapes::Node).Init();
        return cell;
    }

    // Sounds of the pool now playing the clip of `sound`.
    static int Playing(Sounds sound) {
        const auto clip = platform::LoadAudioClip(std::string("Sounds/") + SoundName(sound));
        int n = 0;
        for (platform::AudioSource* s : S::AudioManager()->SoundPool()) n += s->IsPlaying() && s->Clip() == clip;
        return n;
    }
    static int PlayingAny() {
        int n = 0;
        for (platform::AudioSource* s : S::AudioManager()->SoundPool()) n += s->IsPlaying();
        return n;
    }
};

// ---- the move rule ----

// The rule itself is the puzzle's (tested there); a cell asks it on its code, never on its colour.
TEST_F(CellTest, move_rule_reads_the_cells_codes_both_ways) {
    const struct {
        const char* name;
        const char* a;  // "" for a node
        const char* b;
        bool allowed;
    } cases[] = {
        {"node before a cell", "", "RC", true},
        {"node before node", "", "", true},
        {"same colour, other shape", "RA", "RF", true},
        {"same shape, other colour", "RB", "BB", true},
        {"nothing in common", "RA", "BG", false},
        {"white with neither", "XB", "RC", false},
    };
    for (const auto& c : cases) {
        Cell& a = *c.a ? MakeCell(c.a) : MakeNode();
        Cell& b = *c.b ? MakeCell(c.b) : MakeNode();
        EXPECT_EQ(a.CanGoTo(b), c.allowed) << c.name;
        EXPECT_EQ(b.CanGoTo(a), c.allowed) << c.name << " (the other way)";
    }
    // Two cells that look alike but have different codes stay apart.
    Cell& red = MakeCell("RA");
    Cell& blue = MakeCell("BG");
    blue.Color(red.Color());
    EXPECT_FALSE(red.CanGoTo(blue));
}

// ---- init and the looks ----

TEST_F(CellTest, init_names_colours_and_pictures_the_cell) {
    Cell& red = MakeCell("RC");
    EXPECT_EQ(red.gameObject().Name(), "Red C");
    const auto& parts = red.Visuals();
    EXPECT_EQ(parts.pictureRenderer->Tint(), ExtensionMethods::ToColor("RC", "default"));
    ASSERT_TRUE(parts.pictureRenderer->Sprite());
    EXPECT_EQ(parts.pictureRenderer->Sprite()->path, "Themes/default/C");
    ASSERT_TRUE(parts.outlineRenderer->Sprite());
    EXPECT_EQ(parts.outlineRenderer->Sprite()->path, "Themes/default/C_outline");
    // The glows are a touch lighter than the cell and fully opaque in colour.
    const Color c = ExtensionMethods::ToColor("RC", "default");
    EXPECT_NEAR(parts.outerLight->LightColor().g, c.g + Cell::GLOW_LIGHTEN, 1e-6);
    EXPECT_EQ(parts.coreLight->LightColor().a, 1.f);

    Cell& node = MakeNode();
    EXPECT_EQ(node.gameObject().Name(), "Gray Node");
    ASSERT_TRUE(node.Visuals().pictureRenderer->Sprite());
    EXPECT_EQ(node.Visuals().pictureRenderer->Sprite()->path, "Nodes/Node");
    EXPECT_FALSE(node.Visuals().outlineRenderer->Sprite());

    EXPECT_EQ(MakeCell("XZ").gameObject().Name(), "White A");
}

TEST_F(CellTest, size_scales_the_cell_and_reach_of_its_glow) {
    Cell& cell = MakeCell("GB");
    cell.Size(0.6f);
    EXPECT_EQ(cell.transform().LocalScale(), Vec2(0.6f, 0.6f));
    EXPECT_FLOAT_EQ(cell.Visuals().outerLight->OuterRadius(), 0.6f * 1.7f);
    EXPECT_FLOAT_EQ(cell.Size(), 0.6f);
}

TEST_F(CellTest, selecting_and_unselecting_moves_the_cell_between_layers) {
    Cell& cell = MakeCell("BD");
    const auto& p = cell.Visuals();
    EXPECT_EQ(p.pictureRenderer->SortingLayerName(), "Cells");
    cell.ShowOutline();
    EXPECT_TRUE(p.outline->ActiveSelf());
    EXPECT_EQ(p.outlineRenderer->Tint(), Colors::WHITE);
    EXPECT_EQ(p.pictureRenderer->SortingLayerName(), "SelectedCells");
    EXPECT_EQ(p.outlineRenderer->SortingLayerName(), "SelectedCells");
    EXPECT_TRUE(p.outerGlow->ActiveSelf());
    EXPECT_TRUE(p.outerAnimator->IsTriggerPending("Glow"));

    cell.Unselect();
    EXPECT_FALSE(p.outline->ActiveSelf());
    EXPECT_EQ(p.pictureRenderer->SortingLayerName(), "Cells");
    EXPECT_TRUE(p.outerAnimator->IsTriggerPending("Unglow"));
}

TEST_F(CellTest, a_node_lights_up_spins_and_comes_back_unturned) {
    Cell& node = MakeNode();
    const auto& p = node.Visuals();
    node.ActivateNode();
    EXPECT_TRUE(p.pictureAnimator->Enabled());
    EXPECT_EQ(p.pictureRenderer->Tint(), Colors::WHITE);
    EXPECT_EQ(p.pictureRenderer->SortingLayerName(), "SelectedCells");
    Frames(30);
    EXPECT_EQ(p.pictureAnimator->CurrentClip(), "Activate");
    EXPECT_NE(p.picture->transform().LocalRotation(), 0.f);

    node.ResetShaders();
    EXPECT_FALSE(p.pictureAnimator->Enabled());
    EXPECT_FALSE(p.pictureAnimator->IsTriggerPending("Activate"));
    EXPECT_EQ(p.picture->transform().LocalRotation(), 0.f);
    EXPECT_EQ(p.pictureRenderer->Tint(), Colors::GRAY);
    EXPECT_EQ(p.pictureRenderer->SortingLayerName(), "Cells");
    Frames(30);
    EXPECT_EQ(p.picture->transform().LocalRotation(), 0.f);
}

TEST_F(CellTest, flash_shows_the_core_glow_white_for_a_node) {
    Cell& node = MakeNode();
    node.Flash();
    EXPECT_TRUE(node.Visuals().coreGlow->ActiveSelf());
    EXPECT_EQ(node.Visuals().coreLight->LightColor(), Colors::WHITE);
    EXPECT_TRUE(node.Visuals().coreAnimator->IsTriggerPending("Flash"));
}

TEST_F(CellTest, low_graphics_leaves_the_glows_alone_and_changes_everything_else) {
    S::VariableManager()->PlayerData().IsGraphicsHigh(false);
    Cell& cell = MakeCell("OE");
    const auto& p = cell.Visuals();
    const Color templateLight = p.outerLight->LightColor();
    const float templateRadius = p.outerLight->OuterRadius();

    cell.Size(0.5f).SetColor();
    cell.Flash();
    cell.Glow();
    cell.ShowOutline();
    cell.Unglow();
    EXPECT_EQ(p.outerLight->LightColor(), templateLight);
    EXPECT_EQ(p.coreLight->LightColor(), templateLight);
    EXPECT_EQ(p.outerLight->OuterRadius(), templateRadius);
    EXPECT_FALSE(p.coreGlow->ActiveSelf());
    EXPECT_FALSE(p.outerGlow->ActiveSelf());
    for (const char* trigger : {"Glow", "Unglow"}) EXPECT_FALSE(p.outerAnimator->IsTriggerPending(trigger)) << trigger;
    EXPECT_FALSE(p.coreAnimator->IsTriggerPending("Flash"));
    // The rest of the look still follows.
    EXPECT_EQ(p.pictureRenderer->Tint(), ExtensionMethods::ToColor("OE", "default"));
    EXPECT_TRUE(p.outline->ActiveSelf());
    EXPECT_EQ(p.pictureRenderer->SortingLayerName(), "SelectedCells");
    EXPECT_FLOAT_EQ(cell.transform().LocalScale().x, 0.5f);
}

TEST_F(CellTest, the_low_detail_cell_has_no_glows_and_still_works) {
    Cell& cell = MakeCell("VG", "CellLow");
    EXPECT_EQ(cell.Visuals().coreGlow, nullptr);
    EXPECT_EQ(cell.Visuals().outerGlow, nullptr);
    cell.Size(0.8f).Flash();
    cell.ShowOutline();
    cell.Unselect();
    EXPECT_FALSE(cell.Visuals().outline->ActiveSelf());
}

// ---- reuse from the pool ----

// Everything a cell's parts show, part by part: what a reused cell must match a new one in.
std::string LookOf(GameObject& o, const std::string& indent = "") {
    std::ostringstream out;
    const auto& t = o.transform();
    out << indent << o.Name() << (o.ActiveSelf() ? " shown" : " hidden") << " at " << t.LocalPosition().x << ","
        << t.LocalPosition().y << " scale " << t.LocalScale().x << "," << t.LocalScale().y << " turned "
        << t.LocalRotation() << "\n";
    for (auto* r : o.GetComponents<platform::SpriteRenderer>()) {
        const Color c = r->Tint();
        out << indent << "  picture " << (r->Sprite() ? r->Sprite()->path : "-") << " tint " << c.r << "," << c.g << ","
            << c.b << "," << c.a << " size " << r->Size().x << " layer " << r->SortingLayerName() << "\n";
    }
    for (auto* l : o.GetComponents<platform::Light2D>()) {
        const Color c = l->LightColor();
        out << indent << "  light " << c.r << "," << c.g << "," << c.b << "," << c.a << " reach " << l->OuterRadius() << "\n";
    }
    for (auto* a : o.GetComponents<platform::Animator>())
        out << indent << "  animator " << (a->Enabled() ? "on" : "off") << " playing '" << a->CurrentClip() << "'"
            << (a->IsTriggerPending("Show") || a->IsTriggerPending("Glow") || a->IsTriggerPending("Flash") ||
                        a->IsTriggerPending("Activate") || a->IsTriggerPending("ToggleOn")
                    ? " with a trigger pending" : "")
            << "\n";
    for (GameObject* child : o.Children()) out << LookOf(*child, indent + "  ");
    return out.str();
}

// A cell through a whole grid's life (on the path, lit, pointed at, hinted, pinned, mid-animation),
// pooled the way a grid is destroyed, then readied for a new grid as another code.
void LiveAndPool(Cell& cell, bool asNode) {
    cell.ShowPointer(true).ShowPointer();
    Frames(20);
    cell.IsHint(true).ShowHint();
    cell.ToggleMarker();
    Frames(7);
    cell.Flash();
    if (asNode) cell.ActivateNode();
    else cell.ShowOutline();
    Frames(13);
    cell.ResetShaders();
    cell.ShowPointer(false);
    cell.HidePointer();
    Frames(5);  // the glow is still going out when the cell is taken again
}

TEST_F(CellTest, a_cell_reused_from_the_pool_looks_exactly_like_a_new_one) {
    struct ReuseCase {
        const char* before;  // "" for a node
        const char* after;
    };
    const ReuseCase cases[] = {{"BD", "RC"}, {"", "RC"}, {"BD", ""}, {"", ""}, {"RC", "RC"}};
    for (const ReuseCase& c : cases) {
        const auto ready = [&](Cell& cell, const char* code) -> Cell& {
            if (*code) cell.Code(puzzle::ToCellCode(code)).Color(ExtensionMethods::ToColor(code, "default")).Shape(ExtensionMethods::ToShape(code));
            else cell.Code(puzzle::CellCode::Node()).Color(Colors::GRAY).Shape(Shapes::Node);
            cell.Row(2).Col(1).Size(0.8f);
            cell.Init();
            return cell;
        };
        Cell& fresh = ready(*platform::Templates::Instantiate("Cell").GetComponent<Cell>(), c.after);
        Cell& reused = ready(*platform::Templates::Instantiate("Cell").GetComponent<Cell>(), c.before);
        LiveAndPool(reused, !*c.before);
        ready(reused, c.after);
        const std::string label = std::string(*c.before ? c.before : "node") + " reused as " + (*c.after ? c.after : "node");
        EXPECT_EQ(LookOf(reused.gameObject()), LookOf(fresh.gameObject())) << label;
        EXPECT_FALSE(reused.IsMarkerActive()) << label;
        EXPECT_FALSE(reused.IsHint()) << label;
        // And it goes on to live the same way: a few frames later the two still look alike.
        Frames(30);
        EXPECT_EQ(LookOf(reused.gameObject()), LookOf(fresh.gameObject())) << label << ", later";
    }
}

// ---- pins ----

TEST_F(CellTest, pins_toggle_with_their_sounds_and_nodes_ignore_them) {
    Cell& cell = MakeCell("YA");
    Cell& node = MakeNode();

    node.ToggleMarker();
    EXPECT_FALSE(node.IsMarkerActive());
    EXPECT_FALSE(node.Visuals().pin->ActiveSelf());
    EXPECT_EQ(PlayingAny(), 0);

    cell.ToggleMarker();
    EXPECT_TRUE(cell.IsMarkerActive());
    EXPECT_TRUE(cell.Visuals().pin->ActiveSelf());
    EXPECT_TRUE(cell.Visuals().pinAnimator->IsTriggerPending("ToggleOn"));
    EXPECT_EQ(Playing(Sounds::MarkerPlaced), 1);

    cell.ToggleMarker();
    EXPECT_FALSE(cell.IsMarkerActive());
    EXPECT_FALSE(cell.Visuals().pin->ActiveSelf());
    EXPECT_EQ(Playing(Sounds::MarkerRemoved), 1);

    // Clearing is silent, and Init clears a pin left from an earlier grid.
    Frames(120);
    cell.ToggleMarker();
    Frames(120);
    cell.ClearMarker();
    EXPECT_FALSE(cell.Visuals().pin->ActiveSelf());
    EXPECT_EQ(PlayingAny(), 0);
    cell.ToggleMarker();
    Frames(120);
    cell.Init();
    EXPECT_FALSE(cell.IsMarkerActive());
    EXPECT_FALSE(cell.Visuals().pin->ActiveSelf());
    EXPECT_EQ(PlayingAny(), 0);
}

// ---- pointers and hints ----

TEST_F(CellTest, a_move_pointer_shows_only_when_wanted) {
    Cell& cell = MakeCell("RB");
    const auto& p = cell.Visuals();
    cell.ShowPointer();
    EXPECT_FALSE(cell.IsPointerShown());
    cell.ShowPointer(true).ShowPointer();
    EXPECT_TRUE(cell.IsPointerShown());
    EXPECT_TRUE(p.pointerAnimator->IsTriggerPending("Show"));
    EXPECT_TRUE(p.pointerMark->ActiveSelf());
    EXPECT_FALSE(p.hintMark->ActiveSelf());
    EXPECT_EQ(p.pointerRenderer->Tint(), Colors::WHITE);
    EXPECT_FLOAT_EQ(p.pointer->transform().LocalScale().x, Cell::POINTER_SCALE);
    cell.HidePointer();
    EXPECT_FALSE(cell.IsPointerShown());
    EXPECT_FALSE(p.pointerAnimator->IsTriggerPending("Show"));
}

// The two marks are told apart by picture and place, not only by colour, and neither lies over the
// middle of the cell where its shape is: the chevron sits under the cell, the frame rings it.
TEST_F(CellTest, a_hint_mark_and_a_move_pointer_look_different_and_leave_the_shape_clear) {
    Cell& cell = MakeCell("GD");
    const auto& p = cell.Visuals();
    ASSERT_TRUE(p.pointerRenderer->Sprite() && p.hintRenderer->Sprite());
    EXPECT_NE(p.pointerRenderer->Sprite()->path, p.hintRenderer->Sprite()->path);

    cell.ShowPointer(true).ShowPointer();
    Frames(45);  // through the bob, which must keep the chevron under the shape
    const float scale = p.pointer->transform().LocalScale().y;
    const float chevronTop = (p.pointerMark->transform().LocalPosition().y + p.pointerRenderer->Size().y / 2) * scale;
    EXPECT_LT(chevronTop, -0.42f) << "the chevron reaches into the shape";
    cell.HidePointer();

    cell.IsHint(true).ShowHint();
    Frames(45);
    const float frameHalf = p.hintRenderer->Size().x / 2 * p.hintMark->transform().LocalScale().x *
                            p.pointer->transform().LocalScale().x;
    // The picture's frame line is drawn at 0.49 of a cell from the middle, on a picture 1.125 wide.
    EXPECT_GT(frameHalf * (0.49f / 0.5625f) - 0.03f, 0.42f) << "the frame cuts into the shape";
    EXPECT_LT(frameHalf, 0.6f) << "the frame reaches the next cell";
}

TEST_F(CellTest, a_hint_mark_outlasts_move_pointers_until_the_cell_is_reused) {
    Cell& cell = MakeCell("GD");
    const auto& p = cell.Visuals();
    cell.IsHint(true).ShowHint();
    ASSERT_TRUE(cell.IsPointerShown());
    EXPECT_TRUE(p.hintMark->ActiveSelf());
    EXPECT_FALSE(p.pointerMark->ActiveSelf());
    EXPECT_EQ(p.hintRenderer->Tint(), Colors::HINT_YELLOW);
    EXPECT_FLOAT_EQ(p.pointer->transform().LocalScale().x, Cell::HINT_SCALE);
    Frames(40);  // the breathing must not undo the hint's size or colour

    cell.ShowPointer(true).ShowPointer();
    cell.HidePointer();
    cell.Unselect();
    EXPECT_TRUE(cell.IsPointerShown());
    EXPECT_TRUE(p.hintMark->ActiveSelf());
    EXPECT_EQ(p.hintRenderer->Tint().r, Colors::HINT_YELLOW.r);
    EXPECT_EQ(p.hintRenderer->Tint().b, Colors::HINT_YELLOW.b);
    EXPECT_FLOAT_EQ(p.pointer->transform().LocalScale().x, Cell::HINT_SCALE);

    cell.Init();
    EXPECT_FALSE(cell.IsHint());
    EXPECT_FALSE(cell.IsPointerShown());
    EXPECT_FALSE(p.hintMark->ActiveSelf());
    EXPECT_EQ(p.pointerRenderer->Tint(), Colors::WHITE);
    EXPECT_FLOAT_EQ(p.pointer->transform().LocalScale().x, Cell::POINTER_SCALE);
    cell.ShowPointer(true).ShowPointer();
    EXPECT_TRUE(p.pointerMark->ActiveSelf());
}

TEST_F(CellTest, a_node_never_shows_a_hint_mark) {
    Cell& node = MakeNode();
    node.IsHint(true).ShowHint();
    EXPECT_FALSE(node.IsPointerShown());
}

// ---- presses and hit tests ----

TEST_F(CellTest, a_press_on_the_picture_reaches_the_handler_with_the_cell) {
    Cell& cell = MakeCell("IA");
    std::vector<Cell*> pressed;
    cell.OnPress([&](Cell& c) { pressed.push_back(&c); });
    cell.Visuals().clickable->OnPointerDown();
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0], &cell);
    cell.OnPress(nullptr);
    cell.Visuals().clickable->OnPointerDown();
    EXPECT_EQ(pressed.size(), 1u);
}

struct HitCase {
    const char* name;
    Vec2 point;
    bool contains;
    bool lowerPart;
};

TEST_F(CellTest, hit_tests_use_the_press_area_with_a_small_slack) {
    // A cell of 0.5 at (2, 3): its press area spans x 1.75..2.25, y 2.75..3.25; the lower 60 % ends at 3.05.
    Cell& cell = MakeCell("BB");
    cell.transform().LocalPosition({2, 3, 0});
    cell.Size(0.5f);
    const HitCase cases[] = {
        {"centre", {2, 3}, true, true},
        {"upper part", {2, 3.2f}, true, false},
        {"just above the lower 60 %", {2, 3.07f}, true, false},
        {"just inside the lower 60 %", {2, 3.03f}, true, true},
        {"within the slack outside the left edge", {1.745f, 2.9f}, true, true},
        {"within the slack below the bottom", {2, 2.745f}, true, true},
        {"beyond the slack", {1.73f, 3}, false, false},
        {"far away", {5, 5}, false, false},
    };
    for (const HitCase& c : cases) {
        EXPECT_EQ(cell.ContainsPoint(c.point), c.contains) << c.name;
        EXPECT_EQ(cell.BottomHalfContainsPoint(c.point, 0.6f), c.lowerPart) << c.name;
    }
}

// ---- a grid ----

// Builds a grid of codes as the grid builder does: rows added and moved to the front so that row 0 is
// at the bottom, sized to the view and laid out at once.
models::GameGrid& BuildGrid(const std::vector<std::vector<std::string>>& codes, float width, float height, Vec2 at) {
    auto& grid = *platform::Templates::Instantiate("Grid").GetComponent<models::GameGrid>();
    grid.transform().LocalPosition({at.x, at.y, 0});
    grid.Width(width).Height(height);
    const int rows = static_cast<int>(codes.size()), cols = static_cast<int>(codes[0].size());
    const float rowHeight = height / static_cast<float>(rows + 2);
    const float columnWidth = 0.8f * width / static_cast<float>(cols);
    const float cellSize = std::min({rowHeight * 0.9f, columnWidth * 0.9f, 1.2f});
    for (int i = 0; i < rows + 2; ++i) {
        auto& row = *platform::Templates::Instantiate("Row").GetComponent<models::Row>();
        grid.AddRow(row);
        row.gameObject().SiblingIndex(0);
        row.Height(rowHeight);
        row.Width(0.8f * width);
        row.Spacing(columnWidth - cellSize);
        const bool node = i == 0 || i == rows + 1;
        for (int c = 0; c < (node ? 1 : cols); ++c) {
            Cell& cell = *platform::Templates::Instantiate("Cell").GetComponent<Cell>();
            row.AddCell(cell);
            if (node) cell.Code(puzzle::CellCode::Node()).Color(Colors::GRAY).Shape(Shapes::Node);
            else {
                const std::string& code = codes[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(c)];
                cell.Code(puzzle::ToCellCode(code)).Color(ExtensionMethods::ToColor(code, "default")).Shape(ExtensionMethods::ToShape(code));
            }
            cell.Row(i).Col(c).Size(cellSize).Init();
        }
    }
    grid.SetupLayoutGroups();
    return grid;
}

TEST_F(CellTest, a_grid_stands_rows_upwards_and_centres_cells_in_their_columns) {
    const float W = 5.625f, H = 10;
    for (int cols : {3, 8}) {
        std::vector<std::vector<std::string>> codes(static_cast<std::size_t>(cols), std::vector<std::string>(static_cast<std::size_t>(cols), "RA"));
        codes[0][0] = "BC";
        auto& grid = BuildGrid(codes, W, H * 0.7f, {0, 1});
        const float rowHeight = H * 0.7f / static_cast<float>(cols + 2);
        const float columnWidth = 0.8f * W / static_cast<float>(cols);
        ASSERT_EQ(grid.Rows().size(), static_cast<std::size_t>(cols + 2));
        EXPECT_EQ(grid.StartNode(), grid[0]->Cells()[0]);
        EXPECT_EQ(grid.EndNode(), grid.Rows().back()->Cells()[0]);
        EXPECT_EQ(grid[1]->Cells()[0]->gameObject().Name(), "Blue C");
        for (std::size_t r = 0; r < grid.Rows().size(); ++r) {
            const auto& cells = grid[r]->Cells();
            for (std::size_t c = 0; c < cells.size(); ++c) {
                const Vec2 p = cells[c]->transform().Position().XY();
                // Row r's middle, counted up from the grid's bottom edge.
                EXPECT_NEAR(p.y, 1 + rowHeight * (static_cast<float>(r) + 0.5f), 1e-4) << cols << " row " << r;
                const float x = cells.size() == 1 ? W / 2 : 0.1f * W + columnWidth * (static_cast<float>(c) + 0.5f);
                EXPECT_NEAR(p.x, x, 1e-4) << cols << " row " << r << " col " << c;
            }
        }
        // A cell's screen rectangle is its size in the world, and the layout keeps it so every frame.
        Frames(1);
        Vec2 corners[4];
        grid[1]->Cells()[1]->transform().WorldCorners(corners);
        EXPECT_NEAR(corners[2].x - corners[0].x, grid[1]->Cells()[1]->Size(), 1e-4);
        EXPECT_NEAR(grid[1]->Cells()[1]->transform().Position().x, 0.1f * W + columnWidth * 1.5f, 1e-4);
        grid.gameObject().Destroy();
        Frames(1);
    }
}

}  // namespace
