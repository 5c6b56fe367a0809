#include "modes/ZenMode.h"

#include <utility>
#include <vector>

#include "core/Cell.h"
#include "core/ExtensionMethods.h"
#include "core/GameGrid.h"
#include "core/GameManager.h"
#include "core/LevelService.h"
#include "core/MovementController.h"
#include "data/MetadataLoader.h"
#include "levelscreen/LevelScreenParts.h"
#include "levelscreen/LevelUIManager.h"
#include "platform/Announcer.h"
#include "platform/AppServices.h"
#include "services/S.h"
#include "services/Spoken.h"
#include "services/VariableManager.h"

using models::LevelCompletionStatus;

GameModeManager::PauseFigures ZenMode::PauseMenuFigures() const { return {std::nullopt, std::to_string(_score)}; }

ZenMode& ZenMode::Init() {
    GameModeManager::Init();
    if (_camera) {
        _cameraMovementController = _camera->gameObject().GetComponent<models::MovementController>();
        if (!_cameraMovementController)
            _cameraMovementController = &_camera->gameObject().AddComponent<models::MovementController>();
    }
    if (_levelUIManager) {
        levelscreen::SetShown(_levelUIManager->TimerBox(), false);
        _levelUIManager->HideRestartButton();
        _levelUIManager->SetTimeDisplay(std::string("0"));
    }
    ShowCaption();
    return *this;
}

void ZenMode::OnDestroy() {
    StopListeningForEndNode();
    GameModeManager::OnDestroy();
}

std::string ZenMode::Caption(const LevelPackDetails& pack, int level) {
    return "<color=#" + levelscreen::ColorHex(pack.GetPackColor()) + ">" + pack.Title + "</color>\nLevel " +
           std::to_string(level + 1);
}

void ZenMode::ShowCaption() {
    const VariableManager* variables = S::VariableManager();
    if (!_levelUIManager || !variables->CurrentLevelPack()) return;
    _levelUIManager->SetScoreDisplay(Caption(*variables->CurrentLevelPack(), variables->CurrentLevel()));
}

// Records of packs that are no longer in the catalogue cannot be captioned or trusted to load, so the
// pick is made among the others; with none left the level cannot be loaded.
models::Level ZenMode::LoadLevel() {
    VariableManager* variables = S::VariableManager();
    std::vector<const LevelCompletionStatus*> playable;
    for (const LevelCompletionStatus& record : variables->PlayerData().CompletedLevels()) {
        if (MetadataLoader::LevelPack(record.PackId)) playable.push_back(&record);
        else platform::Log("Zen skips a record of the unknown pack \"" + record.PackId + "\"");
    }

    std::string why = "no cleared level of a known pack to replay";
    if (!playable.empty()) {
        const int n = static_cast<int>(playable.size());
        const LevelCompletionStatus record = *playable[static_cast<std::size_t>(platform::Random::Range(0, n))];
        variables->CurrentLevelPack(MetadataLoader::LevelPack(record.PackId)).CurrentLevel(record.Level);
        std::optional<models::Level> loaded;
        if (_levelService) loaded = _levelService->LoadLevel(record.PackId, record.Level);
        if (loaded) return std::move(*loaded);
        why = "level " + std::to_string(record.Level) + " of pack \"" + record.PackId + "\": " +
              (_levelService ? _levelService->LastError() : std::string("no level service"));
    }
    _loadFailed = true;
    _gameState = GameStates::NOT_PLAYING;
    GameManager::LevelLoadFailed(_levelUIManager, why, Menus::Main_Main);
    return {};
}

platform::Vec3 ZenMode::NextGridLocation() {
    if (_grids.empty() || !_camera) return GameModeManager::NextGridLocation();
    const platform::Vec3 last = _grids.back()->transform().Position();
    return {last.x, last.y + ExtensionMethods::Height(*_camera), 0};
}

// A skip is refused while play is held or stopped: during a puzzle change it would count the puzzle
// being left a second time.
void ZenMode::UseHint() {
    if (GameState() != GameStates::PLAYING) return;
    _gameState = GameStates::NOT_PLAYING;
    RevealSolutionAnimation([this] { LevelClear(); });
}

void ZenMode::LevelClear() {
    _gameState = GameStates::NOT_PLAYING;
    const bool skipped = _isRevealing;
    ++_score;
    if (_levelUIManager) _levelUIManager->SetTimeDisplay(std::to_string(_score));

    CreateGrid();
    // The notice is up and play stays stopped; the solved grid stays where it is.
    if (_loadFailed || _grids.size() < 2) return;

    if (_isRevealing) {
        // A skip has drawn every line already, so nothing more will arrive to wait for.
        OnLineToPreviousEndNodeDrawn();
        _isRevealing = false;
    } else if (_lineDrawer && !_endNodeSubscription) {
        _endNodeSubscription = _lineDrawer->LineDrawn().Add([this] { OnLineToPreviousEndNodeDrawn(); });
    }
    ShowCaption();
    platform::Announce(std::string(skipped ? "Skipped" : "Solved") + ". Next: " +
                       (_levelUIManager ? spoken::ShownText(_levelUIManager->ScoreDisplay()) : std::string()));
    platform::Log("Level clear");

    if (InterstitialDue()) {
        platform::Log("Time to play ad");
        AfterInterstitial([this] { MoveCamera(); });
        return;
    }
    platform::Log("Not Time to play ad");
    MoveCamera();
}

void ZenMode::OnLineToPreviousEndNodeDrawn() {
    StopListeningForEndNode();
    if (_grids.size() < 2) return;
    if (Cell* start = _grids[1]->StartNode()) AddCell(*start, true);
}

void ZenMode::StopListeningForEndNode() {
    if (_endNodeSubscription && _lineDrawer) _lineDrawer->LineDrawn().Remove(*_endNodeSubscription);
    _endNodeSubscription.reset();
}

void ZenMode::MoveCamera() {
    GlideCameraUp(_cameraMovementController, CAMERA_MOVE_TIME, [this] { OnCameraArrived(); });
}

// The new grid becomes the current one: its start node alone on the path, its line coming up from the
// solved grid's end node, which goes back to the pool with the rest of that grid.
void ZenMode::OnCameraArrived() {
    if (_grids.size() < 2) return;
    // Normally the start node joined long before the camera arrived; if its line never came, it is
    // lit here so that the new puzzle starts the same way.
    const bool startPending = _endNodeSubscription.has_value();
    StopListeningForEndNode();
    Cell* start = _grids[1]->StartNode();
    if (start && startPending) start->ActivateNode();
    MoveToNextGrid();
    _gameState = GameStates::PLAYING;
}

void ZenMode::Quit() {
    S::VariableManager()->Menu(Menus::Main_Main);
    GameModeManager::Quit();
}
