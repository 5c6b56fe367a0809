#include "modes/ArcadeMode.h"

#include <algorithm>
#include <chrono>

#include "core/Cell.h"
#include "core/ExtensionMethods.h"
#include "core/GameGrid.h"
#include "core/GameManager.h"
#include "core/LevelService.h"
#include "core/MovementController.h"
#include "core/TarvexUtils.h"
#include "data/Colors.h"
#include "levelscreen/ArcadeContinuePopup.h"
#include "levelscreen/LevelUIManager.h"
#include "platform/Announcer.h"
#include "platform/AppServices.h"
#include "platform/Camera.h"
#include "platform/FrameLoop.h"
#include "platform/UI.h"
#include "services/S.h"
#include "services/VariableManager.h"

using platform::Vec3;

namespace {
const char* const ONGOING = "<color=#EB3B5A><b>A game is ongoing.</b></color>\n";
}

void ArcadeMode::OnDestroy() {
    StopListeningForPreviousEndNode();
    GameModeManager::OnDestroy();
}

GameModeManager::PauseFigures ArcadeMode::PauseMenuFigures() const {
    return {std::to_string(_score), TarvexUtils::FormatTime(_timeRemaining)};
}

ArcadeMode& ArcadeMode::Init() {
    GameModeManager::Init();
    _ended = false;
    if (_camera) {
        platform::GameObject& camera = _camera->gameObject();
        _cameraMovementController = camera.GetComponent<models::MovementController>();
        // A scene whose camera came without a mover still gets its glide between puzzles.
        if (!_cameraMovementController) _cameraMovementController = &camera.AddComponent<models::MovementController>();
    }
    _timeRemaining = START_TIME;
    _timeAdded = START_TIME_ADDED;
    return *this;
}

// Without a puzzle of the size due the game cannot go on: play stops, a score already made is kept, and
// the notice leads back to the main menu.
models::Level ArcadeMode::LoadLevel() {
    if (_levelService)
        if (auto level = _levelService->LoadLevel(_rows, _cols, -1)) return *level;
    const std::string why = "Arcade has no puzzle of size " + LevelService::ArcadeKey(_rows, _cols) +
                            (_levelService ? ": " + _levelService->LastError() : std::string());
    _loadFailed = true;
    _gameState = GameStates::NOT_PLAYING;
    SetHighscore();
    GameManager::LevelLoadFailed(_levelUIManager, why, Menus::Main_Main);
    return {};
}

void ArcadeMode::Update() {
    UpdateInput();
    if (GameState() != GameStates::PLAYING) return;
    const float before = _timeRemaining;
    ChangeTime(-platform::Time::DeltaTime());
    ChangeTimeColor();
    // The flashing seconds interrupt: they are about to end the game.
    const bool flashing = _timeRemaining <= FLASH_TIME;
    const platform::Urgency urgency = flashing ? platform::Urgency::Assertive : platform::Urgency::Polite;
    platform::Announce(TimeWarning(before, _timeRemaining), urgency);
    if (_levelUIManager) _levelUIManager->SetCountdownDisplay(_timeRemaining);
    if (_timeRemaining <= 0) TimeUp();
}

void ArcadeMode::ChangeTime(float deltaTime) { _timeRemaining = std::max(0.0f, _timeRemaining + deltaTime); }

// Within the last seconds the flashing takes over from the colour, which stays the red of before.
void ArcadeMode::ChangeTimeColor() {
    if (!_levelUIManager) return;
    if (_timeRemaining <= FLASH_TIME) {
        _levelUIManager->EnableTimeDisplayFlashing();
        return;
    }
    _levelUIManager->SetTimeDisplay(_timeRemaining <= RED_TIME ? TEXT_RED : Colors::WHITE);
    _levelUIManager->DisableTimeDisplayFlashing();
}

// Seconds are counted as the display shows them: 00:10 is reached at 10.0 and left at 9.0, so the
// whole seconds crossed are those whose value the display has just taken.
std::string ArcadeMode::TimeWarning(float before, float after) {
    const auto shown = [](float t) { return static_cast<int>(t); };
    const int now = shown(after);
    // 00:00 is the end itself, which the time-up banner says.
    if (now <= 0 || now == shown(before)) return "";
    if (now == static_cast<int>(RED_TIME) && before > RED_TIME) return std::to_string(now) + " seconds left";
    if (now > static_cast<int>(FLASH_TIME) || now >= shown(before)) return "";
    return now == 1 ? "1 second left" : std::to_string(now) + " seconds left";
}

