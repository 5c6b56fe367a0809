/*
 * Dresses the level buttons for the current pack and then sizes their grid to the scroll view.
 * Showing the screen fills texts and buttons at once, while a task waits for the end of the frame
 * to fit the cells, since the fit reads the view's laid-out size. UpdateGrid must run before the
 * fit because it leaves the number of shown buttons for it. Update repeats the fit whenever the
 * view's size differs from the one last fitted.
 */
#include "menus/MainChallengeLevelSelectMenu.h"

#include <algorithm>
#include <string>

#include "menus/LevelButton.h"
#include "menus/LevelDetails.h"
#include "services/S.h"
#include "services/VariableManager.h"

using platform::GameObject;

namespace {
// A text the scene did not supply is skipped, so the callers need no null checks of their own.
void SetText(platform::Text* text, const std::string& content) {
    if (text) text->Content(content);
}
}  // namespace

MainChallengeLevelSelectMenu::MainChallengeLevelSelectMenu(const Parts& parts)
    : _packTitle(parts.packTitle),
      _levelsCompletion(parts.levelsCompletion),
      _fastSolveMedals(parts.fastSolveMedals),
      _flawlessMedals(parts.flawlessMedals),
      _gridLayout(parts.gridLayout),
      _scrollRect(parts.scrollRect),
      _levelButtons(parts.levelButtons) {}

void MainChallengeLevelSelectMenu::Awake() { SetUpOnce(); }

void MainChallengeLevelSelectMenu::SetUpOnce() {
    if (_setUp) return;
    _setUp = true;
    // The horizontal gap serves as the base gap in both directions; the fit later overwrites the
    // layout's row gap, so the base is kept apart.
    if (_gridLayout) _spacing = _gridLayout->CellSpacing.x;
    // Until a pack is dressed no button shows, so a first showing never flashes another pack's grid.
    for (LevelButton* button : _levelButtons) button->Hide();
}

void MainChallengeLevelSelectMenu::OnEnable() {
    // Does nothing if Awake already ran; whichever comes first, the gap is read and the buttons
    // are hidden before any are dressed.
    SetUpOnce();
    UpdateGrid();
    // A fit still waiting from an earlier showing is dropped, so one task at most is pending.
    _resize.Stop();
    _resize = StartTask(ResizeGrid());
}

// Each showing starts from a grid with every button hidden, so a shorter pack never shows the
// buttons of a longer one opened before it.
void MainChallengeLevelSelectMenu::OnDisable() {
    for (LevelButton* button : _levelButtons) button->Hide();
}

MainChallengeLevelSelectMenu& MainChallengeLevelSelectMenu::StartGame(Action action) {
    _startGame = std::move(action);
    return *this;
}

void MainChallengeLevelSelectMenu::UpdateGrid() {
    if (_scrollRect) _scrollRect->NormalizedPosition(1);
    const VariableManager* variables = S::VariableManager();
    const LevelPackDetails* pack = variables->CurrentLevelPack().get();
    // Without a current pack just the title is cleared: the counts and _shownButtons keep their
    // earlier values and no button is shown.
    if (!pack) {
        SetText(_packTitle, "");
        return;
    }
    SetText(_packTitle, pack->Title);

    const models::PlayerData& data = variables->PlayerData();
    const int completed = data.CountCompletedLevelsForLevelPack(pack->Key);
    const std::string count = "Completed: " + std::to_string(completed) + "/" + std::to_string(pack->NoOfLevels);
    SetText(_levelsCompletion, completed == pack->NoOfLevels ? "<color=#FFBA00>" + count + "</color>" : count);
    SetText(_fastSolveMedals, std::to_string(data.CountFastSolveMedalsForLevelPack(pack->Key)));
    SetText(_flawlessMedals, std::to_string(data.CountFlawlessMedalsForLevelPack(pack->Key)));

    // A pack longer than the buttons placed would be a layout fault; its extra levels get no button.
    const int shown = std::min<int>(pack->NoOfLevels, static_cast<int>(_levelButtons.size()));
    // Kept for FitGridToView, which runs later and has no other knowledge of the pack.
    _shownButtons = shown;
    for (int i = 0; i < shown; ++i) {
        models::LevelDetails details(i);
        for (const models::LevelCompletionStatus& record : data.CompletedLevels()) {
            // Levels count from 0 here, and the first record matching both pack and level decides
            // the medals. A level without a record keeps its fresh LevelDetails.
            if (record.PackId != pack->Key || record.Level != i) continue;
            // The same strict comparison as the medal counts, so the grid and the counts agree.
            details.Played()
                .HasFastSolveMedal(record.BestTime < pack->fastSolveTime)
                .HasFlawlessMedal(record.LeastMistakes <= 0);
            break;
        }
        LevelButton& button = *_levelButtons[static_cast<std::size_t>(i)];
        button.Init(details).OnClick([this, i] {
            // The level is set before the action runs, so whatever the action starts can already
            // read it.
            S::VariableManager()->CurrentLevel(i);
            if (_startGame) _startGame();
        });
        button.Show();
    }
}

