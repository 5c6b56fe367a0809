#include "modes/DailyChallengeMode.h"

#include <algorithm>
#include <utility>

#include "core/Cell.h"
#include "core/ExtensionMethods.h"
#include "core/GameGrid.h"
#include "core/GameManager.h"
#include "core/LevelService.h"
#include "core/MovementController.h"
#include "core/puzzle/CivilDate.h"
#include "core/puzzle/DailyPuzzles.h"
#include "core/vocabulary/Constants.h"
#include "levelscreen/DailyResultPopup.h"
#include "levelscreen/LevelScreenParts.h"
#include "levelscreen/LevelUIManager.h"
#include "modes/DailyShareText.h"
#include "platform/Announcer.h"
#include "platform/AppServices.h"
#include "platform/FrameLoop.h"
#include "platform/Sharing.h"
#include "services/S.h"
#include "services/Spoken.h"
#include "services/VariableManager.h"

namespace {

// The accent of the daily challenge on the level screen: the amber of the game's gold.
constexpr platform::Color DAILY_ACCENT{1, 0.82f, 0.3f, 1};
constexpr platform::Color PRACTICE_ACCENT{0.62f, 0.72f, 0.95f, 1};

std::string DateText(std::int64_t day) { return FormatDate(DateOfDay(day)); }

std::string PenaltyText(int count, std::int64_t eachMs) {
    if (count <= 0) return "0";
    return std::to_string(count) + "  <color=#EB3B5A>+" + std::to_string(count * eachMs / 1000) + "s</color>";
}

}  // namespace

std::int64_t DailyChallengeMode::Today() { return DayOfUtcSeconds(platform::Clock::UtcNow()); }

std::string DailyChallengeMode::Caption(bool practice, int puzzleIndex, const std::string& date) {
    const platform::Color accent = practice ? PRACTICE_ACCENT : DAILY_ACCENT;
    return "<color=#" + levelscreen::ColorHex(accent) + ">" + (practice ? "Practice " : "Daily ") +
           std::to_string(puzzleIndex + 1) + "/" + std::to_string(DAILY_PUZZLE_COUNT) + "</color>\n" + date;
}

GameModeManager::PauseFigures DailyChallengeMode::PauseMenuFigures() const {
    const int shown = std::min(_attempt.PuzzleIndex(), DAILY_PUZZLE_COUNT - 1) + 1;
    return {std::to_string(shown) + " of " + std::to_string(DAILY_PUZZLE_COUNT), daily::ClockText(_attempt.TimeMs())};
}

// The day is fixed here, from the clock as it is when the scene starts: a practice plays the day the
// daily screen chose; the player's own challenge goes on with an attempt begun today or yesterday, or
// starts today's.
void DailyChallengeMode::ChooseDay() {
    VariableManager* variables = S::VariableManager();
    const std::int64_t today = Today();
    if (const auto& practice = variables->DailyPracticeDay()) {
        _practice = true;
        _day = *practice;
        _attempt = daily::DailyAttempt();
        return;
    }
    const models::PlayerData& data = variables->PlayerData();
    if (const auto resumed = daily::ResumableProgress(data.DailyInProgress(), data.DailyResults(), today)) {
        _day = resumed->day;
        _attempt = daily::DailyAttempt(*resumed);
        _saved = resumed;
        return;
    }
    _day = today;
    _attempt = daily::DailyAttempt();
}

DailyChallengeMode& DailyChallengeMode::Init() {
    ChooseDay();
    _puzzles = DailyPuzzles(_day);
    platform::Log("Daily " + DateText(_day) + (_practice ? " (practice)" : "") + ", puzzle " +
                  std::to_string(_attempt.PuzzleIndex() + 1));
    // The first grid is the attempt's next puzzle: the base's Init loads it.
    GameModeManager::Init();
    if (_camera) {
        platform::GameObject& camera = _camera->gameObject();
        _cameraMovementController = camera.GetComponent<models::MovementController>();
        if (!_cameraMovementController) _cameraMovementController = &camera.AddComponent<models::MovementController>();
    }
    if (_levelUIManager) _levelUIManager->HideRestartButton();
    ShowCaption();
    ShowTime();
    // A day begun is a day in progress, even if the player leaves before the first press.
    SaveProgress();
    return *this;
}

void DailyChallengeMode::OnDestroy() {
    StopListeningForEndNode();
    GameModeManager::OnDestroy();
}