void ArcadeMode::Penalty(int from, int to, Cell& clickedCell) {
    const int d = PENALTY_PER_CELL * (from - to);
    ChangeTime(static_cast<float>(d));
    if (_levelUIManager) {
        _levelUIManager->SetCountdownDisplay(_timeRemaining);
        if (FloatingText* text = _levelUIManager->SpawnFloatingText(clickedCell.transform().Position())) {
            text->Init(std::to_string(d) + "s");
            text->AnimatePenalty();
        }
    }
    platform::Announce(std::to_string(d) + " seconds", platform::Urgency::Assertive);
    PlaySound(Sounds::Penalty);
    platform::Application::Vibrate();
}

void ArcadeMode::SpawnTimeAddText(int seconds) {
    if (!_levelUIManager) return;
    if (FloatingTextUI* text = _levelUIManager->SpawnFloatingTextUI(_levelUIManager->TimeAddTextPosition())) {
        text->Init("+" + std::to_string(seconds) + "s");
        text->AnimateTimeAdd();
    }
}

void ArcadeMode::LevelClear() {
    // The text names what this clear grants, before a size step makes the next one worth more.
    SpawnTimeAddText(static_cast<int>(_timeAdded));
    _gameState = GameStates::NOT_PLAYING;
    ++_score;
    if (_levelUIManager) _levelUIManager->SetScoreDisplay(static_cast<float>(_score));
    const int added = static_cast<int>(_timeAdded);
    platform::Announce("Solved. Score " + std::to_string(_score) + ", +" + std::to_string(added) + " seconds");
    ChangeTime(_timeAdded);
    StepSize();

    CreateGrid();
    // The notice is up and play stays stopped; the cleared grid stays where it is.
    if (_loadFailed) return;
    StopListeningForPreviousEndNode();
    if (_lineDrawer)
        _previousEndNodeSubscription = _lineDrawer->LineDrawn().Add([this] { OnLineToPreviousEndNodeDrawn(); });

    GlideCameraUp(_cameraMovementController, CAMERA_MOVE_TIME, [this] { OnCameraArrived(); });
}

// Square grids widen by a column; a wide grid turns tall (rows and columns swap); a tall one becomes
// square one size up. So 3x3, 3x4, 4x3, 4x4, 4x5 ... and at 8x8 nothing changes any more.
void ArcadeMode::StepSize() {
    if (_rows == _endRows && _cols == _endCols) return;
    if (++_roundSolves < _roundsPerLevel) return;
    _roundSolves = 0;
    _timeAdded += 1;
    const int oldRows = _rows, oldCols = _cols;
    if (oldRows == oldCols) {
        _cols = oldCols + 1;
        return;
    }
    _cols = oldRows;
    if (oldRows < oldCols) _rows = oldRows + 1;
}

void ArcadeMode::OnLineToPreviousEndNodeDrawn() {
    StopListeningForPreviousEndNode();
    if (_grids.size() < 2) return;
    if (Cell* start = _grids[1]->StartNode()) AddCell(*start, true);
}

void ArcadeMode::StopListeningForPreviousEndNode() {
    if (_previousEndNodeSubscription && _lineDrawer) _lineDrawer->LineDrawn().Remove(*_previousEndNodeSubscription);
    _previousEndNodeSubscription.reset();
}

// The camera is over the new puzzle: the old one goes, and the path starts again at the new start
// node, joined to the old end node by a line that is already drawn.
void ArcadeMode::OnCameraArrived() {
    StopListeningForPreviousEndNode();
    if (_grids.size() < 2) {
        _gameState = GameStates::PLAYING;
        return;
    }
    MoveToNextGrid();
    _gameState = GameStates::PLAYING;
}

Vec3 ArcadeMode::NextGridLocation() {
    if (_grids.empty() || !_camera) return GameModeManager::NextGridLocation();
    return _grids.back()->transform().Position() + Vec3{0, ExtensionMethods::Height(*_camera), 0};
}

