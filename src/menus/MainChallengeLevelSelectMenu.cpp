#include "menus/MainChallengeLevelSelectMenu.h"

#include <algorithm>
#include <string>

#include "menus/LevelButton.h"
#include "menus/LevelDetails.h"
#include "services/S.h"
#include "services/VariableManager.h"

using platform::GameObject;

namespace {
template <class T>
T* PartNamed(GameObject& root, const char* name) {
    GameObject* o = root.FindDescendant(name);
    return o ? o->GetComponent<T>() : nullptr;
}

void SetText(platform::Text* text, const std::string& content) {
    if (text) text->Content(content);
}
}  // namespace

void MainChallengeLevelSelectMenu::Awake() { Bind(); }

void MainChallengeLevelSelectMenu::Bind() {
    if (_bound) return;
    GameObject& root = gameObject();
    _packTitle = PartNamed<platform::Text>(root, "packTitle");
    _levelsCompletion = PartNamed<platform::Text>(root, "levelsCompletion");
    _fastSolveMedals = PartNamed<platform::Text>(root, "fastSolveMedals");
    _flawlessMedals = PartNamed<platform::Text>(root, "flawlessMedals");
    _gridLayout = PartNamed<platform::GridLayoutGroup>(root, "gridLayout");
    _scrollRect = PartNamed<platform::ScrollView>(root, "scrollRect");
    _levelButtons.clear();
    if (_gridLayout) _gridLayout->gameObject().GetComponentsInChildren<LevelButton>(_levelButtons, true);
    _bound = _gridLayout != nullptr;
    // Until a pack is dressed no button shows, so a first showing never flashes another pack's grid.
    for (LevelButton* button : _levelButtons) button->Hide();
}

void MainChallengeLevelSelectMenu::OnEnable() {
    Bind();
    UpdateGrid();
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
    VariableManager* variables = S::VariableManager();
    const LevelPackDetails* pack = variables ? variables->CurrentLevelPack().get() : nullptr;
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
    for (int i = 0; i < shown; ++i) {
        models::LevelDetails details(i);
        for (const models::LevelCompletionStatus& record : data.CompletedLevels()) {
            if (record.PackId != pack->Key || record.Level != i) continue;
            // The same strict comparison as the medal counts, so the grid and the counts agree.
            details.Played()
                .HasFastSolveMedal(record.BestTime < pack->fastSolveTime)
                .HasFlawlessMedal(record.LeastMistakes <= 0);
            break;
        }
        LevelButton& button = *_levelButtons[static_cast<std::size_t>(i)];
        button.Init(details).OnClick([this, i] {
            if (VariableManager* v = S::VariableManager()) v->CurrentLevel(i);
            if (_startGame) _startGame();
        });
        button.Show();
    }
}

float MainChallengeLevelSelectMenu::CellSizeFor(float scrollViewWidth) {
    return std::max(MIN_CELL_SIZE, (scrollViewWidth * CELL_WIDTH_SHARE - CELL_WIDTH_MARGIN) / CELLS_PER_WIDTH);
}

// The scroll view has its final width only once this frame's layout has run.
platform::Task MainChallengeLevelSelectMenu::ResizeGrid() {
    co_await platform::EndOfFrame();
    if (!_gridLayout || !_scrollRect) co_return;
    const float side = CellSizeFor(_scrollRect->transform().Size().x);
    _gridLayout->CellSize = {side, side};
}
