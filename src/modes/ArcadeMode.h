#pragma once
// The timed mode: a countdown from 30 seconds, a point and some time for every cleared puzzle, two
// seconds lost for every cell cut off the path, grids that grow every two clears from 3x3 to 8x8, and
// one second chance for a good game. The next puzzle is laid out one screen above the current one and
// the camera glides up to it, so there is no popup between puzzles.
//
// What lives where:
// - the game's progress (score, the next size, how much a clear is worth) lives here for one load of
//   the Level scene: a restart builds a new mode, so a new game starts from the initial values;
// - the puzzle change in flight is the camera's move plus the one LineDrawn subscription that joins the
//   old end node to the new start node; the state is NOT_PLAYING for as long as it lasts;
// - the time-up sequence is one task, started once, in the frame the countdown reaches zero.
#include <optional>
#include <string>

#include "core/GameModeManager.h"
#include "core/ILineDrawer.h"
#include "platform/Math.h"
#include "platform/Tasks.h"

class ArcadeContinuePopup;
namespace models {
class MovementController;
}

class ArcadeMode : public GameModeManager {
public:
    static constexpr float START_TIME = 30;
    static constexpr float START_TIME_ADDED = 5;
    // Below these the countdown warns: red text, then a flashing glow.
    static constexpr float RED_TIME = 10;
    static constexpr float FLASH_TIME = 5;
    static constexpr int PENALTY_PER_CELL = 2;
    static constexpr int CONTINUE_SCORE = 5;
    static constexpr int CONTINUE_EXTRA_SECONDS = 20;
    static constexpr float CAMERA_MOVE_TIME = 1;
    static constexpr int CONTINUE_OFFER_DELAY_MS = 500;
    static constexpr int GAME_OVER_DELAY_MS = 1000;
    // The warning red of the countdown: the red the game's own warnings are written in.
    inline static constexpr platform::Color TEXT_RED{235 / 255.f, 59 / 255.f, 90 / 255.f, 1};

    const char* KindName() const override { return "ArcadeMode"; }
    void Update() override;
    void OnDestroy() override;

    ArcadeMode& Init() override;

    void Quit() override;
    std::string QuitPopupMessage() override;
    std::string RestartPopupMessage() override;
    bool ShowQuitPopup() override { return !_ended; }
    bool ShowRestartPopup() override { return !_ended; }
    // The score, then the time left.
    PauseFigures PauseMenuFigures() const override;

    void ChangeTime(float deltaTime);
    void ChangeTimeColor();
    // What the countdown says aloud as it goes from one time to the other: "10 seconds left" as it
    // turns red, then each of the flashing seconds; "" when it crosses no warning.
    static std::string TimeWarning(float before, float after);
    int Score() const { return _score; }
    float TimeRemaining() const { return _timeRemaining; }
    void SetHighscore();
    // Starts the time-up sequence; a second call while it runs is refused.
    void TimeUp();
    void GameOver();
    int ContinueBonusTime() const;
    void Continue();
    void OnLineToPreviousEndNodeDrawn();

    // Read-only views of the game's progress, for the driver and the tests.
    int NextRows() const { return _rows; }
    int NextCols() const { return _cols; }
    float TimeAdded() const { return _timeAdded; }
    bool Ended() const { return _ended; }
    bool CanContinue() const { return _canContinue; }
    // A puzzle of the size due could not be loaded: the game stopped, and the notice is up.
    bool LoadFailed() const { return _loadFailed; }
    models::MovementController* CameraMovementController() const { return _cameraMovementController; }

protected:
    models::Level LoadLevel() override;
    void LevelClear() override;
    void Penalty(int from, int to, Cell& clickedCell) override;
    void Stuck(Cell&, bool) override {}
    bool ShowPointers() override { return true; }
    platform::Vec3 NextGridLocation() override;

private:
    void StepSize();
    void OnCameraArrived();
    void OfferSecondChance();
    platform::Task SecondChance(ArcadeContinuePopup& popup);
    void StopListeningForPreviousEndNode();
    void SpawnTimeAddText(int seconds);
    platform::Task TimeUpSequence();

    models::MovementController* _cameraMovementController = nullptr;
    float _timeRemaining = 0;
    float _timeAdded = START_TIME_ADDED;
    int _score = 0;
    int _rows = 3;
    int _cols = 3;
    int _endRows = 8;
    int _endCols = 8;
    int _roundSolves = 0;
    int _roundsPerLevel = 2;
    bool _ended = false;
    bool _canContinue = true;
    bool _loadFailed = false;

    std::optional<interfaces::Notification::Id> _previousEndNodeSubscription;
    platform::TaskHandle _timeUp;
};