void ArcadeMode::SetHighscore() {
    models::PlayerData& data = S::VariableManager()->PlayerData();
    if (data.ArcadeHighscore() < _score) data.ArcadeHighscore(_score);
}

void ArcadeMode::TimeUp() {
    if (_timeUp.Running()) return;
    _timeUp = platform::StartTask(TimeUpSequence(), &gameObject());
}

platform::Task ArcadeMode::TimeUpSequence() {
    _gameState = GameStates::NOT_PLAYING;
    if (_levelUIManager) {
        _levelUIManager->GrayOut();
        _levelUIManager->ShowTimeUpText();
    }
    platform::Announce("Time's Up! Score " + std::to_string(_score), platform::Urgency::Assertive);
    const bool offer = _canContinue && _score >= CONTINUE_SCORE;
    co_await TarvexUtils::Sleep(std::chrono::milliseconds(offer ? CONTINUE_OFFER_DELAY_MS : GAME_OVER_DELAY_MS));
    // Paused (or away) meanwhile: the offer or the game-over menu waits for the player to come back.
    const auto held = [this] { return !Paused() && !InBackground(); };  // named: see WaitUntil
    co_await platform::WaitUntil(held);
    if (offer) OfferSecondChance();
    else GameOver();
}

int ArcadeMode::ContinueBonusTime() const { return static_cast<int>(_timeAdded) + CONTINUE_EXTRA_SECONDS; }

void ArcadeMode::OfferSecondChance() {
    _canContinue = false;
    const int b = ContinueBonusTime();
    const bool adsEnabled = S::VariableManager()->PlayerData().AdsEnabled();
    const std::string offer = "<color=green><b>Continue with +" + std::to_string(b) + "s</b></color>?";
    const std::string message = adsEnabled ? "Second chance!\nWatch an ad to\n" + offer : "Second chance!\n" + offer;

    ArcadeContinuePopup* popup = _levelUIManager ? _levelUIManager->SpawnPopup<ArcadeContinuePopup>() : nullptr;
    if (!popup) {
        // Without the popup there is nothing to accept, so the offer counts as refused.
        platform::Log("No second-chance popup; the game ends");
        GameOver();
        return;
    }
    popup->Message(message);
    popup->OnShow(nullptr);
    StartTask(SecondChance(*popup));
}

// The offer stays open through an advert closed early; only a reward while it is open is taken.
platform::Task ArcadeMode::SecondChance(ArcadeContinuePopup& popup) {
    const platform::Future<bool> earned =
        RewardedOffer(popup).YesLabel("Continue").NoLabel("No").FreeWithAdsOff().StayOpen().Show();
    const platform::PartRef<ArcadeContinuePopup> offer(popup);
    if (!co_await earned) {
        GameOver();
        co_return;
    }
    Continue();
    if (ArcadeContinuePopup* open = offer.Get()) open->Hide();
}

void ArcadeMode::Continue() {
    if (_levelUIManager) {
        _levelUIManager->HideTimeUpText();
        _levelUIManager->ShowMenu(Menus::Level_Level, Menus::Unknown, true);
    }
    _gameState = GameStates::PLAYING;
    const int b = ContinueBonusTime();
    _timeRemaining += static_cast<float>(b);
    SpawnTimeAddText(b);
}

void ArcadeMode::GameOver() {
    _ended = true;
    _gameState = GameStates::NOT_PLAYING;
    if (_levelUIManager) {
        _levelUIManager->DisableTimeDisplayFlashing();
        _levelUIManager->HideTimeUpText();
        // The menu compares with the stored high score, so the new one is stored only afterwards.
        _levelUIManager->OnGameOverDisplayScore(_score);
        _levelUIManager->ShowMenu(Menus::Level_GameOver, Menus::Unknown, true);
    }
    SetHighscore();
}

void ArcadeMode::Quit() {
    if (_levelUIManager) _levelUIManager->DisableTimeDisplayFlashing();
    if (!_ended) SetHighscore();
    S::VariableManager()->Menu(Menus::Main_Main);
    GameModeManager::Quit();
}

std::string ArcadeMode::QuitPopupMessage() {
    if (_ended) return "Return to the main menu?";
    return std::string(ONGOING) + "Quit anyway?";
}

std::string ArcadeMode::RestartPopupMessage() { return std::string(ONGOING) + "Restart anyway?"; }
