/*
 * Runs one timed solve of a pack level. Init zeroes the clock, Update advances it while the state
 * is PLAYING, and Penalty counts mistakes. LevelClear stops play and stores the result at once,
 * then starts a task that waits before showing the popup, whose buttons lead to Quit,
 * RestartAction or NextLevelAction. Pack and level are not kept here but read from the
 * VariableManager at each use, so changing the current level before RecordClear has run would file
 * the result under the wrong level.
 */
#include "modes/ChallengeMode.h"

#include <algorithm>
#include <utility>

#include "core/vocabulary/Constants.h"
#include "core/GameManager.h"
#include "core/LevelService.h"
#include "core/TarvexUtils.h"
#include "data/Metadata.h"
#include "levelscreen/LevelClearPopup.h"
#include "levelscreen/LevelScreenParts.h"
#include "levelscreen/LevelUIManager.h"
#include "platform/AppServices.h"
#include "platform/FrameLoop.h"
#include "services/S.h"
#include "services/VariableManager.h"

using models::LevelCompletionStatus;

namespace {

// Null stands for no chosen pack, so callers test it before reading from it.
const LevelPackDetails* CurrentPack() { return S::VariableManager()->CurrentLevelPack().get(); }

// Counted from zero: in a pack of 20 the last level is 19, which the caption shows as 20.
int CurrentLevelNo() { return S::VariableManager()->CurrentLevel(); }

}  // namespace

GameModeManager::PauseFigures ChallengeMode::PauseMenuFigures() const {
    return {std::nullopt, TarvexUtils::FormatTime(_timeUsed)};
}

ChallengeMode& ChallengeMode::Init() {
    GameModeManager::Init();
    if (_levelUIManager)
        if (const LevelPackDetails* pack = CurrentPack()) {
            const VariableManager* variables = S::VariableManager();
            const auto* record = FindRecord(variables->PlayerData().CompletedLevels(), pack->Key, CurrentLevelNo());
            _levelUIManager->SetScoreDisplay(Caption(*pack, CurrentLevelNo(), record));
        }
    _timeUsed = 0;
    return *this;
}

void ChallengeMode::Update() {
    UpdateInput();
    if (GameState() != GameStates::PLAYING) return;
    ChangeTime(platform::Time::DeltaTime());
    if (_levelUIManager) _levelUIManager->SetTimeDisplay(_timeUsed);
}

// With 0.5 s used, a change of -2 gives 0, not -1.5.
void ChallengeMode::ChangeTime(float deltaTime) { _timeUsed = std::max(0.0f, _timeUsed + deltaTime); }

// The result points into the given list, so it must not be used after that list is changed or
// destroyed.
const LevelCompletionStatus* ChallengeMode::FindRecord(const std::vector<LevelCompletionStatus>& records,
                                                      const std::string& packId, int level) {
    for (const LevelCompletionStatus& record : records)
        if (record.PackId == packId && record.Level == level) return &record;
    return nullptr;
}

std::string ChallengeMode::Caption(const LevelPackDetails& pack, int level, const LevelCompletionStatus* record) {
    std::string caption = "<color=#" + levelscreen::ColorHex(pack.GetPackColor()) + ">Level " +
                          std::to_string(level + 1) + "</color>\n";
    // A space keeps the second line, so the caption does not jump when a best time first appears.
    caption += record ? "Best: " + TarvexUtils::FormatTime(record->BestTime) : std::string(" ");
    return caption;
}

models::Level ChallengeMode::LoadLevel() {
    const LevelPackDetails* pack = CurrentPack();
    const int level = CurrentLevelNo();
    std::optional<models::Level> loaded;
    if (_levelService && pack) loaded = _levelService->LoadLevel(*pack, level);
    if (loaded) return std::move(*loaded);

    _loadFailed = true;
    // Outside PLAYING, Update returns before the clock, so no time is counted behind the notice.
    _gameState = GameStates::NOT_PLAYING;
    // A missing pack is named first, because without one the loader is not even asked and its last
    // error would tell nothing about this attempt.
    std::string why = !pack ? "no level pack is chosen" : _levelService ? _levelService->LastError() : "no level service";
    if (pack) why = "level " + std::to_string(level) + " of pack \"" + pack->Key + "\": " + why;
    GameManager::LevelLoadFailed(_levelUIManager, why, Menus::Main_ChallengeMode_LevelSelect);
    return {};
}

// A cut-back is one mistake however many cells it takes off.
void ChallengeMode::Penalty(int, int, Cell&) { ++_mistakes; }

void ChallengeMode::LevelClear() {
    _gameState = GameStates::NOT_PLAYING;
    const float t = _timeUsed;
    const int m = _mistakes;
    const LevelPackDetails* pack = CurrentPack();
    const bool newBestTime = RecordClear(t, m);
    if (pack && CurrentLevelNo() + 1 == pack->NoOfLevels) platform::Log("Completed Pack");

    // The result is already stored here, so a missing UI costs the player only the popup.
    if (!_levelUIManager || _levelClearPopup) return;
    _levelClearPopup = StartTask(ShowLevelClearWhenSeen(t, m, newBestTime));
}

