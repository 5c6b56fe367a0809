#include "core/KeyboardPlay.h"

#include <algorithm>

#include "core/Cell.h"
#include "core/GameGrid.h"
#include "core/GameModeManager.h"
#include "core/Row.h"
#include "core/puzzle/CellSpeech.h"
#include "levelscreen/LevelBottomOverlay.h"
#include "levelscreen/LevelTopOverlay.h"
#include "levelscreen/LevelUIManager.h"
#include "platform/Announcer.h"
#include "platform/Input.h"
#include "platform/KeyFocus.h"
#include "platform/Rendering.h"
#include "platform/Resources.h"
#include "platform/UI.h"

namespace {

// The ring sits over the cells, their glows and the path's line.
constexpr int RING_ORDER = 50;

}  // namespace

KeyboardPlay::KeyboardPlay(GameModeManager& mode, ::LevelUIManager& levelUIManager)
    : _mode(mode), _levelUIManager(levelUIManager) {}

void KeyboardPlay::Awake() {
    _cellRing = &platform::GameObject::Create("cellRing", &gameObject());
    _ringRenderer = &_cellRing->AddComponent<platform::SpriteRenderer>();
    _ringRenderer->Sprite(platform::Resources::LoadPicture(RING_PICTURE));
    _ringRenderer->Tint({1, 1, 1, 1}).SortingLayerName(ToString(SortingLayers::SelectedCells));
    _ringRenderer->SortingOrder(RING_ORDER);
    _cellRing->SetActive(false);
}

void KeyboardPlay::OnDestroy() {
    _cellRing = nullptr;
    _ringRenderer = nullptr;
    if (_claimed) platform::KeyFocus::Suspend(false);
}

// The keys belong to the grid only from a frame that began with the grid in front: a key that the
// pause menu's focus has just used to click Resume must not press a cell too. What this frame leaves
// in front decides who takes the next frame's keys.
void KeyboardPlay::Update() {
    if (platform::Input::PointerWentDown()) _keysUsed = false;
    if (_claimed) ReadKeys();
    Follow();
    const bool claimed = ScreenTakesKeys();
    // Back from the pause menu or a popup, the player hears where the ring is.
    if (claimed && !_claimed && _keysUsed) AnnounceFocus();
    _claimed = claimed;
    platform::KeyFocus::Suspend(_claimed);
}

// The gamepad's D-pad arrives as the arrows; A presses like Enter, B cuts back like Down, Start pauses.
void KeyboardPlay::ReadKeys() {
    using platform::NavKey;
    static constexpr struct {
        NavKey nav;
        Key key;
    } BINDINGS[] = {
        {NavKey::Left, Key::Left},     {NavKey::Right, Key::Right}, {NavKey::Enter, Key::Press},
        {NavKey::Space, Key::Press},   {NavKey::PadA, Key::Press},  {NavKey::Down, Key::CutBack},
        {NavKey::PadB, Key::CutBack},  {NavKey::H, Key::Hint},      {NavKey::M, Key::Mark},
        {NavKey::P, Key::Pause},       {NavKey::PadStart, Key::Pause},
    };
    if (!platform::Input::AnyNavKeyPressed()) return;
    for (const auto& binding : BINDINGS)
        if (platform::Input::NavKeyPressed(binding.nav)) OnKey(binding.key);
}

int KeyboardPlay::FocusRow() const {
    const models::GameGrid* grid = _mode.CurrentGrid();
    const puzzle::PathModel& path = _mode.Path();
    if (!grid || path.Empty()) return 0;
    const int row = path.Length();
    return row <= _mode.CurrentLevel().Rows() && row < static_cast<int>(grid->Rows().size()) ? row : 0;
}

Cell* KeyboardPlay::FocusedCell() const {
    const int row = FocusRow();
    if (row <= 0) return nullptr;
    const auto& cells = (*_mode.CurrentGrid())[static_cast<std::size_t>(row)]->Cells();
    if (cells.empty()) return nullptr;
    return cells[static_cast<std::size_t>(std::clamp(_col, 0, static_cast<int>(cells.size()) - 1))];
}

