// Start-up of a mode, grids laid out to fit between the level screen's overlays, the cell pool, the
// panels behind the grids, and leaving or restarting through a due interstitial.
#include <algorithm>

#include "core/Cell.h"
#include "core/vocabulary/Constants.h"
#include "core/ExtensionMethods.h"
#include "core/GameGrid.h"
#include "core/GameModeManager.h"
#include "core/Line.h"
#include "core/LineDrawer.h"
#include "core/MovementController.h"
#include "core/Row.h"
#include "data/Colors.h"
#include "levelscreen/LevelUIManager.h"
#include "platform/AppServices.h"
#include "platform/Motion.h"
#include "platform/UI.h"
#include "services/AdMobManager.h"
#include "services/PrefabManager.h"
#include "services/S.h"
#include "services/VariableManager.h"

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

namespace {

// The template playing a role, from the prefab manager when one runs, else the role's own name (with
// "Low" for the low-detail variant, as the prefab manager names them).
GameObject* Spawn(PrefabRole role, GameObject* parent) { return S::PrefabManager()->Spawn(role, parent); }

template <class T>
T* SpawnPart(PrefabRole role, GameObject* parent = nullptr) {
    GameObject* instance = Spawn(role, parent);
    if (!instance) return nullptr;
    if (T* part = instance->GetComponentInChildren<T>(true)) return part;
    platform::Log(std::string("Template for ") + PrefabRoleName(role) + " lacks the part asked for");
    instance->Destroy();
    return nullptr;
}

// Heights of the level screen's elements in canvas units, whatever kind of handle the screen gives.
float RectHeightOf(const platform::Transform* t) { return t ? ExtensionMethods::RectHeight(*t) : 0; }
float RectHeightOf(const GameObject* o) { return o ? RectHeightOf(&o->transform()) : 0; }
float RectHeightOf(const platform::Component* c) { return c ? RectHeightOf(&c->transform()) : 0; }
float ScreenYOf(const platform::Transform* t) { return t ? t->Position().y : 0; }

float WindowHeightInPixels() { return platform::Canvas::CanvasSize().y * platform::Canvas::ScaleFactor(); }

}  // namespace

GameModeManager& GameModeManager::Init() {
    if (!_lineDrawer) {
        _lineDrawerObject = SpawnPart<models::LineDrawer>(PrefabRole::LineRenderer, &gameObject());
        _lineDrawer = _lineDrawerObject;
        if (_lineDrawerObject) _lineDrawerObject->gameObject().Name("lineDrawer");
    }
    if (!_swipeLine) {
        _swipeLine = SpawnPart<Line>(PrefabRole::Line, &gameObject());
        if (_swipeLine) _swipeLine->gameObject().Name("swipeLine");
    }
    if (!_camera) PlaceCamera();
    if (!_cellReserves) _cellReserves = &GameObject::Create(CELL_RESERVES, &gameObject());

    for (models::GameGrid* grid : _grids) DestroyGrid(*grid);
    _grids.clear();
    _levels.clear();
    StartPath(nullptr);
    CreateGrid();

    if (models::GameGrid* grid = CurrentGrid()) {
        if (Cell* start = grid->StartNode()) {
            // The first segment grows up into the start node from one screen below it.
            const float H = ExtensionMethods::Height(*_camera);
            if (_lineDrawer) _lineDrawer->Origin(start->transform().Position().XY() - Vec2{0, H});
            AddCell(*start, true);
        }
    }

    VariableManager* variables = S::VariableManager();
    if (!variables->HasAdTimerStarted()) variables->StartTimerForNextAd();
    return *this;
}

// World (0, 0) is the view's bottom-left corner, so grids are placed in plain screen fractions.
void GameModeManager::PlaceCamera() {
    _camera = platform::Camera::Main();
    if (!_camera) _camera = &GameObject::Create("Main Camera").AddComponent<platform::Camera>();
    const float W = ExtensionMethods::Width(*_camera), H = ExtensionMethods::Height(*_camera);
    _camera->transform().Position({W / 2, H / 2, -10});
}

// The safe area less the time display, the bottom overlay and a margin, as world units of the view.
float GameModeManager::AvailableGridHeight(float viewHeight) const {
    if (!_levelUIManager) return viewHeight;
    const float T = RectHeightOf(_levelUIManager->TimeDisplay());
    const float B = RectHeightOf(_levelUIManager->Bottom());
    const float K = RectHeightOf(_levelUIManager->Canvas());
    const float S = RectHeightOf(_levelUIManager->SafeArea());
    if (K <= 0) return viewHeight;
    return viewHeight - (T + B + GRID_MARGIN + K - S) / K * viewHeight;
}

