// The solution search, hints along it, the advert offer for one more hint, and the reveal that draws
// the solution cell by cell.
#include <algorithm>
#include <chrono>

#include "core/Cell.h"
#include "core/GameGrid.h"
#include "core/GameModeManager.h"
#include "core/LineDrawer.h"
#include "core/Row.h"
#include "core/TarvexUtils.h"
#include "core/puzzle/CellSpeech.h"
#include "levelscreen/LevelUIManager.h"
#include "platform/Announcer.h"
#include "platform/AppServices.h"
#include "services/ConfirmationPopup.h"
#include "services/S.h"
#include "services/VariableManager.h"

// ---- the search ----

std::vector<Cell*> TarvexUtils::GetPath(models::GameGrid& grid) {
    std::unordered_map<Cell*, bool> visited;
    std::unordered_map<Cell*, Cell*> parent;
    std::vector<Cell*> path;
    Cell* start = grid.StartNode();
    Cell* end = grid.EndNode();
    if (!start || !end) return path;
    // Sized once for every cell, so the search never rehashes on the way.
    std::size_t cells = 0;
    for (const models::Row* row : grid) cells += row->Cells().size();
    visited.reserve(cells);
    parent.reserve(cells);
    GetPath(*start, grid, visited, parent);
    path.push_back(end);
    for (auto it = parent.find(end); it != parent.end(); it = parent.find(it->second)) path.push_back(it->second);
    std::reverse(path.begin(), path.end());
    return path;
}

// Every cell reachable from the start is visited once and keeps the parent it was first reached from,
// so the first solution in column order wins and no pair of neighbouring cells is tested twice.
void TarvexUtils::GetPath(Cell& cell, models::GameGrid& grid, std::unordered_map<Cell*, bool>& visited,
                          std::unordered_map<Cell*, Cell*>& parent) {
    visited[&cell] = true;
    const std::size_t next = static_cast<std::size_t>(cell.Row() + 1);
    if (next >= grid.Rows().size()) return;
    for (Cell* c : *grid[next])
        if (!visited.count(c) && cell.CanGoTo(*c)) {
            parent[c] = &cell;
            GetPath(*c, grid, visited, parent);
        }
}

// ---- hints ----

// Only the puzzle in play takes a hint: during a puzzle change the current grid is the one being left.
void GameModeManager::UseHint() {
    VariableManager* variables = S::VariableManager();
    if (GameState() != GameStates::PLAYING) return;
    if (variables->NoOfHints() >= 1) {
        if (models::GameGrid* grid = CurrentGrid()) {
            const std::vector<Cell*> solution = TarvexUtils::GetPath(*grid);
            const auto hint = std::find_if(solution.begin(), solution.end(),
                                           [](const Cell* c) { return !c->IsNode() && !c->IsHint(); });
            if (hint != solution.end()) {
                (*hint)->IsHint(true);
                variables->PlayerData().NoOfHints(variables->NoOfHints() - 1);
                ShowHintOnSync(**hint);
                const Cell& cell = **hint;
                platform::Announce("Hint: " + puzzle::CellName(cell.Code(), ShapeTheme()) + " in row " +
                                   std::to_string(cell.Row()));
            }
        }
        if (_levelUIManager) _levelUIManager->UpdateHintCount();
        return;
    }
    if (variables->GameMode() == GameModes::Casual) AddHint();
}

std::int64_t GameModeManager::GetCurrentTimestamp() { return platform::Clock::UtcNow(); }

// The stored history, or a fresh one of free slots when the record has none.
std::vector<std::int64_t> GameModeManager::AdvertHistory() const {
    const auto& stored = S::VariableManager()->PlayerData().AdsWatchedTimestamps();
    if (stored && !stored->empty()) return *stored;
    return std::vector<std::int64_t>(VariableManager::AD_HISTORY_SLOTS, 0);
}

void GameModeManager::AddHint() {
    if (!_levelUIManager) return;
    const std::vector<std::int64_t> history = AdvertHistory();
    ConfirmationPopup* popup = _levelUIManager->SpawnPopup<ConfirmationPopup>();
    if (!popup) return;

    if (GetCurrentTimestamp() - history.front() < AD_HINT_WINDOW) {
        popup->Message("You've already watched " + std::to_string(history.size()) +
                       " ads within an hour!\nTry again later!");
        popup->YesButton("Ok", nullptr);
        popup->Show();
        return;
    }

    popup->Message("Watch an ad to earn\n<color=#FFFF00><b>+1 Hints</color></b>?");
    StartTask(HintOffer(*popup));
}

