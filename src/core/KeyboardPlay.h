#pragma once
// A level played by keys or a gamepad: a focus ring on the row above the path's end, moved along that
// row, and keys that do what the player's taps on the grid and the level screen's buttons do. A press
// of the focused cell goes through the mode's OnCellPress, so its answer, sounds and penalties are a
// tap's; the hint, marking and pause keys click the level screen's own buttons.
//
// What lives where: the row is always the one above the path's end (read from the mode each frame);
// the column is the player's (_col), kept across steps where the new row has it; the ring is shown
// from the first key on (until a pointer press) and only while the level screen has nothing in front
// of it, and for just as long the menus' key focus is suspended, so that one key does one thing.
#include "platform/Behaviour.h"

class Cell;
class GameModeManager;
class LevelUIManager;
namespace platform {
class Button;
class GameObject;
class SpriteRenderer;
}  // namespace platform

class KeyboardPlay : public platform::Behaviour {
public:
    enum class Key { Left, Right, Press, CutBack, Hint, Mark, Pause };

    // How far round the cell the ring reaches: clear of the hint frame, so both show.
    static constexpr float RING_SCALE = 1.25f;
    static constexpr const char* RING_PICTURE = "UI/focus_ring";

    KeyboardPlay(GameModeManager& mode, ::LevelUIManager& levelUIManager);
    const char* KindName() const override { return "KeyboardPlay"; }
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // What one key does, as the frame's keys are read.
    void OnKey(Key key);

    // The row above the path's end, 0 when there is no path to extend (no grid, or a cleared one).
    int FocusRow() const;
    int FocusCol() const { return _col; }
    // The focused cell of the current grid, or nullptr.
    Cell* FocusedCell() const;
    // A key has been used in this level.
    bool KeysUsed() const { return _keysUsed; }
    bool RingShown() const;

private:
    void ReadKeys();
    // Keeps the ring on the focused cell and says where it went after a step or a new puzzle.
    void Follow();
    void MoveFocus(int by);
    void PressFocused();
    void CutBackOneRow();
    void Click(platform::Button* button);
    void AnnounceFocus();
    bool ScreenTakesKeys() const;

    GameModeManager& _mode;
    ::LevelUIManager& _levelUIManager;
    platform::GameObject* _cellRing = nullptr;
    platform::SpriteRenderer* _ringRenderer = nullptr;
    int _col = 0;
    // Where the ring was last frame, to tell a step or a new puzzle from a still focus.
    int _lastRow = -1;
    const void* _lastGrid = nullptr;
    bool _keysUsed = false;
    // This frame's keys are the grid's (the menus' focus was suspended for it).
    bool _claimed = false;
};
