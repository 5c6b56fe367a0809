/*
 * Runs the play of one puzzle at a time. UpdateInput turns a held pointer into cell presses, and
 * OnCellPress asks the path model what a press means, then carries out the answer on the screen.
 * The path is held twice, as cells in _currentPath and as columns in _path, and AddCell,
 * RemoveCells and StartPath change both together. The front entries of _grids and _levels are the
 * puzzle in play. GameState() gates it all, folding pause, background, popups and adverts into one
 * answer.
 */
#include "core/GameModeManager.h"

#include <algorithm>

#include "core/Cell.h"
#include "core/GameGrid.h"
#include "core/Line.h"
#include "core/LineDrawer.h"
#include "core/Row.h"
#include "core/puzzle/CellSpeech.h"
#include "levelscreen/LevelUIManager.h"
#include "platform/Announcer.h"
#include "platform/FrameLoop.h"
#include "platform/Input.h"
#include "services/AdMobManager.h"
#include "services/AudioManager.h"
#include "services/S.h"
#include "services/VariableManager.h"

using platform::Vec2;

GameModeManager::GameModeManager() = default;
GameModeManager::~GameModeManager() = default;

// The line drawer goes with this object, so its listener needs no removing.
void GameModeManager::OnDestroy() {
    _lineDrawnSubscription.reset();
}

GameModeManager& GameModeManager::LevelUIManager(::LevelUIManager& levelUIManager) {
    _levelUIManager = &levelUIManager;
    return *this;
}

GameModeManager& GameModeManager::LevelService(::LevelService& levelService) {
    _levelService = &levelService;
    return *this;
}

GameModeManager& GameModeManager::Paused(bool paused) {
    _paused = paused;
    // Every grid in the list is held, not just the front one, so a grid on its way in or out stops
    // spinning as well.
    for (models::GameGrid* grid : _grids)
        for (models::Row* row : *grid)
            for (Cell* cell : row->Cells())
                if (cell) cell->HoldAnimations(paused);
    // A cell pooled while held spins again once reused.
    for (Cell* cell : _cellPool)
        if (cell) cell->HoldAnimations(false);
    return *this;
}

// The stored state is left alone while play is held, so when the pause, the background or the
// cover ends, the earlier state shows through again with nothing to restore.
GameStates GameModeManager::GameState() const {
    if (_gameState != GameStates::PLAYING || _paused || _inBackground || IsCovered()) return GameStates::NOT_PLAYING;
    return GameStates::PLAYING;
}

bool GameModeManager::IsCovered() const {
    if (_levelUIManager && _levelUIManager->IsPopupShowing()) return true;
    return S::AdManager()->IsShowingAd();
}

models::GameGrid* GameModeManager::CurrentGrid() const { return _grids.empty() ? nullptr : _grids.front(); }

const models::Level& GameModeManager::CurrentLevel() const {
    // One shared empty level stands in when none is loaded, so the returned reference is valid
    // either way.
    static const models::Level none;
    return _levels.empty() ? none : _levels.front();
}

void GameModeManager::PlaySound(Sounds sound) {
    S::AudioManager()->PlaySound(sound);
}

// The row number is checked before it is used as an index. The cell is then looked up by address,
// because a cell of another grid can carry the same row and column.
bool GameModeManager::IsInCurrentGrid(const Cell& cell) const {
    const models::GameGrid* grid = CurrentGrid();
    if (!grid || cell.Row() < 0 || cell.Row() >= static_cast<int>(grid->Rows().size())) return false;
    const auto& cells = (*grid)[static_cast<std::size_t>(cell.Row())]->Cells();
    return std::find(cells.begin(), cells.end(), &cell) != cells.end();
}

bool GameModeManager::IsOnPath(const Cell& cell) const {
    return std::find(_currentPath.begin(), _currentPath.end(), &cell) != _currentPath.end();
}