// Presses and cut-backs reach the grid only while nothing stands in front of it; the pause menu and
// popups take the keys for their own buttons.
bool KeyboardPlay::ScreenTakesKeys() const {
    return _levelUIManager.CurrentMenu() == Menus::Level_Level && !_levelUIManager.IsPopupShowing() && !_mode.Paused();
}

bool KeyboardPlay::RingShown() const { return _cellRing && _cellRing->ActiveSelf(); }

void KeyboardPlay::OnKey(Key key) {
    if (!ScreenTakesKeys()) return;
    // The first of the ring's keys after a pointer press (or in the level) only brings the ring up
    // where it is, as the menus' focus does, so the player sees and hears where they start.
    const bool reveal = !_keysUsed;
    _keysUsed = true;
    LevelBottomOverlay* bottom = _levelUIManager.BottomOverlay();
    LevelTopOverlay* top = _levelUIManager.TopOverlay();
    switch (key) {
        case Key::Left: MoveFocus(reveal ? 0 : -1); break;
        case Key::Right: MoveFocus(reveal ? 0 : 1); break;
        case Key::Press:
            if (reveal) MoveFocus(0);
            else PressFocused();
            break;
        case Key::CutBack: CutBackOneRow(); break;
        case Key::Hint: Click(bottom ? bottom->HintsButtonUi() : nullptr); break;
        case Key::Mark: Click(bottom ? bottom->ToggleMarkingButtonUi() : nullptr); break;
        case Key::Pause: Click(top ? top->PauseButtonUi() : nullptr); break;
    }
}

// At the ends of the row the ring stays and says so by naming the cell again.
void KeyboardPlay::MoveFocus(int by) {
    const Cell* focused = FocusedCell();
    if (!focused) return;
    const int row = FocusRow();
    const int last = static_cast<int>((*_mode.CurrentGrid())[static_cast<std::size_t>(row)]->Cells().size()) - 1;
    _col = std::clamp(focused->Col() + by, 0, last);
    AnnounceFocus();
}

void KeyboardPlay::PressFocused() {
    Cell* cell = FocusedCell();
    if (!cell) return;
    puzzle::Press press;
    press.row = cell->Row();
    press.col = cell->Col();
    press.marking = _mode.IsMarking();
    press.playing = _mode.GameState() == GameStates::PLAYING;
    const puzzle::PressOutcome outcome = _mode.Path().Evaluate(_mode.CurrentLevel(), press);
    // A forbidden tap changes nothing on screen; the reader still answers the key.
    if (outcome.ignored == puzzle::Ignored::Forbidden) platform::Announce("Not allowed");
    _mode.OnCellPress(*cell);
}

// A tap on the path's cell one row below its end: the same cut, with the same penalty.
void KeyboardPlay::CutBackOneRow() {
    const std::vector<Cell*>& path = _mode.CurrentPath();
    if (path.size() < 2) return;
    _mode.OnCellPress(*path[path.size() - 2]);
}

void KeyboardPlay::Click(platform::Button* button) {
    if (!button || !button->gameObject().ActiveInHierarchy() || !button->Interactable()) return;
    button->Click();
}

void KeyboardPlay::AnnounceFocus() {
    const Cell* cell = FocusedCell();
    if (!cell) return;
    platform::Announce(puzzle::FocusText(_mode.CurrentLevel(), _mode.Path(), cell->Row(), cell->Col(),
                                         GameModeManager::ShapeTheme()));
}

void KeyboardPlay::Follow() {
    const int row = FocusRow();
    const void* grid = _mode.CurrentGrid();
    if (row != _lastRow || grid != _lastGrid) {
        _lastRow = row;
        _lastGrid = grid;
        if (_keysUsed && ScreenTakesKeys()) AnnounceFocus();
    }
    const Cell* cell = FocusedCell();
    const bool shown = _keysUsed && cell && ScreenTakesKeys();
    if (!_cellRing) return;
    if (_cellRing->ActiveSelf() != shown) _cellRing->SetActive(shown);
    if (!shown) return;
    _cellRing->transform().Position(cell->transform().Position());
    _ringRenderer->Size({cell->Size() * RING_SCALE, cell->Size() * RING_SCALE});
}
