#pragma once
// Zen: the player's cleared Casual levels again, picked at random, untimed, without penalties, with a
// skip that reveals the solution and counts as a clear. Each next puzzle is laid out one screen above
// and the camera glides up to it. Nothing here is saved.
//
// What lives where: the count of puzzles solved is this object's, for one load of the Level scene; the
// puzzle being played is named by the run-time state's pack and level, which every load overwrites.
#include <optional>
#include <string>

#include "core/GameModeManager.h"
#include "core/ILineDrawer.h"

class LevelPackDetails;
namespace models {
class MovementController;
}

class ZenMode : public GameModeManager {
public:
    static constexpr const char* QUIT_MESSAGE = "<color=#EB3B5A><b>A game is ongoing.</b></color>\nQuit anyway?";
    static constexpr const char* RESTART_MESSAGE =
        "<color=#EB3B5A><b>A game is ongoing.</b></color>\nRestart anyway?";
    // Seconds the camera takes to glide to the next puzzle.
    static constexpr float CAMERA_MOVE_TIME = 1;

    const char* KindName() const override { return "ZenMode"; }

    ZenMode& Init() override;
    void Update() override { UpdateInput(); }
    void OnDestroy() override;

    // The skip: the solution is drawn and the puzzle counts as solved.
    void UseHint() override;
    void Quit() override;
    std::string QuitPopupMessage() override { return QUIT_MESSAGE; }
    std::string RestartPopupMessage() override { return RESTART_MESSAGE; }
    bool ShowQuitPopup() override { return false; }
    bool ShowRestartPopup() override { return false; }
    // No clock: the score stands in the time line.
    PauseFigures PauseMenuFigures() const override;

    int Score() const { return _score; }
    // Takes the next grid's start node onto the path once the line into the end node has arrived.
    void OnLineToPreviousEndNodeDrawn();
    bool LoadFailed() const { return _loadFailed; }

    // "Title\nLevel N" in the pack's colour.
    static std::string Caption(const LevelPackDetails& pack, int level);

protected:
    models::Level LoadLevel() override;
    void LevelClear() override;
    void Penalty(int, int, Cell&) override {}
    void Stuck(Cell&, bool) override {}
    bool ShowPointers() override { return true; }
    platform::Vec3 NextGridLocation() override;

private:
    void ShowCaption();
    void MoveCamera();
    void OnCameraArrived();
    void StopListeningForEndNode();

    models::MovementController* _cameraMovementController = nullptr;
    int _score = 0;
    bool _loadFailed = false;
    std::optional<interfaces::Notification::Id> _endNodeSubscription;
};
