#pragma once
// The base of the playable modes: the grids on screen, the player's path through the current
// grid, the line that draws it, taps and swipes, move pointers and pins, hints and the solution reveal.
// One object lives for one load of the Level scene; the modes add their clock, score and reactions
// through the abstract operations.
//
// What lives where:
// - the puzzle on screen: _grids and _levels (the first of each is current) and the cell pool that
//   outlives the grids it served;
// - the player's game: the path model (_path, which answers every press) and the cells on its
//   positions (_currentPath), mirrored segment for segment by _lineDrawer;
// - a press or a drag in progress: the swipe fields, reset on every pointer-down;
// - what waits for the half-second beat: _pointerTriggerStack, drained by the one beat task;
// - a reveal in progress: _solution, _isRevealing and the LineDrawn subscription;
// - the game state: the mode's own phase in _gameState, and what holds play back apart from it: the
//   pause menu (_paused) and the background (_inBackground), both set by the level-scene controller;
//   popups and full-screen adverts are asked of the screen and the advert manager when needed;
// - what waits for an advert: tasks of this object (the hint and reveal offers, a mode's second
//   chance, a scene change after an interstitial), so that nothing outlives the mode that asked.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/vocabulary/GameEnums.h"
#include "core/ILineDrawer.h"
#include "core/puzzle/Level.h"
#include "core/puzzle/PathModel.h"
#include "platform/Behaviour.h"
#include "platform/Camera.h"
#include "platform/Math.h"
#include "platform/Tasks.h"
#include "core/vocabulary/AudioTypes.h"
#include "services/RewardedAdOffer.h"

class Cell;
class ConfirmationPopup;
class Line;
class LevelUIManager;
class LevelService;
namespace models {
class GameGrid;
class LineDrawer;
class Row;
class MovementController;
}  // namespace models

class GameModeManager : public platform::Behaviour {
public:
    // A held pointer starts picking up cells only after this long, so that a tap stays a tap.
    static constexpr float SWIPE_DELAY = 0.1f;
    // Moving back down over the path, the finger must be in this lower share of a cell, so that
    // brushing the top edge of the row below while sliding sideways does not cut the path.
    static constexpr float SWIPE_BACK_SHARE = 0.6f;
    // Pointers and hint marks appear in step on this beat.
    static constexpr double POINTER_BEAT = 0.5;
    // The pause before each cell of a reveal, so the player can follow the solution.
    static constexpr int REVEAL_PAUSE_MS = 500;
    // The rolling window of the advert-for-a-hint limit.
    static constexpr std::int64_t AD_HINT_WINDOW = 3600;
    // Canvas units kept free between the grid and the overlays.
    static constexpr float GRID_MARGIN = 50;
    static constexpr float MAX_CELL_SIZE = 1.2f;
    static constexpr float ROW_WIDTH_SHARE = 0.8f;
    static constexpr float MIN_LINE_WIDTH = 0.3f;
    static constexpr float LINE_WIDTH_SHARE = 0.8f;
    static constexpr float SHAPE_FIELD_INSET = 0.05f;
    // Rows stand at most this many cell sizes apart: a grid of few rows keeps its rows together, in the
    // middle of the room, instead of spreading them over a tall screen.
    static constexpr float MAX_ROW_PITCH = 1.45f;
    static constexpr const char* CELL_RESERVES = "CellReserves";

    GameModeManager();
    ~GameModeManager() override;
    const char* KindName() const override { return "GameModeManager"; }
    void OnDestroy() override;

    // Set before Init by the level-scene controller.
    GameModeManager& LevelUIManager(::LevelUIManager& levelUIManager);
    ::LevelUIManager* LevelUIManager() const { return _levelUIManager; }
    GameModeManager& LevelService(::LevelService& levelService);
    ::LevelService* LevelService() const { return _levelService; }

    // Line drawer, swipe line and camera, the first grid, and the start node on the path.
    virtual GameModeManager& Init();

