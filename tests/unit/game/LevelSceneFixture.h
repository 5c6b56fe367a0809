#pragma once
// The real Level scene for the mode and controller tests: the long-lived managers on an empty data
// folder, the scene registered and loaded through the scene loader as the menus load it, and helpers
// to solve, cut back, press the back key and look at the popup in front.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "Required.h"
#include "app/scenes/LevelScene.h"
#include "core/Cell.h"
#include "core/GameGrid.h"
#include "core/GameManager.h"
#include "core/GameModeManager.h"
#include "core/Row.h"
#include "core/TarvexUtils.h"
#include "data/LevelCompletionStatus.h"
#include "data/MetadataLoader.h"
#include "levelscreen/LevelUIManager.h"
#include "platform/Advertising.h"
#include "platform/AppServices.h"
#include "platform/FrameLoop.h"
#include "platform/Rendering.h"
#include "platform/Resources.h"
#include "platform/Storage.h"
#include "platform/engine/InputState.h"
#include "platform/engine/LayoutSystem.h"
#include "platform/engine/World.h"
#include "services/ConfirmationPopup.h"
#include "services/S.h"
#include "services/SceneLoader.h"
#include "services/VariableManager.h"

#include "GameTest.h"

namespace levelscene {

using testsupport::Frames;

class LevelSceneTest : public testsupport::GameTest {
protected:
    // Long enough for the loading screen's fade and the scene change behind it.
    static constexpr int SCENE_CHANGE_FRAMES = 120;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartEngine("level"));
        platform::SortingLayers::Define({"Background", "Default", "Cells", "Lines", "SelectedCells", "Effects"});
        _logs.clear();
        _previousSink = platform::SetLogSink([this](const std::string& line) { _logs.push_back(line); });
        app::RegisterLevelScene();
        ASSERT_NO_FATAL_FAILURE(StartManagers());
        Frames(1);
    }
    void TearDown() override {
        platform::SetLogSink(_previousSink);
        GameTest::TearDown();
    }

    VariableManager& Variables() { return *S::VariableManager(); }

    // The Level scene as the menus open it: the run-time state first, then the scene loader.
    GameManager& OpenLevelScene(GameModes mode) {
        Variables().GameMode(mode);
        SceneLoader::Load(Scenes::Level);
        Frames(30);
        return Required(GameManager::Current(), "the level scene's game manager");
    }
    GameManager& OpenCasual(const std::string& pack, int level) {
        Variables().CurrentLevelPack(MetadataLoader::LevelPack(pack)).CurrentLevel(level);
        return OpenLevelScene(GameModes::Casual);
    }
    GameModeManager& Mode() { return Required(Required(GameManager::Current(), "the game manager").Mode(), "the game mode"); }
    LevelUIManager& Screen() { return Required(GameManager::Current(), "the game manager").LevelUIManager(); }

    // The solver's cells from row 1 to the top row, in order.
    static std::vector<Cell*> Solution(GameModeManager& mode) {
        std::vector<Cell*> path = TarvexUtils::GetPath(*mode.CurrentGrid());
        if (path.size() >= 2) path = std::vector<Cell*>(path.begin() + 1, path.end() - 1);
        return path;
    }
    static void PressAll(GameModeManager& mode, const std::vector<Cell*>& cells) {
        for (Cell* cell : cells) mode.OnCellPress(*cell);
    }
    // Up to the row below the top, then the top row: the puzzle is cleared by the last press.
    static void Solve(GameModeManager& mode) { PressAll(mode, Solution(mode)); }
    static Cell& StartNode(GameModeManager& mode) { return *mode.CurrentGrid()->StartNode(); }

    void BackKey() {
        platform::engine::InputState::Get().BackKey();
        Frames(1);
    }

    Popup* OpenPopup() { return Screen().OpenPopup(); }
    ConfirmationPopup* OpenConfirmation() { return dynamic_cast<ConfirmationPopup*>(OpenPopup()); }

    std::string PlayerFile() const { return DataFolder() + "/player.dat"; }
    bool PlayerFileExists() const {
        struct stat st {};
        return stat(PlayerFile().c_str(), &st) == 0;
    }
    bool Logged(const std::string& text) const {
        for (const std::string& line : _logs)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> _logs;
    platform::LogSink _previousSink;
};

}  // namespace levelscene