// Cells of a grid that is leaving or arriving, or waiting in the pool, are not part of this puzzle.
puzzle::Press GameModeManager::PressOn(const Cell& cell) {
    puzzle::Press press;
    press.row = IsInCurrentGrid(cell) ? cell.Row() : -1;
    press.col = cell.Col();
    press.kind = _isSwiping ? puzzle::PressKind::Swipe : puzzle::PressKind::Tap;
    press.marking = _isMarking;
    press.playing = GameState() == GameStates::PLAYING;
    press.allowBacktrack = AllowBacktrack();
    return press;
}

// The path model answers; this shows the answer in its order: the penalty while the cut cells are
// still on the path, the cut, the new cell with its note, then the clear or the dead end.
void GameModeManager::OnCellPress(Cell& cell) {
    const puzzle::Press press = PressOn(cell);
    const puzzle::PressOutcome outcome = _path.Evaluate(CurrentLevel(), press);
    if (outcome.toggleMarker) {
        cell.ToggleMarker();
        platform::Announce(cell.IsMarkerActive() ? "Marked" : "Mark removed");
        return;
    }
    if (outcome.ignored != puzzle::Ignored::No) return;

    if (outcome.cut != puzzle::Cut::None) {
        // The second bound is one past the last cut cell, as in RemoveCells.
        if (outcome.Penalised()) Penalty(outcome.cutFrom, outcome.cutTo, cell);
        RemoveCells(outcome.cutFrom, outcome.cutTo);
        // The start node is on the path too, hence the minus one: a path cut back to the start and
        // three cells has length 4 and is spoken as 3.
        if (outcome.Penalised()) platform::Announce(puzzle::CutBackText(_path.Length() - 1));
    }
    if (outcome.extended) {
        // Taken before the cell is added, so the count is that of the path so far: 1 for the first
        // cell after the start node.
        PlaySound(CellSelectedSound(static_cast<int>(_currentPath.size())));
        AddCell(cell, !_isSwiping);
        if (_isSwiping) _path.SwipeReached(cell.Row());
        platform::Announce(puzzle::StepText(CurrentLevel(), cell.Row(), cell.Col(), ShapeTheme()));
    }
    if (outcome.cleared) {
        // Added with animation, so the node lights up when the line arrives, in OnCellArrived, not
        // at once.
        if (Cell* end = CurrentGrid()->EndNode()) AddCell(*end, true);
        LevelClear();
        return;
    }
    if (outcome.stuck) Stuck(cell, outcome.cut != puzzle::Cut::None);
}

const std::string& GameModeManager::ShapeTheme() { return S::VariableManager()->PlayerData().ActiveShapeTheme(); }

// Both forms of the path grow before any drawing, so the rules see the cell immediately even while
// its line is still growing. With animation the outline or node waits for OnCellArrived; without
// it, as in a swipe, they appear here. With no line drawer the path still grows.
void GameModeManager::AddCell(Cell& cell, bool animate) {
    cell.Flash();
    cell.SetSortingLayer(SortingLayers::SelectedCells);
    _currentPath.push_back(&cell);
    _path.Extend(cell.Col());
    if (!_lineDrawer) return;
    const Vec2 destination = cell.transform().Position().XY();
    if (animate) {
        HidePointers();
        _lineDrawer->AddVertex(destination, [this, &cell] { OnCellArrived(cell); });
        return;
    }
    _lineDrawer->AddVertex(destination);
    if (cell.IsNode()) cell.ActivateNode();
    else cell.ShowOutline();
    UpdatePointers(0);
}

// The end of a grown segment: the node lights up, or the cell takes its outline if the player has not
// cut it off the path meanwhile.
void GameModeManager::OnCellArrived(Cell& cell) {
    if (cell.IsNode()) {
        const models::GameGrid* grid = CurrentGrid();
        // The clear sound belongs to the player's own win, so a revealed solution reaches the end
        // node silently.
        if (grid && grid->EndNode() == &cell && !_isRevealing) {
            const bool casual = S::VariableManager()->GameMode() == GameModes::Casual;
            PlaySound(casual ? Sounds::LevelClear : Sounds::MedalGet);
        }
        cell.ActivateNode();
        UpdatePointers(0);
        return;
    }
    if (!IsOnPath(cell)) return;
    cell.ShowOutline();
    UpdatePointers(0);
}