// The oldest watch leaves the history and this one joins it, so the limit is a rolling hour counted
// from when each reward was earned.
void GameModeManager::GrantAdvertHint(std::int64_t watchedAt) {
    VariableManager* variables = S::VariableManager();
    if (_levelUIManager) _levelUIManager->ShowAddHintIndicator();
    variables->PlayerData().NoOfHints(variables->NoOfHints() + 1);
    std::vector<std::int64_t> history = AdvertHistory();
    history.erase(history.begin());
    history.push_back(watchedAt);
    variables->PlayerData().AdsWatchedTimestamps(std::move(history));
    if (_levelUIManager) _levelUIManager->UpdateHintCount();
}

// ---- the reveal ----

void GameModeManager::RevealSolution() {
    _isRevealing = true;
    TakeSolution();
    if (!_levelUIManager) return;
    _levelUIManager->RevealButtonAdWatched();
    _levelUIManager->RevealRevealButton([this] { StartRevealDrawing(); });
    _levelUIManager->ShowMenu(Menus::Level_Reveal, Menus::Unknown, true);
}

// A second press of the reveal button while the solution is being drawn would draw two cells a line.
void GameModeManager::StartRevealDrawing() {
    if (_levelUIManager) {
        ::LevelUIManager* screen = _levelUIManager;
        screen->SolutionButton([screen] { screen->ShowMenu(Menus::Level_Reveal, Menus::Unknown, true); });
    }
    if (RevealRunning()) return;
    DrawSolution();
}

// One reveal at a time: a second would clear the path under the first and draw into a grid that may
// be gone by the time its steps run.
void GameModeManager::RevealSolutionAnimation(std::function<void()> onAnimationComplete) {
    if (RevealRunning()) return;
    _isRevealing = true;
    _onAnimationComplete = std::move(onAnimationComplete);
    TakeSolution();
    StopListeningForLines();
    DrawSolution();
}

// The path goes back to the start node alone, and the solution waits to be drawn after it.
void GameModeManager::TakeSolution() {
    RemoveCells(1, static_cast<int>(_currentPath.size()));
    _solution.clear();
    if (models::GameGrid* grid = CurrentGrid()) _solution = TarvexUtils::GetPath(*grid);
    if (!_solution.empty()) _solution.erase(_solution.begin());
}

// Listening starts before the first step, so that a step that finds nothing to draw ends the
// reveal (and stops listening) at once.
void GameModeManager::DrawSolution() {
    if (_lineDrawer && !_lineDrawnSubscription)
        _lineDrawnSubscription = _lineDrawer->LineDrawn().Add([this] { OnLineDrawn(); });
    OnLineDrawn();
}

// A line that ends while a step still waits is not the step's own: the step draws the next one.
void GameModeManager::OnLineDrawn() {
    if (_revealStep.Running()) return;
    _revealStep = StartTask(RevealStep());
}

bool GameModeManager::RevealRunning() const { return _lineDrawnSubscription.has_value() || _revealStep.Running(); }

// One cell of the reveal: a pause and its note before every puzzle row, none before the end node.
// When nothing is left the line into the end node has arrived and the reveal ends.
platform::Task GameModeManager::RevealStep() {
    if (!_solution.empty()) {
        if (_solution.size() >= 2) {
            co_await TarvexUtils::Sleep(std::chrono::milliseconds(REVEAL_PAUSE_MS));
            PlaySound(CellSelectedSound(static_cast<int>(_currentPath.size())));
        }
        Cell* next = _solution.front();
        _solution.erase(_solution.begin());
        AddCell(*next, true);
        co_return;
    }
    PlaySound(Sounds::MedalGet);
    StopListeningForLines();
    std::function<void()> onComplete = std::move(_onAnimationComplete);
    _onAnimationComplete = nullptr;
    if (onComplete) onComplete();
}

void GameModeManager::StopListeningForLines() {
    if (_lineDrawnSubscription && _lineDrawer) _lineDrawer->LineDrawn().Remove(*_lineDrawnSubscription);
    _lineDrawnSubscription.reset();
}