float MainChallengeLevelSelectMenu::CellSizeFor(float scrollViewWidth) {
    // A view 1000 wide gives (800 - 100) / 5 = 140; one 800 wide gives 108, which is raised to
    // 125.
    return std::max(MIN_CELL_SIZE, (scrollViewWidth * CELL_WIDTH_SHARE - CELL_WIDTH_MARGIN) / CELLS_PER_WIDTH);
}

// Tries each column count and keeps the one with the largest square cell. For 20 buttons in 1000 x
// 1400 with a gap of 20, 4 columns and 5 rows win: 235 fits across and 264 down, so the side is
// 235. The 145 units left over widen the row gap to its cap of 40, and the last 65 are split to
// give a top of 32.5.
MainChallengeLevelSelectMenu::GridFit MainChallengeLevelSelectMenu::FitGrid(int buttons, platform::Vec2 room,
                                                                          float minSide, float spacing) {
    GridFit scrolling{static_cast<int>(CELLS_PER_WIDTH), minSide, spacing, 0};
    if (buttons <= 0) return scrolling;
    GridFit best{0, 0, spacing, 0};
    int bestRows = 1;
    for (int columns = MIN_COLUMNS; columns <= MAX_COLUMNS; ++columns) {
        // Rounds up so that a partly filled last row counts: 20 buttons in 3 columns need 7 rows.
        const int rows = (buttons + columns - 1) / columns;
        const float across = (room.x - static_cast<float>(columns - 1) * spacing) / static_cast<float>(columns);
        const float down = (room.y - static_cast<float>(rows - 1) * spacing) / static_cast<float>(rows);
        const float side = std::min({across, down, MAX_CELL_SIZE});
        // A wider grid must win by more than half a unit, so near ties keep the fewer columns.
        if (side > best.side + 0.5f) {
            best = {columns, side, spacing, 0};
            bestRows = rows;
        }
    }
    // Also catches a room too small for any column count to win, where best still holds 0 columns.
    if (best.side < minSide) return scrolling;
    const float gaps = static_cast<float>(bestRows - 1);
    const float spare = room.y - static_cast<float>(bestRows) * best.side - gaps * spacing;
    // A single row has no gaps to widen, and the check also avoids dividing by zero.
    if (gaps > 0) best.rowSpacing = spacing + std::clamp(spare / gaps, 0.f, spacing);
    best.top = std::max(0.f, (room.y - static_cast<float>(bestRows) * best.side - gaps * best.rowSpacing) / 2);
    return best;
}

void MainChallengeLevelSelectMenu::Update() {
    // A pending ResizeGrid will do the fit itself, at the end of the frame.
    if (!_scrollRect || _resize.Running()) return;
    if (!(_scrollRect->transform().Size() == _fittedTo)) FitGridToView();
}

// The scroll view has its final size only once this frame's layout has run.
platform::Task MainChallengeLevelSelectMenu::ResizeGrid() {
    co_await platform::EndOfFrame();
    FitGridToView();
}

void MainChallengeLevelSelectMenu::FitGridToView() {
    if (!_gridLayout || !_scrollRect) return;
    const platform::Vec2 view = _scrollRect->transform().Size();
    // Recording the size is what stops Update from fitting again on every frame.
    _fittedTo = view;
    // The padding of the column around the grid takes up height too, so it comes off the room
    // before the rows are fitted.
    float padding = 0;
    if (GameObject* content = _gridLayout->gameObject().Parent())
        if (const auto* column = content->GetComponent<platform::VerticalLayoutGroup>())
            padding = column->Pad.top + column->Pad.bottom;
    const platform::Vec2 room{view.x - 2 * GRID_SIDE_ROOM, view.y - padding};
    const GridFit fit = FitGrid(_shownButtons, room, CellSizeFor(view.x), _spacing);
    _gridLayout->Columns = fit.columns;
    _gridLayout->CellSize = {fit.side, fit.side};
    _gridLayout->CellSpacing = {_spacing, fit.rowSpacing};
    _gridLayout->Pad.top = fit.top;
}
