#include "app/scenes/TutorialScene.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/templates/CommonTemplates.h"
#include "app/templates/PuzzleTemplates.h"
#include "app/templates/UiKit.h"
#include "core/Cell.h"
#include "core/ExtensionMethods.h"
#include "core/GameGrid.h"
#include "core/LevelBackground.h"
#include "core/LineDrawer.h"
#include "data/Colors.h"
#include "platform/Camera.h"
#include "platform/Rendering.h"
#include "platform/SceneLoading.h"
#include "platform/UI.h"
#include "platform/engine/LayoutSystem.h"
#include "platform/engine/World.h"
#include "services/PrefabManager.h"
#include "services/S.h"
#include "tutorial/TutorialPage1.h"
#include "tutorial/TutorialPage2.h"
#include "tutorial/TutorialUIManager.h"

namespace app {

using platform::GameObject;
using platform::Transform;
using platform::Vec2;

namespace {

// ---- the demonstrations, in world units ----

// Half the view's height at most. At this scale a cell is a sixth of the screen's width and the
// tutorial's half-unit line reads as the player's path.
constexpr float VIEW_HALF_HEIGHT = 16;
// Room kept between the demonstration and each band.
constexpr float GRID_MARGIN = 0.2f;
constexpr float CELL_SIZE = 3.2f;
constexpr float NODE_SIZE = 2.8f;
constexpr float ROW_PITCH = 3.6f;
constexpr float COLUMN_PITCH = 5.0f;
// Three rows of cells between the two nodes.
constexpr float GRID_HEIGHT = 4 * ROW_PITCH + NODE_SIZE;

constexpr platform::Color BACKDROP{0.04f, 0.05f, 0.1f, 1};

// ---- the screen, in canvas units ----

// Both bands are as tall, so the demonstrations centred between their outer edges also sit in the
// middle of the room between them.
constexpr float BAND_HEIGHT = 420;
constexpr float CAPTION_TOP = 36;
constexpr float CAPTION_SIDE = 170;  // clear of the back button
constexpr float CAPTION_HEIGHT = BAND_HEIGHT - CAPTION_TOP - 24;
constexpr float CAPTION_FONT_SIZE = 56;
constexpr float CAPTION_MIN_FONT_SIZE = 36;
constexpr Vec2 BACK_BUTTON_SIZE{130, 130};
constexpr float BACK_BUTTON_INSET = 36;
constexpr float PAGE_ROW_Y = 120;  // the page buttons' and counter's centres above the bottom
constexpr float PAGE_BUTTON_X = 300;
constexpr float COUNTER_FONT_SIZE = 64;
constexpr Vec2 START_BUTTON_SIZE{520, 150};
constexpr float START_BUTTON_Y = 300;

constexpr const char* PAGE1_CAPTION =
    "Connect the nodes!\nFrom bottom to top,\ngo up <b>one row at a time</b>";
constexpr const char* START_LABEL = "Play!";

// Where a cell of the demonstration stands: rows 1 to 3 between the start node (row 0) and the end
// node (row 4), columns 0 to 2 left to right.
Vec2 Place(int row, int col) {
    return {static_cast<float>(col - 1) * COLUMN_PITCH, static_cast<float>(row - 2) * ROW_PITCH};
}

// A screen whose safe area leaves less room between the bands (a notch, a home bar) shows more of the
// world, so the demonstration shrinks to fit instead of running under the captions and buttons.
float ViewHalfHeight() {
    const float canvasHeight = platform::Canvas::CanvasSize().y;
    const float room = platform::Canvas::SafeArea().h * canvasHeight - 2 * BAND_HEIGHT;
    if (canvasHeight <= 0 || room <= 0) return VIEW_HALF_HEIGHT;
    const float needed = (GRID_HEIGHT + 2 * GRID_MARGIN) * canvasHeight / room;
    return std::max(VIEW_HALF_HEIGHT, needed / 2);
}

GameObject* SpawnCellObject(GameObject& parent) {
    return S::PrefabManager()->Spawn(PrefabRole::Cell, &parent);
}

// A cell of the game's own template, so the tutorial shows the pictures and outlines the player will
// play with. The cells stand above the path's line, as selected cells do in play.
Cell* MakeCell(GameObject& grid, platform::Color color, Shapes shape, float size, Vec2 at) {
    GameObject* o = SpawnCellObject(grid);
    Cell* cell = o ? o->GetComponent<Cell>() : nullptr;
    if (!cell) return nullptr;
    if (shape == Shapes::Node) cell->Code(puzzle::CellCode::Node());
    cell->Color(color).Shape(shape).Size(size).Init();
    cell->SetSortingLayer(SortingLayers::SelectedCells);
    o->transform().LocalPosition({at.x, at.y, 0});
    return cell;
}

Cell* MakeCell(GameObject& grid, const std::string& code, int row, int col) {
    Cell* cell = MakeCell(grid, ExtensionMethods::ToColor(code, ExtensionMethods::DisplayedColorTheme()),
                          ExtensionMethods::ToShape(code), CELL_SIZE, Place(row, col));
    if (cell) cell->Code(puzzle::ToCellCode(code));
    return cell;
}

GameObject* OutlineOf(Cell* cell, const std::string& name) {
    if (!cell) return nullptr;
    GameObject* outline = cell->Visuals().outline;
    if (outline) outline->Name(name);
    return outline;
}

// The pieces both pages share: their root, the grid spanning the view, the two nodes and the line.
struct Demonstration {
    GameObject* root = nullptr;
    models::GameGrid* grid = nullptr;
    Cell* start = nullptr;
    Cell* end = nullptr;
    models::LineDrawer* lineDrawer = nullptr;
};

Demonstration MakeDemonstration(const std::string& name, const platform::Camera& camera) {
    Demonstration d;
    d.root = &GameObject::Create(name);
    const float width = ExtensionMethods::Width(camera), height = ExtensionMethods::Height(camera);
    GameObject& grid = GameObject::Create("grid", d.root);
    grid.transform().HasRect(true).Pivot({0.5f, 0.5f}).SizeDelta({width, GRID_HEIGHT});
    grid.transform().LocalPosition({width / 2, height / 2, 0});
    d.grid = &grid.AddComponent<models::GameGrid>();

    // The start node is lit from the outset, as it is when a puzzle starts; the page dims the end node.
    d.start = MakeCell(grid, Colors::WHITE, Shapes::Node, NODE_SIZE, Place(0, 1));
    d.end = MakeCell(grid, Colors::GRAY, Shapes::Node, NODE_SIZE, Place(4, 1));
    if (d.start) {
        d.start->gameObject().Name("startT");
        if (auto* spin = d.start->Visuals().pictureAnimator) spin->Enabled(true);
    }
    if (d.end) d.end->gameObject().Name("endT");
    d.lineDrawer = BuildLineDrawer(d.root).GetComponent<models::LineDrawer>();
    return d;
}

platform::Animator* PictureAnimator(Cell* cell) { return cell ? cell->Visuals().pictureAnimator : nullptr; }
platform::SpriteRenderer* PictureRenderer(Cell* cell) { return cell ? cell->Visuals().pictureRenderer : nullptr; }
Transform* TransformOf(Cell* cell) { return cell ? &cell->transform() : nullptr; }

// Page 1: red A, red B by colour, blue B by shape, among cells the path passes by.
TutorialPage1::Parts BuildPage1Demonstration(platform::Camera& camera) {
    const Demonstration d = MakeDemonstration("tutorial1Demonstration", camera);
    GameObject& grid = d.grid->gameObject();
    const char* others[][3] = {{"YD", nullptr, "GF"}, {nullptr, "BE", "VC"}, {"OG", "GC", nullptr}};
    for (int row = 1; row <= 3; ++row)
        for (int col = 0; col < 3; ++col)
            if (const char* code = others[row - 1][col]) MakeCell(grid, code, row, col);
    Cell* cell1 = MakeCell(grid, "RA", 1, 1);
    Cell* cell2 = MakeCell(grid, "RB", 2, 0);
    Cell* cell3 = MakeCell(grid, "BB", 3, 2);

    TutorialPage1::Parts parts;
    parts.demonstration = d.root;
    parts.camera = &camera;
    parts.grid = d.grid;
    parts.start = TransformOf(d.start);
    parts.cell1 = TransformOf(cell1);
    parts.cell2 = TransformOf(cell2);
    parts.cell3 = TransformOf(cell3);
    parts.end = TransformOf(d.end);
    parts.outline1 = OutlineOf(cell1, "outline1");
    parts.outline2 = OutlineOf(cell2, "outline2");
    parts.outline3 = OutlineOf(cell3, "outline3");
    parts.startNodeAnimator = PictureAnimator(d.start);
    parts.endNodeSR = PictureRenderer(d.end);
    parts.endNodeAnimator = PictureAnimator(d.end);
    parts.lineDrawer = d.lineDrawer;
    return parts;
}

// One column per case, bottom to top. The page paints the cells; only their shapes are set here:
// the colour path changes shape at every step, the shape path keeps one, and the both path keeps
// its shape for the colour change.
TutorialPage2::Path MakePath(GameObject& grid, int col, const std::array<Shapes, 3>& shapes, const std::string& name) {
    TutorialPage2::Path path;
    for (int i = 0; i < 3; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        Cell* cell = MakeCell(grid, Colors::GRAY, shapes[k], CELL_SIZE, Place(i + 1, col));
        path.cells[k] = TransformOf(cell);
        path.pictures[k] = PictureRenderer(cell);
        path.outlines[k] = OutlineOf(cell, name + std::to_string(i + 1) + "Outline");
    }
    return path;
}

TutorialPage2::Parts BuildPage2Demonstration(platform::Camera& camera) {
    const Demonstration d = MakeDemonstration("tutorial2Demonstration", camera);
    GameObject& grid = d.grid->gameObject();
    TutorialPage2::Parts parts;
    parts.demonstration = d.root;
    parts.camera = &camera;
    parts.grid = d.grid;
    parts.start = TransformOf(d.start);
    parts.end = TransformOf(d.end);
    parts.colors = MakePath(grid, 0, {Shapes::A, Shapes::D, Shapes::F}, "colors");
    parts.shapes = MakePath(grid, 1, {Shapes::B, Shapes::B, Shapes::B}, "shapes");
    parts.both = MakePath(grid, 2, {Shapes::C, Shapes::E, Shapes::E}, "both");
    parts.startNodeAnimator = PictureAnimator(d.start);
    parts.endNodeSR = PictureRenderer(d.end);
    parts.endNodeAnimator = PictureAnimator(d.end);
    parts.lineDrawer = d.lineDrawer;
    return parts;
}

// ---- the screen ----

GameObject& MakeBand(GameObject& parent, const std::string& name, bool top) {
    GameObject& band = GameObject::Create(name, &parent);
    const float y = top ? 1.f : 0.f;
    band.transform().Anchors({0, y}, {1, y}).Pivot({0.5f, y}).AnchoredPosition({0, 0}).SizeDelta({0, BAND_HEIGHT});
    return band;
}

GameObject& MakeCaption(GameObject& page, const std::string& name, const std::string& text) {
    GameObject& caption = ui::MakeText(&page, name, text, CAPTION_FONT_SIZE);
    caption.transform().Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).AnchoredPosition({0, -CAPTION_TOP}).SizeDelta(
        {-2 * CAPTION_SIDE, CAPTION_HEIGHT});
    caption.GetComponent<platform::Text>()->AutoSize(true).MaxFontSize(CAPTION_FONT_SIZE).MinFontSize(CAPTION_MIN_FONT_SIZE);
    return caption;
}

void PlaceAtBottom(GameObject& o, float x, float y) {
    o.transform().Anchors({0.5f, 0}, {0.5f, 0}).Pivot({0.5f, 0.5f}).AnchoredPosition({x, y});
}

platform::Button* ButtonOf(GameObject& o) { return o.GetComponent<platform::Button>(); }

void BuildBands(GameObject& safeArea, TutorialUIManager::Parts& parts) {
    GameObject& top = MakeBand(safeArea, "topOverlay", true);
    parts.topOverlay = &top.transform();
    GameObject& back = ui::MakeIconButton(&top, "backButton", "UI/home", ui::BUTTON_NEUTRAL, BACK_BUTTON_SIZE);
    back.transform().Anchors({0, 1}, {0, 1}).Pivot({0, 1}).AnchoredPosition({BACK_BUTTON_INSET, -BACK_BUTTON_INSET});

    parts.backButton = ButtonOf(back);
    GameObject& bottom = MakeBand(safeArea, "bottomOverlay", false);
    parts.bottomOverlay = &bottom.transform();
    GameObject& previous = ui::MakeIconButton(&bottom, "previousPage", "UI/next", ui::BUTTON_NEUTRAL);
    PlaceAtBottom(previous, -PAGE_BUTTON_X, PAGE_ROW_Y);
    // The one arrow picture, turned to point back.
    ui::IconOf(previous).transform().LocalRotation(180);
    parts.previousPage = ButtonOf(previous);
    GameObject& next = ui::MakeIconButton(&bottom, "nextPage", "UI/next", Colors::BUTTON_GREEN);
    PlaceAtBottom(next, PAGE_BUTTON_X, PAGE_ROW_Y);
    parts.nextPage = ButtonOf(next);
    GameObject& counter = ui::MakeText(&bottom, "pageCounter", "1/2", COUNTER_FONT_SIZE, ui::TEXT_MUTED);
    PlaceAtBottom(counter, 0, PAGE_ROW_Y);
    parts.pageCounter = counter.GetComponent<platform::Text>();
    parts.pageCounter->Bold(true);
    GameObject& start = ui::MakeButton(&bottom, "startGame", START_LABEL, Colors::BUTTON_GREEN, START_BUTTON_SIZE);
    PlaceAtBottom(start, 0, START_BUTTON_Y);
    parts.startGame = ButtonOf(start);
}

// The Level scene's background, covering the view at the picture's own shape.
void AddBackground(platform::Camera& camera) {
    GameObject& background = GameObject::Create("background", &camera.gameObject());
    auto& picture = background.AddComponent<platform::SpriteRenderer>();
    picture.SortingLayerName("Background");
    background.AddComponent<LevelBackground>(picture);
}

}  // namespace