models::Level DailyChallengeMode::LoadLevel() {
    const int index = _attempt.PuzzleIndex();
    std::string why = "the day has no puzzle " + std::to_string(index + 1);
    if (index >= 0 && index < static_cast<int>(_puzzles.size())) {
        std::string error;
        if (auto codes = LevelService::ParseLine(_puzzles[static_cast<std::size_t>(index)].line, error))
            return models::Level(std::move(*codes));
        why = "puzzle " + std::to_string(index + 1) + " of " + DateText(_day) + ": " + error;
    }
    _loadFailed = true;
    _gameState = GameStates::NOT_PLAYING;
    GameManager::LevelLoadFailed(_levelUIManager, why, Menus::Main_TimeTrialMode);
    return {};
}

// The clock waits for the first cell the player takes, then runs whenever play runs. Play stopping
// for any reason (pause, back key, background, a popup) is when the figures are kept.
void DailyChallengeMode::Update() {
    UpdateInput();
    const bool playing = GameState() == GameStates::PLAYING && !_finished;
    if (playing && !_attempt.Started() && _currentPath.size() > 1) _attempt.Press();
    if (playing) _attempt.Run(platform::Time::DeltaTime());
    if (_wasPlaying && !playing) SaveProgress();
    _wasPlaying = playing;
    ShowTime();
}

void DailyChallengeMode::OnApplicationPause(bool pause) {
    if (pause) SaveProgress();
}

void DailyChallengeMode::ShowTime() {
    if (_levelUIManager) _levelUIManager->SetTimeDisplay(daily::ClockText(_attempt.TimeMs()));
}

void DailyChallengeMode::ShowCaption() {
    if (!_levelUIManager) return;
    const int shown = std::min(_attempt.PuzzleIndex(), DAILY_PUZZLE_COUNT - 1);
    _levelUIManager->SetScoreDisplay(Caption(_practice, shown, DateText(_day)));
}

void DailyChallengeMode::SaveProgress() {
    if (_practice || _finished || _loadFailed) return;
    const models::DailyProgress progress = _attempt.Progress(_day);
    if (_saved == progress) return;
    _saved = progress;
    S::VariableManager()->PlayerData().DailyInProgress(progress);
}

// A cut-back is one penalty however many cells it takes off.
void DailyChallengeMode::Penalty(int, int, Cell& clickedCell) {
    _attempt.CutBack();
    if (_levelUIManager)
        if (FloatingText* text = _levelUIManager->SpawnFloatingText(clickedCell.transform().Position())) {
            text->Init("+" + std::to_string(daily::DailyAttempt::CUT_BACK_MS / 1000) + "s");
            text->AnimatePenalty();
        }
    platform::Announce("+" + std::to_string(daily::DailyAttempt::CUT_BACK_MS / 1000) + " seconds",
                       platform::Urgency::Assertive);
    ShowTime();
    PlaySound(Sounds::Penalty);
    platform::Application::Vibrate();
}

void DailyChallengeMode::SpawnTimeAddText(std::int64_t ms) {
    if (!_levelUIManager) return;
    if (FloatingTextUI* text = _levelUIManager->SpawnFloatingTextUI(_levelUIManager->TimeAddTextPosition())) {
        text->Init("+" + std::to_string(ms / 1000) + "s");
        text->AnimatePenalty();
    }
}

// A hint is taken from the player's stock as in every mode, and costs time here; with none left the
// advert offer comes up, as in Casual.
void DailyChallengeMode::UseHint() {
    if (GameState() != GameStates::PLAYING || _finished) return;
    VariableManager* variables = S::VariableManager();
    const int before = variables->NoOfHints();
    if (before < 1) {
        AddHint();
        return;
    }
    GameModeManager::UseHint();
    if (variables->NoOfHints() >= before) return;
    _attempt.Hint();
    SpawnTimeAddText(daily::DailyAttempt::HINT_MS);
    platform::Announce("Hint, +" + std::to_string(daily::DailyAttempt::HINT_MS / 1000) + " seconds");
    ShowTime();
    SaveProgress();
}

void DailyChallengeMode::LevelClear() {
    _gameState = GameStates::NOT_PLAYING;
    _attempt.PuzzleSolved();
    if (_attempt.PuzzleIndex() >= DAILY_PUZZLE_COUNT) {
        Finish();
        return;
    }
    SaveProgress();
    CreateGrid();
    if (_loadFailed || _grids.size() < 2) return;
    StopListeningForEndNode();
    if (_lineDrawer) _endNodeSubscription = _lineDrawer->LineDrawn().Add([this] { OnLineToPreviousEndNodeDrawn(); });
    ShowCaption();
    if (_levelUIManager) platform::Announce("Solved. Next: " + spoken::ShownText(_levelUIManager->ScoreDisplay()));
    platform::Log("Daily puzzle " + std::to_string(_attempt.PuzzleIndex()) + " solved");
    MoveCamera();
}