    // PLAYING only while the mode's own phase is PLAYING and nothing holds play back: the pause menu,
    // the application in the background, a popup or a full-screen advert in front of the game. A
    // puzzle change or a reveal that ends while play is held sets the phase and stays held, so lifting
    // the hold gives back exactly what the mode was doing.
    GameStates GameState() const;
    // Sets the mode's own phase (playing, or stopped for a clear, a puzzle change, a reveal, time-up).
    GameModeManager& GameState(GameStates gameState) { _gameState = gameState; return *this; }
    // The pause menu's hold, set by the level-scene controller.
    // Paused, the level's animations hold still too (the node's spin, the pointers' breath), so that the screen does not
    // change behind the pause menu.
    GameModeManager& Paused(bool paused);
    bool Paused() const { return _paused; }
    // The application's time in the background holds play too, whatever is on screen.
    GameModeManager& InBackground(bool inBackground) { _inBackground = inBackground; return *this; }
    bool InBackground() const { return _inBackground; }
    // A popup or a full-screen advert is in front of the game.
    bool IsCovered() const;
    // nullptr before the first grid.
    models::GameGrid* CurrentGrid() const;
    // An empty level before the first grid.
    const models::Level& CurrentLevel() const;

    // A press on a cell, from its press area or from the swipe step.
    void OnCellPress(Cell& cell);
    void AddCell(Cell& cell, bool animate);
    // Cuts path positions [from, to); returns the number of cells removed, negated.
    int RemoveCells(int from, int to);
    // The cells of row that may follow cell, in column order.
    std::vector<Cell*> CountPossibleMoves(const Cell& cell, const models::Row& row) const;
    // The cell a swipe at this world point would press, or nullptr.
    Cell* GetCellAt(platform::Vec2 position);

    virtual void Quit();
    virtual std::string QuitPopupMessage() = 0;
    virtual void Restart();
    virtual std::string RestartPopupMessage() = 0;
    virtual bool ShowRestartPopup() = 0;
    virtual void UseHint();
    virtual bool ShowQuitPopup() = 0;

    // What the pause menu shows for this mode, as text: the score line, and the time line or what the
    // mode shows in its place. A line left empty is not set.
    struct PauseFigures {
        std::optional<std::string> score;
        std::optional<std::string> time;
    };
    virtual PauseFigures PauseMenuFigures() const { return {}; }

    // Offers one hint for a rewarded advert, at most as many an hour as the advert history holds.
    void AddHint();
    // From the game-over screen: clears the path and shows the reveal overlay, whose button draws it.
    void RevealSolution();
    // Offers the reveal for a rewarded advert (free with adverts off) with this message; reveals once
    // the reward is earned.
    void OfferReveal(const std::string& message);

    void ToggleMarking() { _isMarking = !_isMarking; }
    bool IsMarking() const { return _isMarking; }
    void ClearMarking();

    // The shape theme in use, whose pictures the announcements name.
    static const std::string& ShapeTheme();
    // Whole seconds since 1970-01-01 00:00:00 UTC.
    static std::int64_t GetCurrentTimestamp();
    // What the driver's state line, the modes and the tests read.
    const std::vector<Cell*>& CurrentPath() const { return _currentPath; }
    const puzzle::PathModel& Path() const { return _path; }
    const std::vector<models::GameGrid*>& Grids() const { return _grids; }
    const std::vector<models::Level>& Levels() const { return _levels; }
    models::LineDrawer* PathLineDrawer() const { return _lineDrawerObject; }
    Line* SwipeLine() const { return _swipeLine; }
    platform::Camera* MainCamera() const { return _camera; }
    bool IsRevealing() const { return _isRevealing; }
    // The solution is being drawn now (IsRevealing stays set after an Arcade reveal has ended).
    bool RevealRunning() const;
    bool IsSwiping() const { return _isSwiping; }
    std::size_t PooledCells() const { return _cellPool.size(); }
    const std::vector<platform::GameObject*>& ShapeFields() const { return _shapeFields; }
    std::size_t PendingPointerTriggers() const { return _pointerTriggerStack.size(); }

protected:
    // The mode's share.
    virtual models::Level LoadLevel() = 0;
    virtual void LevelClear() = 0;
    virtual void Penalty(int from, int to, Cell& clickedCell) = 0;
    virtual void Stuck(Cell& cell, bool isBackTrack) = 0;
    virtual bool ShowPointers() = 0;
    virtual bool AllowBacktrack() { return true; }
    virtual platform::Vec3 NextGridLocation();
    // Every sound the base makes goes through here.
    virtual void PlaySound(Sounds sound);

    // The base work of every frame: picking up cells under a held pointer. Modes call it first in
    // their Update.
    void UpdateInput();