// The segment into the end node grows for one line time; then a short look at the whole path. A menu
// or a question opened meanwhile (pause, the back key) is answered first.
platform::Task ChallengeMode::ShowLevelClearWhenSeen(float time, int mistakes, bool newBestTime) {
    co_await platform::WaitSeconds(Constants::LINE_ANIMATION_TIME + LEVEL_CLEAR_PAUSE);
    co_await platform::WaitUntil([this] {
        return _levelUIManager->CurrentMenu() == Menus::Level_Level && !_levelUIManager->OpenPopup();
    });
    // Whatever a pause and resume meanwhile left, play stays stopped behind the popup.
    _gameState = GameStates::NOT_PLAYING;
    ShowLevelClearPopup(time, mistakes, newBestTime);
}

void ChallengeMode::ShowLevelClearPopup(float time, int mistakes, bool newBestTime) {
    const LevelPackDetails* pack = CurrentPack();
    LevelClearPopup* popup = _levelUIManager->SpawnPopup<LevelClearPopup>();
    // Returning here also skips the graying, which would otherwise dim the screen with no popup on
    // it.
    if (!popup) {
        platform::Log("No level-clear popup to show");
        return;
    }
    // The fast-solve limit is exclusive: with a limit of 30 s, a solve of exactly 30 s does not
    // earn it.
    popup->SetMessage(LEVEL_CLEAR_MESSAGE)
        .SetTime(TarvexUtils::FormatTime(time))
        .MenuSelectButton([this] { Quit(); })
        .RestartLevelButton([this] { RestartAction(); })
        .NextLevelButton([this] { NextLevelAction(); })
        .NewBestTime(newBestTime)
        .IsFlawless(mistakes <= 0)
        .IsFastSolve(pack && time < pack->fastSolveTime);
    popup->Show();
    _levelUIManager->GrayOut();
}

// The best time and the fewest mistakes are kept apart, so the two medals may come from different
// attempts. An improved record moves to the end of the list.
bool ChallengeMode::RecordClear(float time, int mistakes) {
    VariableManager* variables = S::VariableManager();
    const LevelPackDetails* pack = CurrentPack();
    // With no pack there is nothing to file the result under; the time is reported as a best one
    // but not stored.
    if (!pack) return true;
    const int level = CurrentLevelNo();
    // This is a copy: edits reach the player's data only when the whole list is handed back
    // through the setter, so a return before that leaves the stored records as they were.
    std::vector<LevelCompletionStatus> records = variables->PlayerData().CompletedLevels();
    auto found = std::find_if(records.begin(), records.end(), [&](const LevelCompletionStatus& r) {
        return r.PackId == pack->Key && r.Level == level;
    });
    if (found == records.end()) {
        records.emplace_back(pack->Key, level, time, mistakes);
        variables->PlayerData().CompletedLevels(std::move(records));
        return true;
    }
    platform::Log("Previous least mistakes: " + std::to_string(found->LeastMistakes));
    const bool newBestTime = time < found->BestTime;
    // Equalling both figures writes nothing. With a record of 40 s and 1 mistake, a clear in 45 s
    // with 0 mistakes gets past this line, stores 40 s and 0 mistakes, and still returns false
    // because the time is no best.
    if (!newBestTime && mistakes >= found->LeastMistakes) return false;
    const LevelCompletionStatus improved(pack->Key, level, std::min(time, found->BestTime),
                                         std::min(mistakes, found->LeastMistakes));
    // The improved record has to be built before this, since erasing invalidates the iterator it
    // is read from.
    records.erase(found);
    records.push_back(improved);
    variables->PlayerData().CompletedLevels(std::move(records));
    return newBestTime;
}

void ChallengeMode::Quit() {
    S::VariableManager()->Menu(Menus::Main_ChallengeMode_LevelSelect);
    GameModeManager::Quit();
}

// The current level is left alone, so the reloaded scene plays the same one again.
void ChallengeMode::RestartAction() { LoadSceneAfterAd(Scenes::Level); }

void ChallengeMode::NextLevelAction() {
    AfterInterstitial([this] { GoToNextLevel(); });
}

// Only later levels are looked at: an uncleared level before this one is left for the level select.
void ChallengeMode::GoToNextLevel() {
    VariableManager* variables = S::VariableManager();
    const LevelPackDetails* pack = CurrentPack();
    if (!pack || !_levelUIManager) return;
    const int next = CurrentLevelNo() + 1;
    const auto& records = variables->PlayerData().CompletedLevels();
    // The clear just made is already in the records. In a pack of 5, after level 1 with level 2
    // cleared earlier, k = 2 is passed over and k = 3 is chosen.
    for (int k = next; k < pack->NoOfLevels; ++k)
        if (!FindRecord(records, pack->Key, k)) {
            // Set before the scene is loaded, because the mode built there takes its level from
            // this value.
            variables->CurrentLevel(k);
            _levelUIManager->LoadScene(Scenes::Level);
            return;
        }
    // All later levels are cleared, so the one straight after is replayed. After the last level, 4
    // in a pack of 5, next is 5 and control falls through to the level select.
    if (next < pack->NoOfLevels) {
        variables->CurrentLevel(next);
        _levelUIManager->LoadScene(Scenes::Level);
        return;
    }
    variables->Menu(Menus::Main_ChallengeMode_LevelSelect);
    _levelUIManager->LoadScene(Scenes::Main);
}
