#pragma once
// A small mode on the real GameModeManager for the path, pointer, solution and grid tests: it serves
// fixed levels, writes down every call the base makes to the mode and every sound it plays, and takes
// swipes through the base's per-frame step as the real modes do.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/templates/CommonTemplates.h"
#include "app/templates/PuzzleTemplates.h"
#include "core/Cell.h"
#include "core/GameGrid.h"
#include "core/GameModeManager.h"
#include "core/puzzle/Level.h"
#include "core/LevelService.h"
#include "core/LineDrawer.h"
#include "core/Row.h"
#include "data/MetadataLoader.h"
#include "levelscreen/LevelBottomOverlay.h"
#include "levelscreen/LevelGameOverMenu.h"
#include "levelscreen/LevelRevealOverlay.h"
#include "levelscreen/LevelTopOverlay.h"
#include "levelscreen/LevelUIManager.h"
#include "platform/UI.h"
#include "platform/Advertising.h"
#include "platform/Camera.h"
#include "platform/FrameLoop.h"
#include "platform/Resources.h"
#include "platform/Storage.h"
#include "platform/engine/InputState.h"
#include "platform/engine/LayoutSystem.h"
#include "platform/engine/World.h"
#include "services/S.h"
#include "services/VariableManager.h"

#include "GameTest.h"

namespace testmode {

struct PenaltyCall {
    int from, to;
    Cell* clicked;
    bool operator==(const PenaltyCall&) const = default;
};
struct StuckCall {
    Cell* cell;
    bool isBackTrack;
    bool operator==(const StuckCall&) const = default;
};
struct SoundCall {
    Sounds sound;
    double at;  // game time
};

class TestMode : public GameModeManager {
public:
    const char* KindName() const override { return "TestMode"; }

    // The levels LoadLevel hands out in turn; the last one is repeated.
    std::vector<models::Level> levels;
    std::size_t nextLevel = 0;
    bool showPointers = true;
    bool allowBacktrack = true;

    std::vector<PenaltyCall> penalties;
    std::vector<StuckCall> stucks;
    int levelClears = 0;
    // The path's length when each LevelClear ran.
    std::vector<std::size_t> pathAtLevelClear;
    std::vector<SoundCall> sounds;

    void Update() override { UpdateInput(); }

    std::string QuitPopupMessage() override { return "Quit?"; }
    std::string RestartPopupMessage() override { return "Restart?"; }
    bool ShowRestartPopup() override { return true; }
    bool ShowQuitPopup() override { return true; }

    std::vector<Sounds> SoundNames() const {
        std::vector<Sounds> names;
        for (const SoundCall& s : sounds) names.push_back(s.sound);
        return names;
    }

    // The protected operations the modes use, opened for the tests.
    using GameModeManager::ClearShapefield;
    using GameModeManager::CreateGrid;
    using GameModeManager::DestroyGrid;
    using GameModeManager::HidePointers;
    using GameModeManager::NextGridLocation;
    using GameModeManager::RevealSolutionAnimation;
    using GameModeManager::SpawnCell;
    using GameModeManager::UpdatePointers;
    using GameModeManager::_grids;
    using GameModeManager::_levels;
    using GameModeManager::_cellPool;

protected:
    models::Level LoadLevel() override {
        if (levels.empty()) return {};
        const std::size_t i = std::min(nextLevel, levels.size() - 1);
        ++nextLevel;
        return levels[i];
    }
    void LevelClear() override {
        ++levelClears;
        pathAtLevelClear.push_back(CurrentPath().size());
    }
    void Penalty(int from, int to, Cell& clickedCell) override { penalties.push_back({from, to, &clickedCell}); }
    void Stuck(Cell& cell, bool isBackTrack) override { stucks.push_back({&cell, isBackTrack}); }
    bool ShowPointers() override { return showPointers; }
    bool AllowBacktrack() override { return allowBacktrack; }
    void PlaySound(Sounds sound) override {
        sounds.push_back({sound, platform::Time::Now()});
        GameModeManager::PlaySound(sound);
    }
};

// A level from rows of codes, bottom row first: {"RA RB", "GA BB"}.
inline models::Level MakeLevel(const std::vector<std::string>& rows) {
    models::Level::Codes codes;
    for (const std::string& row : rows) {
        models::Level::RowCodes cells;
        std::size_t i = 0;
        while (i < row.size()) {
            const std::size_t j = row.find(' ', i);
            const std::size_t stop = j == std::string::npos ? row.size() : j;
            if (stop > i) cells.push_back(row.substr(i, stop - i));
            i = stop + 1;
        }
        codes.push_back(cells);
    }
    return models::Level(codes);
}

// A small level screen of the shape a phone's has: within the safe area a strip at the top holding
// the time display, a bar at the bottom, and the grid anchor just above the bar; the reveal overlay and
// the game-over menu with the buttons the reveal uses; the hint count. Heights in canvas units.
struct ScreenShape {
    float timeDisplay = 150;
    float bottomBar = 260;
    // Insets of the safe area from the canvas's bottom and top edge (a notch, a home bar).
    float safeBottom = 0;
    float safeTop = 0;
};

inline platform::GameObject& RectObject(const char* name, platform::GameObject& parent, platform::Vec2 anchorMin,
                                        platform::Vec2 anchorMax, platform::Vec2 pivot, platform::Vec2 size,
                                        platform::Vec2 at = {0, 0}) {
    auto& o = platform::GameObject::Create(name, &parent);
    o.transform().Anchors(anchorMin, anchorMax).Pivot(pivot).SizeDelta(size).AnchoredPosition(at);
    return o;
}

inline platform::Button& ButtonObject(const char* name, platform::GameObject& parent) {
    auto& o = RectObject(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 120});
    o.AddComponent<platform::Image>().RaycastTarget(true);
    return o.AddComponent<platform::Button>();
}