// The safe area is the level screen's column; canvas elements sit in window pixels, and the view's
// left edge is world x 0 when the mode starts.
Vec2 GameModeManager::PlayColumn(float viewWidth, float viewHeight) const {
    const float screenHeight = WindowHeightInPixels();
    const platform::Transform* column = _levelUIManager ? _levelUIManager->SafeArea() : nullptr;
    if (!column || screenHeight <= 0) return {0, viewWidth};
    platform::Vec2 corners[4];
    column->WorldCorners(corners);
    const float unitsPerPixel = viewHeight / screenHeight;
    const float left = std::max(0.f, corners[0].x * unitsPerPixel);
    const float width = std::min(viewWidth - left, (corners[2].x - corners[0].x) * unitsPerPixel);
    return width > 0 ? Vec2{left, width} : Vec2{0, viewWidth};
}

Vec3 GameModeManager::NextGridLocation() {
    const float W = _camera ? ExtensionMethods::Width(*_camera) : 0, H = _camera ? ExtensionMethods::Height(*_camera) : 0;
    const float screenHeight = WindowHeightInPixels();
    if (!_levelUIManager || screenHeight <= 0) return {0, 0, 0};
    return {PlayColumn(W, H).x, ScreenYOf(_levelUIManager->Grid) / screenHeight * H, 0};
}

void GameModeManager::CreateGrid() {
    if (!_camera) PlaceCamera();
    models::Level level = LoadLevel();
    models::GameGrid* grid = SpawnPart<models::GameGrid>(PrefabRole::Grid);
    if (!grid) return;
    const Vec3 at = NextGridLocation();
    grid->transform().Position({at.x, at.y, 0});

    const float H = ExtensionMethods::Height(*_camera);
    const float W = PlayColumn(ExtensionMethods::Width(*_camera), H).y;
    const float gridHeight = AvailableGridHeight(H);
    grid->Width(W).Height(gridHeight);

    const int rows = std::max(0, level.Rows()), cols = std::max(1, level.Cols());
    const float columnWidth = ROW_WIDTH_SHARE * W / static_cast<float>(cols);
    const float cellSize = std::min({gridHeight / static_cast<float>(rows + 2) * Constants::SIZE_PERCENTAGE,
                                     columnWidth * Constants::SIZE_PERCENTAGE, MAX_CELL_SIZE});
    // The grid's layout centres the rows in its height when they take less of it.
    const float rowHeight = std::min(gridHeight / static_cast<float>(rows + 2), cellSize * MAX_ROW_PITCH);
    const float rowsBelow = (gridHeight - rowHeight * static_cast<float>(rows + 2)) / 2;
    const float lineWidth = std::max(MIN_LINE_WIDTH, cellSize / MAX_CELL_SIZE * LINE_WIDTH_SHARE);
    if (_lineDrawer) _lineDrawer->LineWidth(lineWidth);
    if (_swipeLine) _swipeLine->Width(lineWidth);
    // Below the start node the path comes from off the screen: it fades out towards the view's edge.
    // Every grid sits the same height above its view's lower edge as the first one does.
    if (_lineDrawerObject)
        _lineDrawerObject->BottomFade(0, GameModeManager::NextGridLocation().y + (rowHeight - cellSize) / 2);

    const std::string theme = ExtensionMethods::DisplayedColorTheme();
    for (int i = 0; i <= rows + 1; ++i) {
        models::Row& row = BuildRow(*grid, rowHeight, ROW_WIDTH_SHARE * W, columnWidth - cellSize);
        if (i == 0 || i == rows + 1) {
            BuildCell(row, i, 0, nullptr, cellSize, theme);
            continue;
        }
        const auto& codes = level[static_cast<std::size_t>(i - 1)];
        for (int c = 0; c < static_cast<int>(codes.size()); ++c)
            BuildCell(row, i, c, &codes[static_cast<std::size_t>(c)], cellSize, theme);
    }
    grid->SetupLayoutGroups();

    if (GameObject* field = Spawn(PrefabRole::ShapeField, nullptr)) {
        field->transform().Position({at.x + SHAPE_FIELD_INSET * W, at.y + rowsBelow + rowHeight, 0});
        ExtensionMethods::SetSize(field->transform(), (1 - 2 * SHAPE_FIELD_INSET) * W, rowHeight * static_cast<float>(rows));
        _shapeFields.push_back(field);
    }
    _levels.push_back(std::move(level));
    _grids.push_back(grid);
}