// Removes the half-open range from..to and returns the change in length, so zero or negative. With
// five entries, from 3 and to 9 are clamped to 3 and 5: entries 3 and 4 go and the result is -2.
int GameModeManager::RemoveCells(int from, int to) {
    if (_currentPath.empty()) return 0;
    const int length = static_cast<int>(_currentPath.size());
    from = std::clamp(from, 0, length);
    to = std::clamp(to, from, length);
    if (_lineDrawer) _lineDrawer->EraseLines(from);
    // Cells are unselected while the list still holds them; the erase below drops the pointers.
    for (int i = from; i < to; ++i) _currentPath[static_cast<std::size_t>(i)]->Unselect();
    _currentPath.erase(_currentPath.begin() + from, _currentPath.begin() + to);
    _path.CutBack(from, to);
    UpdatePointers(0);
    return from - to;
}

// Starts both forms of the path afresh with the start node at index 0, which is what makes an
// entry's index equal its row. A null start leaves the path empty, and GetCellAt then finds
// nothing.
void GameModeManager::StartPath(Cell* start) {
    _currentPath.clear();
    _path.Clear();
    if (!start) return;
    _currentPath.push_back(start);
    _path.Extend(start->Col());
}

std::vector<Cell*> GameModeManager::CountPossibleMoves(const Cell& cell, const models::Row& row) const {
    std::vector<Cell*> moves;
    // Row 1 follows the start node, so its cells count as moves without a link check.
    for (Cell* next : row)
        if (next->Row() == 1 || cell.CanGoTo(*next)) moves.push_back(next);
    return moves;
}

// Finds the cell a swipe means. With the path ending in row 3, a row 4 cell answers anywhere on
// it, rows above are skipped, and cells in rows 0 to 3 answer on a lower part alone, so that
// brushing past them does not cut the path.
Cell* GameModeManager::GetCellAt(Vec2 position) {
    models::GameGrid* grid = CurrentGrid();
    if (!grid || _currentPath.empty()) return nullptr;
    const int lastRow = _currentPath.back()->Row();
    for (models::Row* row : *grid)
        for (Cell* cell : *row) {
            const int r = cell->Row();
            if (r > lastRow + 1) continue;
            if (r == lastRow + 1) {
                if (cell->ContainsPoint(position)) return cell;
                continue;
            }
            // Going back to row r must still link from the path's cell in row r - 1. Rows 0 and 1
            // have no such condition.
            if (r >= 2 && !_currentPath[static_cast<std::size_t>(r - 1)]->CanGoTo(*cell)) continue;
            if (cell->BottomHalfContainsPoint(position, SWIPE_BACK_SHARE)) return cell;
        }
    return nullptr;
}

// Runs the swipe for a frame. The old swipe line is cleared and press and release are noted before
// the early returns, so a release during a pause or in marking mode still ends the swipe.
void GameModeManager::UpdateInput() {
    if (_swipeLine) _swipeLine->ClearLine(0);
    // Release comes before press: if both fall in one frame, the new swipe stays on.
    if (platform::Input::PointerWentUp()) _isSwiping = false;
    if (platform::Input::PointerWentDown()) {
        _path.BeginSwipe();
        _isSwiping = true;
        _timeSinceSwipeStart = 0;
    }
    if (GameState() != GameStates::PLAYING || _isMarking) return;

    Vec2 position{};
    if (platform::Input::PointerHeld() || platform::Input::TouchCount() > 0) {
        _timeSinceSwipeStart += platform::Time::DeltaTime();
        if (_camera) position = _camera->ScreenToWorldPoint(platform::Input::PointerPosition()).XY();
    }
    // Until the pointer has been held longer than the delay, nothing is selected here.
    if (!_isSwiping || _timeSinceSwipeStart <= SWIPE_DELAY) return;

    if (Cell* cell = GetCellAt(position)) OnCellPress(*cell);
    // Drawn after the press, so the line starts from the cell that is last on the path now.
    if (_swipeLine && !_currentPath.empty())
        _swipeLine->DrawLine(_currentPath.back()->transform().Position().XY(), position);
}
