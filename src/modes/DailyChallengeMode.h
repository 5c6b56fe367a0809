#pragma once
// The daily challenge: the five puzzles of a UTC day one after the other, each laid out one screen
// above the last with the camera gliding up to it. A clock counts up from the first press; a cut-back
// and a hint each add a fixed time. The player's own challenge keeps its progress in the player record
// after every puzzle and whenever play stops (pause, back key, background, quit), so a day left half
// done resumes at its next puzzle; finished, the day goes into the record of days played, and a result
// card shows the time, the counts, the day's rank and the streak. A practice of a past day plays alike
// and records nothing.
//
// What lives where: the attempt's figures are this object's (DailyAttempt) and are mirrored into the
// player record's day in progress; the day played and whether it is practice are fixed by Init, from
// the run-time state and the clock of that moment; the puzzle change in flight is the camera's move
// and the one LineDrawn subscription, as in the other modes that glide.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/GameModeManager.h"
#include "core/ILineDrawer.h"
#include "core/puzzle/Generator.h"
#include "modes/DailyAttempt.h"
#include "platform/Tasks.h"

namespace models {
class MovementController;
}

class DailyChallengeMode : public GameModeManager {
public:
    static constexpr float CAMERA_MOVE_TIME = 1;
    // The result card waits this long after the last segment reaches the end node.
    static constexpr double RESULT_PAUSE = 0.6;
    static constexpr const char* RESULT_TITLE = "Daily Complete!";
    static constexpr const char* PRACTICE_RESULT_TITLE = "Practice Complete";
    static constexpr const char* QUIT_MESSAGE = "Leave today's challenge?\n(Your time and progress are kept)";
    static constexpr const char* PRACTICE_QUIT_MESSAGE = "Leave this practice?\n(Practice is not recorded)";

    const char* KindName() const override { return "DailyChallengeMode"; }

    DailyChallengeMode& Init() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool pause) override;

    // A hint from the player's stock costs time; without one, the advert offer as in Casual.
    void UseHint() override;
    // The progress is kept, so leaving needs no question.
    void Quit() override;
    // Asked only where play is stopped (mid-glide, on the result card's way out).
    std::string QuitPopupMessage() override { return _practice ? PRACTICE_QUIT_MESSAGE : QUIT_MESSAGE; }
    std::string RestartPopupMessage() override { return ""; }
    bool ShowQuitPopup() override { return false; }
    bool ShowRestartPopup() override { return false; }
    PauseFigures PauseMenuFigures() const override;

    // The UTC day number being played, and whether it is a practice that records nothing.
    std::int64_t Day() const { return _day; }
    bool IsPractice() const { return _practice; }
    const daily::DailyAttempt& Attempt() const { return _attempt; }
    // The day's five puzzles, first to last (for the driver, which checks them against other builds).
    const std::vector<GeneratedPuzzle>& Puzzles() const { return _puzzles; }
    bool Finished() const { return _finished; }
    bool LoadFailed() const { return _loadFailed; }
    void OnLineToPreviousEndNodeDrawn();

    // The caption of the score box: "Daily 2/5" or "Practice 2/5" over the date.
    static std::string Caption(bool practice, int puzzleIndex, const std::string& date);
    // Today's UTC day number, from the clock as it is now.
    static std::int64_t Today();

protected:
    models::Level LoadLevel() override;
    void LevelClear() override;
    void Penalty(int from, int to, Cell& clickedCell) override;
    void Stuck(Cell&, bool) override {}
    bool ShowPointers() override { return false; }
    platform::Vec3 NextGridLocation() override;

private:
    void ChooseDay();
    void ShowCaption();
    void ShowTime();
    void SpawnTimeAddText(std::int64_t ms);
    // Writes the figures into the player record's day in progress (never for a practice).
    void SaveProgress();
    void Finish();
    platform::Task ShowResultWhenSeen();
    void ShowResult();
    void MoveCamera();
    void OnCameraArrived();
    void StopListeningForEndNode();
    void LeaveToDailyScreen();

    std::int64_t _day = 0;
    bool _practice = false;
    std::vector<GeneratedPuzzle> _puzzles;
    daily::DailyAttempt _attempt;
    // The figures last written, so that play stopping twice in a row writes the file once.
    std::optional<models::DailyProgress> _saved;
    bool _wasPlaying = false;
    bool _finished = false;
    bool _loadFailed = false;
    models::MovementController* _cameraMovementController = nullptr;
    std::optional<interfaces::Notification::Id> _endNodeSubscription;
    platform::TaskHandle _resultCard;
};