void DailyChallengeMode::OnLineToPreviousEndNodeDrawn() {
    StopListeningForEndNode();
    if (_grids.size() < 2) return;
    if (Cell* start = _grids[1]->StartNode()) AddCell(*start, true);
}

void DailyChallengeMode::StopListeningForEndNode() {
    if (_endNodeSubscription && _lineDrawer) _lineDrawer->LineDrawn().Remove(*_endNodeSubscription);
    _endNodeSubscription.reset();
}

platform::Vec3 DailyChallengeMode::NextGridLocation() {
    if (_grids.empty() || !_camera) return GameModeManager::NextGridLocation();
    const platform::Vec3 last = _grids.back()->transform().Position();
    return {last.x, last.y + ExtensionMethods::Height(*_camera), 0};
}

void DailyChallengeMode::MoveCamera() {
    GlideCameraUp(_cameraMovementController, CAMERA_MOVE_TIME, [this] { OnCameraArrived(); });
}

// The new grid becomes the current one, its start node lit even if the line into it never came.
void DailyChallengeMode::OnCameraArrived() {
    if (_grids.size() < 2) return;
    const bool startPending = _endNodeSubscription.has_value();
    StopListeningForEndNode();
    Cell* start = _grids[1]->StartNode();
    if (start && startPending) start->ActivateNode();
    MoveToNextGrid();
    _gameState = GameStates::PLAYING;
}

// The day goes into the record of days played (a day already there keeps its first result) and is no
// longer in progress; a practice leaves the record as it was.
void DailyChallengeMode::Finish() {
    _finished = true;
    if (!_practice) {
        models::PlayerData& data = S::VariableManager()->PlayerData();
        std::vector<models::DailyResult> results = data.DailyResults();
        if (models::RecordFinishedDay(results, _attempt.Result(_day))) data.DailyResults(std::move(results));
        if (data.DailyInProgress() && data.DailyInProgress()->day == _day) data.DailyInProgress(std::nullopt);
    }
    platform::Log("Daily " + DateText(_day) + " finished in " + daily::ClockText(_attempt.TimeMs()));
    if (_levelUIManager && !_resultCard) _resultCard = StartTask(ShowResultWhenSeen());
}

// The segment into the end node grows for one line time, then a short look at the whole path; a menu
// or a question opened meanwhile is answered first.
platform::Task DailyChallengeMode::ShowResultWhenSeen() {
    co_await platform::WaitSeconds(Constants::LINE_ANIMATION_TIME + RESULT_PAUSE);
    co_await platform::WaitUntil([this] {
        return _levelUIManager->CurrentMenu() == Menus::Level_Level && !_levelUIManager->OpenPopup();
    });
    _gameState = GameStates::NOT_PLAYING;
    ShowResult();
}

void DailyChallengeMode::ShowResult() {
    DailyResultPopup* popup = _levelUIManager->SpawnPopup<DailyResultPopup>();
    if (!popup) {
        platform::Log("No daily result card to show");
        return;
    }
    const auto& results = S::VariableManager()->PlayerData().DailyResults();
    const int days = static_cast<int>(results.size());
    const int streak = models::CurrentStreak(results, Today());
    popup->Title(_practice ? PRACTICE_RESULT_TITLE : RESULT_TITLE)
        .Date(DateText(_day) + (_practice ? "  \xC2\xB7  practice" : ""))
        .Time(daily::ClockText(_attempt.TimeMs()))
        .CutBacks(PenaltyText(_attempt.CutBacks(), daily::DailyAttempt::CUT_BACK_MS))
        .Hints(PenaltyText(_attempt.Hints(), daily::DailyAttempt::HINT_MS))
        .Rank(_practice ? "Not recorded" : DailyResultPopup::RankText(models::RankOfDay(results, _day), days))
        .Streak(_practice ? "\xE2\x80\x94" : DailyResultPopup::DaysText(streak))
        .DoneButton([this] { LeaveToDailyScreen(); });
    if (!_practice) {
        const daily::ShareFigures figures{DateText(_day), DAILY_PUZZLE_COUNT, DAILY_PUZZLE_COUNT,
                                          _attempt.TimeMs(), _attempt.Hints(), streak};
        popup->ShareButton([popup, figures] {
            popup->ShowNotice(daily::ShareNotice(platform::ShareText(daily::ShareText(figures))));
        });
    } else {
        popup->ShareButton(nullptr);
    }
    popup->Show();
    _levelUIManager->GrayOut();
}

void DailyChallengeMode::LeaveToDailyScreen() {
    S::VariableManager()->Menu(Menus::Main_TimeTrialMode);
    GameModeManager::Quit();
}

void DailyChallengeMode::Quit() {
    SaveProgress();
    LeaveToDailyScreen();
}