// Each new row goes to the front of the grid's children, so the rows stand upwards from row 0.
models::Row& GameModeManager::BuildRow(models::GameGrid& grid, float rowHeight, float rowWidth, float spacing) {
    models::Row* row = SpawnPart<models::Row>(PrefabRole::Row);
    if (!row) row = &GameObject::Create("Row").AddComponent<models::Row>();
    grid.AddRow(*row);
    row->gameObject().SiblingIndex(0);
    row->Height(rowHeight);
    row->Width(rowWidth);
    row->Spacing(spacing);
    return *row;
}

// A node when code is nullptr.
void GameModeManager::BuildCell(models::Row& row, int gridRow, int col, const std::string* code, float cellSize,
                                const std::string& theme) {
    Cell& cell = SpawnCell();
    row.AddCell(cell);
    if (code) cell.Code(puzzle::ToCellCode(*code)).Color(ExtensionMethods::ToColor(*code, theme)).Shape(ExtensionMethods::ToShape(*code));
    else cell.Code(puzzle::CellCode::Node()).Color(Colors::GRAY).Shape(Shapes::Node);
    cell.Row(gridRow).Col(col).Size(cellSize);
    cell.OnPress([this](Cell& pressed) { OnCellPress(pressed); });
    cell.Init();
}

Cell& GameModeManager::SpawnCell() {
    if (!_cellPool.empty()) {
        Cell* cell = _cellPool.back();
        _cellPool.pop_back();
        cell->Init();
        // Init takes the hint away but leaves its mark up; a reused cell starts without either.
        cell->ShowPointer(false);
        cell->HidePointer();
        return *cell;
    }
    if (Cell* cell = SpawnPart<Cell>(PrefabRole::Cell)) return *cell;
    // Without a cell template the puzzle still works, only without its looks.
    return GameObject::Create("Cell").AddComponent<Cell>();
}

// The cells stay where they are on screen until they are reused; only the grid and its rows go.
void GameModeManager::DestroyGrid(models::GameGrid& grid) {
    for (models::Row* row : grid)
        for (Cell* cell : *row) {
            cell->gameObject().SetParent(_cellReserves, true);
            cell->ResetShaders();
            // Move pointers go with the grid; hint marks stay until the cell is reused.
            cell->ShowPointer(false);
            cell->HidePointer();
            _cellPool.push_back(cell);
        }
    grid.gameObject().Destroy();
}

void GameModeManager::MoveToNextGrid() {
    if (_grids.size() < 2) return;
    models::GameGrid& previous = *_grids.front();
    Cell* start = _grids[1]->StartNode();
    if (_lineDrawer) {
        _lineDrawer->EraseLines(0);
        if (Cell* end = previous.EndNode()) _lineDrawer->Origin(end->transform().Position().XY());
        if (start) _lineDrawer->AddVertex(start->transform().Position().XY());
    }
    StartPath(start);
    DestroyGrid(previous);
    ClearShapefield();
    _grids.erase(_grids.begin());
    _levels.erase(_levels.begin());
    UpdatePointers(0);
}

void GameModeManager::ClearShapefield() {
    if (_shapeFields.size() <= 1) return;
    _shapeFields.front()->Destroy();
    _shapeFields.erase(_shapeFields.begin());
}

void GameModeManager::GlideCameraUp(models::MovementController* controller, float duration,
                                    std::function<void()> arrived) {
    if (!_camera || !controller) {
        arrived();
        return;
    }
    const platform::Vec3 at = _camera->transform().Position();
    const platform::Vec3 destination{at.x, at.y + ExtensionMethods::Height(*_camera), at.z};
    // Reduced motion cuts to the next puzzle at once; the move still takes its time, so play resumes
    // when it would have after the glide.
    if (platform::ReducedMotion()) {
        _camera->transform().Position(destination);
        controller->Velocity({0, 0, 0});
    }
    controller->Destination(destination)
        .Duration(duration)
        .OnMoveComplete(std::move(arrived));
    controller->Move();
}
