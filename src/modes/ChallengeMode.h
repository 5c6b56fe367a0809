#pragma once
// Casual: one level of a pack per load of the Level scene, the one the run-time state names. The mode
// times the solve, counts the cut-backs as mistakes, keeps the player's best time and fewest mistakes
// for the level, and ends with the level-clear popup and its medals.
//
// What lives where: the attempt (time used, mistakes) is this object's and is never saved; the best
// result is the player's completion record, written only when a clear improves it.
#include <functional>
#include <string>

#include "core/GameModeManager.h"
#include "data/LevelCompletionStatus.h"

class LevelPackDetails;

class ChallengeMode : public GameModeManager {
public:
    static constexpr const char* QUIT_MESSAGE =
        "Return to the level select menu? \n(Your progress on this level will not be saved)";
    static constexpr const char* LEVEL_CLEAR_MESSAGE = "Level Clear!";
    // The level-clear popup waits this long after the last segment reaches the end node, so the
    // player sees the finished path first.
    static constexpr double LEVEL_CLEAR_PAUSE = 0.6;

    const char* KindName() const override { return "ChallengeMode"; }

    ChallengeMode& Init() override;
    // The base's swipe step, then the clock while playing.
    void Update() override;

    void Quit() override;
    std::string QuitPopupMessage() override { return QUIT_MESSAGE; }
    std::string RestartPopupMessage() override { return ""; }
    bool ShowQuitPopup() override { return false; }
    bool ShowRestartPopup() override { return false; }
    // The time used in the time line.
    PauseFigures PauseMenuFigures() const override;

    // Never below zero.
    void ChangeTime(float deltaTime);
    float TimeUsed() const { return _timeUsed; }
    int Mistakes() const { return _mistakes; }
    // The first uncleared level after this one, else the next one, else the level-select menu.
    void GoToNextLevel();
    // The level could not be loaded: nothing to play, and the notice is up.
    bool LoadFailed() const { return _loadFailed; }

    // The record of (pack, level) among records, or nullptr.
    static const models::LevelCompletionStatus* FindRecord(const std::vector<models::LevelCompletionStatus>& records,
                                                           const std::string& packId, int level);
    // The score display's caption: the level in the pack's colour, and the best time when there is one.
    static std::string Caption(const LevelPackDetails& pack, int level, const models::LevelCompletionStatus* record);

protected:
    models::Level LoadLevel() override;
    void LevelClear() override;
    void Penalty(int from, int to, Cell& clickedCell) override;
    void Stuck(Cell&, bool) override {}
    bool ShowPointers() override { return false; }
    bool AllowBacktrack() override { return true; }

private:
    // Writes the attempt into the player's records if it improves them; true when it is a new best time.
    bool RecordClear(float time, int mistakes);
    void RestartAction();
    void NextLevelAction();
    platform::Task ShowLevelClearWhenSeen(float time, int mistakes, bool newBestTime);
    void ShowLevelClearPopup(float time, int mistakes, bool newBestTime);

    float _timeUsed = 0;
    int _mistakes = 0;
    bool _loadFailed = false;
    platform::TaskHandle _levelClearPopup;
};