inline LevelUIManager& BuildLevelScreen(ScreenShape shape = {}) {
    using platform::GameObject;
    app::RegisterCommonTemplates();
    auto& canvas = GameObject::Create("Canvas");
    canvas.transform().HasRect(true);
    canvas.AddComponent<platform::Canvas>();
    platform::engine::FitCanvasToWindow(canvas);
    auto& safe = GameObject::Create("safeSpace", &canvas);
    safe.transform().Fill(0, shape.safeBottom, 0, shape.safeTop);

    LevelUIManager::Parts parts;
    parts.safeSpace = &safe.transform();
    auto& top = RectObject("topOverlay", safe, {0, 1}, {1, 1}, {0.5f, 1}, {0, shape.timeDisplay});
    LevelTopOverlay::Parts topParts;
    topParts.timer =
        &RectObject("timer", top, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}).AddComponent<platform::Text>().Content("00:00");
    parts.topOverlay = &top.AddComponent<LevelTopOverlay>(topParts);

    auto& bottom = RectObject("bottomOverlayObject", safe, {0, 0}, {1, 0}, {0.5f, 0}, {0, shape.bottomBar});
    LevelBottomOverlay::Parts bottomParts;
    bottomParts.hintCount =
        &RectObject("hintCount", bottom, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}).AddComponent<platform::Text>();
    parts.bottomOverlay = &bottom.AddComponent<LevelBottomOverlay>(bottomParts);
    parts.bottomOverlayObject = &bottom;
    parts.grid = &RectObject("Grid", safe, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0},
                             {0, shape.bottomBar + GameModeManager::GRID_MARGIN / 2})
                      .transform();

    auto& reveal = RectObject("revealOverlay", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    LevelRevealOverlay::Parts revealParts;
    revealParts.revealButton = &ButtonObject("revealButton", reveal);
    revealParts.backButton = &ButtonObject("backButton", reveal);
    parts.revealOverlay = &reveal.AddComponent<LevelRevealOverlay>(revealParts);
    auto& gameOver = RectObject("gameOverMenu", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    LevelGameOverMenu::Parts gameOverParts;
    gameOverParts.revealSolutionButton = &ButtonObject("revealSolutionButton", gameOver);
    gameOverParts.continueButton = &ButtonObject("continueButton", gameOver);
    parts.gameOverMenu = &gameOver.AddComponent<LevelGameOverMenu>(gameOverParts);

    app::AddCommonOverlays(canvas);
    return canvas.AddComponent<LevelUIManager>(parts);
}

using testsupport::Frames;

// The world with the puzzle templates, a camera, a 540x960 window, the long-lived managers on an empty
// data folder, and a test mode on its own object.
class ModeTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartEngine("mode"));
        app::RegisterPuzzleTemplates();
        ASSERT_NO_FATAL_FAILURE(StartManagers());
        Frames(1);
        camera = &platform::GameObject::Create("Main Camera").AddComponent<platform::Camera>();
    }

    // The level screen, laid out once, handed to the mode before Init as the controller does.
    LevelUIManager& WithScreen(TestMode& mode, ScreenShape shape = {}) {
        LevelUIManager& screen = BuildLevelScreen(shape);
        Frames(1);
        mode.LevelUIManager(screen);
        return screen;
    }

    // A mode that has not been started yet, on an object named "GameMode".
    TestMode& NewMode(std::vector<models::Level> levels) {
        auto& mode = platform::GameObject::Create("GameMode").AddComponent<TestMode>();
        mode.levels = std::move(levels);
        return mode;
    }
    // Started and playing, with the start node's first segment grown.
    TestMode& StartMode(std::vector<models::Level> levels, bool showPointers = true, bool withScreen = false) {
        TestMode& mode = NewMode(std::move(levels));
        if (withScreen) WithScreen(mode);
        mode.showPointers = showPointers;
        mode.Init();
        mode.GameState(GameStates::PLAYING);
        Frames(30);
        return mode;
    }

    static Cell& At(TestMode& mode, int row, int col) {
        return *(*(*mode.CurrentGrid())[static_cast<std::size_t>(row)])[static_cast<std::size_t>(col)];
    }
    static std::vector<Cell*> PathOf(std::initializer_list<Cell*> cells) { return std::vector<Cell*>(cells); }

    // Window pixels of a world point, through the camera the mode placed.
    platform::Vec2 Pixel(platform::Vec2 world) const { return camera->WorldToScreenPoint({world.x, world.y, 0}); }
    platform::Vec2 PixelOf(Cell& cell) const { return Pixel(cell.transform().Position().XY()); }

    // A tap: down for one frame, up the next.
    void Tap(Cell& cell) {
        auto& input = platform::engine::InputState::Get();
        input.PointerDown(PixelOf(cell));
        Frames(1);
        input.PointerUp(PixelOf(cell));
        Frames(1);
    }

    platform::Camera* camera = nullptr;
};

}  // namespace testmode