    // Grid building.
    void CreateGrid();
    Cell& SpawnCell();
    void DestroyGrid(models::GameGrid& grid);
    void ClearShapefield();

    // Move pointers for grid index of _grids (always the current grid, 0).
    void UpdatePointers(int index);
    void HidePointers();

    // Clears the path and draws the solution, then runs onAnimationComplete.
    void RevealSolutionAnimation(std::function<void()> onAnimationComplete);

    // The path of a new grid: its start node alone (none without one).
    void StartPath(Cell* start);
    // The second grid becomes the current one: the path starts again at its start node, joined by a
    // line already drawn to the end node of the grid before, and that grid goes back to the pool.
    void MoveToNextGrid();
    // Glides the camera one screen up over duration seconds and then calls arrived; with no camera or
    // no controller to move it, calls arrived at once.
    void GlideCameraUp(models::MovementController* controller, float duration, std::function<void()> arrived);

    // Loads a scene, after an interstitial when one is due.
    void LoadSceneAfterAd(Scenes scene);
    // Whether the advert manager is due to show an interstitial now.
    bool InterstitialDue() const;
    // Runs then after an interstitial when one is due, else at once; with the mode gone, never.
    void AfterInterstitial(std::function<void()> then);
    // A rewarded-advert offer in popup on the level screen, for a task of the mode to await.
    RewardedAdOffer RewardedOffer(ConfirmationPopup& popup) const;

    ::LevelUIManager* _levelUIManager = nullptr;
    ::LevelService* _levelService = nullptr;
    std::vector<models::GameGrid*> _grids;
    std::vector<models::Level> _levels;
    std::vector<Cell*> _currentPath;
    interfaces::ILineDrawer* _lineDrawer = nullptr;
    Line* _swipeLine = nullptr;
    GameStates _gameState = GameStates::NOT_PLAYING;
    bool _paused = false;
    bool _inBackground = false;
    platform::Camera* _camera = nullptr;
    bool _isMarking = false;

    std::vector<Cell*> _cellPool;  // a stack: the last cell pushed is the first reused
    platform::GameObject* _cellReserves = nullptr;
    std::vector<platform::GameObject*> _shapeFields;

    std::vector<Cell*> _solution;  // a queue: the front is drawn next
    bool _isRevealing = false;
    std::function<void()> _onAnimationComplete;

    platform::TaskHandle _pointerSync;
    std::vector<std::function<void()>> _pointerTriggerStack;

    bool _isSwiping = false;
    float _timeSinceSwipeStart = 0;

private:
    // Path building.
    puzzle::Press PressOn(const Cell& cell);
    bool IsInCurrentGrid(const Cell& cell) const;
    bool IsOnPath(const Cell& cell) const;
    void OnCellArrived(Cell& cell);

    // Pointers.
    void ShowPointerOnSync(Cell& cell);
    void ShowHintOnSync(Cell& cell);
    void StartPointerSync();
    platform::Task PointerSync();

    // Hints and reveal.
    void StartRevealDrawing();
    void TakeSolution();
    void DrawSolution();
    void OnLineDrawn();
    platform::Task RevealStep();
    void StopListeningForLines();
    platform::Task HintOffer(ConfirmationPopup& popup);
    platform::Task RevealOffer(ConfirmationPopup& popup);
    platform::Task WaitForInterstitial(std::function<void()> then);
    void GrantAdvertHint(std::int64_t watchedAt);
    std::vector<std::int64_t> AdvertHistory() const;

    // Grid building.
    float AvailableGridHeight(float viewHeight) const;
    // The level screen's column in world units of the view (its left edge and width): the whole view
    // on a phone, the middle of a landscape window.
    platform::Vec2 PlayColumn(float viewWidth, float viewHeight) const;
    void PlaceCamera();
    models::Row& BuildRow(models::GameGrid& grid, float rowHeight, float rowWidth, float spacing);
    // A node when code is nullptr; coloured in the theme given.
    void BuildCell(models::Row& row, int gridRow, int col, const std::string* code, float cellSize,
                   const std::string& theme);

    puzzle::PathModel _path;
    models::LineDrawer* _lineDrawerObject = nullptr;
    std::optional<interfaces::Notification::Id> _lineDrawnSubscription;
    platform::TaskHandle _revealStep;
};