void BuildTutorialScene() {
    if (!platform::Templates::Has("Cell")) RegisterPuzzleTemplates();

    GameObject& cameraObject = GameObject::Create("Main Camera");
    auto& camera = cameraObject.AddComponent<platform::Camera>();
    camera.OrthographicSize(ViewHalfHeight()).BackgroundColor(BACKDROP);
    // The view's lower-left corner is world (0, 0).
    cameraObject.transform().LocalPosition({ExtensionMethods::Width(camera) / 2, ExtensionMethods::Height(camera) / 2, 0});
    AddBackground(camera);

    const TutorialPage1::Parts page1Parts = BuildPage1Demonstration(camera);
    TutorialPage2::Parts page2Parts = BuildPage2Demonstration(camera);

    GameObject& canvas = GameObject::Create("Canvas");
    canvas.transform().HasRect(true);
    canvas.AddComponent<platform::Canvas>();
    GameObject& safeArea = ui::MakeFullScreen(&canvas, "safeArea");
    safeArea.AddComponent<platform::SafeAreaPanel>();
    safeArea.AddComponent<platform::ScreenColumn>().MaxAspect = ui::SCREEN_COLUMN_ASPECT;

    GameObject& page1 = ui::MakeFullScreen(&safeArea, "tutorial1");
    MakeCaption(page1, "caption", PAGE1_CAPTION);
    TutorialUIManager::Parts parts;
    parts.tutorial1 = &page1.AddComponent<TutorialPage1>(page1Parts);

    GameObject& page2 = ui::MakeFullScreen(&safeArea, "tutorial2");
    page2Parts.text = MakeCaption(page2, "text", TutorialPage2::COLORS_CAPTION).GetComponent<platform::Text>();
    parts.tutorial2 = &page2.AddComponent<TutorialPage2>(page2Parts);

    BuildBands(safeArea, parts);
    AddCommonOverlays(canvas);

    // The screen manager centres the demonstrations on the bands as it starts, so the canvas must be
    // fitted to the window and laid out first.
    platform::engine::RunLayoutStep(platform::engine::World::Get());
    canvas.AddComponent<TutorialUIManager>(parts);
}

void RegisterTutorialScene() { platform::SceneManager::Register("Tutorial", BuildTutorialScene); }

}  // namespace app
