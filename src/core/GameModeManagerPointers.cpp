// Move pointers, hint marks on the shared half-second beat, and the player's pins.
#include "core/Cell.h"
#include "core/GameGrid.h"
#include "core/GameModeManager.h"
#include "core/Row.h"

void GameModeManager::UpdatePointers(int index) {
    if (!ShowPointers()) return;
    HidePointers();
    if (index < 0 || index >= static_cast<int>(_grids.size()) || index >= static_cast<int>(_levels.size())) return;
    const int n = static_cast<int>(_currentPath.size());
    // Nothing to point at before the start node, nor once the end node has joined.
    if (n == 0 || n > _levels[static_cast<std::size_t>(index)].Rows() + 1) return;
    models::GameGrid& grid = *_grids[static_cast<std::size_t>(index)];
    if (n >= static_cast<int>(grid.Rows().size())) return;
    const Cell& last = *_currentPath.back();
    for (Cell* cell : *grid[static_cast<std::size_t>(n)])
        if (n == 1 || last.CanGoTo(*cell)) ShowPointerOnSync(*cell);
    StartPointerSync();
}

// Queued appearances are left in the stack: a cell whose wish was withdrawn ignores its turn.
void GameModeManager::HidePointers() {
    if (!ShowPointers()) return;
    models::GameGrid* grid = CurrentGrid();
    if (!grid) return;
    for (models::Row* row : *grid)
        for (Cell* cell : *row) {
            cell->ShowPointer(false);
            cell->HidePointer();
        }
}

void GameModeManager::ShowPointerOnSync(Cell& cell) {
    cell.ShowPointer(true);
    _pointerTriggerStack.push_back([&cell] { cell.ShowPointer(); });
}

void GameModeManager::ShowHintOnSync(Cell& cell) {
    _pointerTriggerStack.push_back([&cell] { cell.ShowHint(); });
    StartPointerSync();
}

void GameModeManager::StartPointerSync() {
    if (_pointerSync) return;
    _pointerSync = StartTask(PointerSync());
}

// Runs for the rest of the mode's life, so that every pointer and hint lands on the same beat.
platform::Task GameModeManager::PointerSync() {
    for (;;) {
        while (!_pointerTriggerStack.empty()) {
            std::function<void()> show = std::move(_pointerTriggerStack.back());
            _pointerTriggerStack.pop_back();
            show();
        }
        co_await platform::WaitSeconds(POINTER_BEAT);
    }
}

// Only the puzzle in play: during a puzzle change the current grid is the one being left.
void GameModeManager::ClearMarking() {
    if (GameState() != GameStates::PLAYING) return;
    if (models::GameGrid* grid = CurrentGrid())
        for (models::Row* row : *grid)
            for (Cell* cell : *row) cell->ClearMarker();
    PlaySound(Sounds::MarkerRemoved);
}
