/*
 * Turns the running level into one JSON object by reading the live controller, level screen and
 * game mode. LevelStateJson first fills in what the screen alone can tell, then adds the state,
 * grid and path if a mode exists. GridJson walks the grid's cells and joins each one's scene data
 * with its code from the level. An absent grid, label or camera becomes null rather than an error.
 */
#include "core/LevelStateReport.h"

#include <string>

#include "core/Cell.h"
#include "core/GameGrid.h"
#include "core/GameManager.h"
#include "core/GameModeManager.h"
#include "core/Row.h"
#include "levelscreen/LevelUIManager.h"
#include "platform/Camera.h"
#include "platform/UI.h"
#include "services/S.h"
#include "services/VariableManager.h"

namespace {

nlohmann::json TextOf(const platform::Text* text) {
    // A missing label gives JSON null, which keeps it apart from a label that shows empty text.
    if (!text) return nullptr;
    return text->Content();
}

// The cell's square on screen, from its centre and edge in world units.
nlohmann::json RectOf(Cell& cell, const platform::Camera* camera) {
    if (!camera) return nullptr;
    const platform::Vec2 centre = camera->WorldToScreenPoint(cell.transform().Position());
    // Dividing by world units per pixel gives pixels: size 1 at 0.01 units per pixel is 100 wide,
    // so a centre of (300, 200) yields [250, 150, 100, 100].
    const float side = cell.Size() / camera->UnitsPerPixel();
    return {centre.x - side / 2, centre.y - side / 2, side, side};
}

// Cell codes come from the level itself, so they read the same in every colour theme.
std::string CodeOf(const Cell& cell, const models::Level& level) {
    if (cell.IsNode() || cell.Row() < 1 || cell.Row() > level.Rows()) return "";
    // Grid rows count from 1 and level rows from 0, so cell row 1 reads level[0]; the check above
    // keeps the index in range.
    const auto& row = level[static_cast<std::size_t>(cell.Row() - 1)];
    return cell.Col() >= 0 && cell.Col() < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(cell.Col())] : "";
}

nlohmann::json GridJson(GameModeManager& mode) {
    models::GameGrid* grid = mode.CurrentGrid();
    if (!grid) return nullptr;
    const models::Level& level = mode.CurrentLevel();
    nlohmann::json cells = nlohmann::json::array();
    for (models::Row* row : *grid)
        for (Cell* cell : *row)
            cells.push_back({{"row", cell->Row()}, {"col", cell->Col()}, {"code", CodeOf(*cell, level)},
                             {"name", cell->gameObject().Name()}, {"rect", RectOf(*cell, mode.MainCamera())},
                             {"hint", cell->IsHint()}, {"pointer", cell->IsPointerShown()},
                             {"marker", cell->IsMarkerActive()}});
    return {{"rows", level.Rows()}, {"cols", level.Cols()}, {"cells", cells}};
}

}  // namespace

nlohmann::json LevelStateJson() {
    GameManager* controller = GameManager::Current();
    if (!controller) return nlohmann::json::object();
    LevelUIManager& screen = controller->LevelUIManager();
    // The keys are all set here because the early return without a mode must still carry the full
    // shape.
    nlohmann::json state = {{"mode", nullptr}, {"gameState", nullptr}, {"grid", nullptr},
                            {"path", nlohmann::json::array()}, {"menu", MenuName(screen.CurrentMenu())},
                            {"score", TextOf(screen.ScoreDisplay())}, {"time", TextOf(screen.TimeDisplay())},
                            {"hints", TextOf(screen.HintCount())}};
    state["mode"] = ToString(S::VariableManager()->GameMode());
    GameModeManager* mode = controller->Mode();
    if (!mode) return state;
    state["gameState"] = ToString(mode->GameState());
    state["grid"] = GridJson(*mode);
    for (const Cell* cell : mode->CurrentPath()) state["path"].push_back({cell->Row(), cell->Col()});
    return state;
}
