// What one frame of play costs on the largest Arcade grid (8x8, the path half way up with its move
// pointers showing): the game's logic alone, the logic plus the software render of a 540x960 and a
// 1080x1920 window (drawn where it changed, as in play, and drawn whole), and beside them the floors, frames that only clear and present a window of each
// size through the same graphics device.
//
// The Level scene is built by the game's own scene builders on the headless SDL shell, and the game
// is played up to its first 8x8 puzzle before anything is measured. Each benchmark builds what it
// measures when it starts and tears it down when it ends, so they run in any order, interleaved
// with the others that clear the world.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/PlayOption.h"
#include "app/Scenes.h"
#include "app/scenes/LevelScene.h"
#include "core/Cell.h"
#include "core/GameGrid.h"
#include "core/TarvexUtils.h"
#include "modes/ArcadeMode.h"
#include "platform/AppServices.h"
#include "platform/FrameLoop.h"
#include "platform/Math.h"
#include "platform/Resources.h"
#include "platform/SceneLoading.h"
#include "platform/Storage.h"
#include "platform/engine/Backends.h"
#include "platform/engine/RenderPass.h"
#include "platform/engine/SceneSwitch.h"
#include "platform/engine/World.h"
#include "platform/sdl/SdlApp.h"
#include "services/Bootstrap.h"
#include "services/S.h"
#include "services/SceneLoader.h"
#include "services/VariableManager.h"

namespace {

constexpr int FINAL_SIZE = 8;
// The clock is topped up whenever it falls below this, so no measured frame is a time-up.
constexpr float CLOCK_FLOOR = 60;
constexpr float CLOCK_TOP_UP = 600;
// Long enough for a camera glide between puzzles; never hit while waiting on a healthy game.
constexpr int MAX_WAIT_FRAMES = 600;
constexpr platform::Color CLEAR_COLOUR{0.05f, 0.06f, 0.09f, 1};

// A headless shell of one size on a data folder of its own, for one run of a benchmark. Going away,
// it leaves the engine as a run finds it: no objects, the scene loader back at its first scene.
class BenchShell {
public:
    BenchShell(int width, int height) {
        char folder[] = "/tmp/hueshape-bench-level-XXXXXX";
        if (!mkdtemp(folder)) {
            _error = "no temporary data folder";
            return;
        }
        _folder = folder;
        platform::Resources::Root(HUESHAPE_BENCH_RESOURCES);
        platform::Storage::DataDirectory(_folder);
        platform::sdl::ShellOptions options;
        options.headless = true;
        options.width = width;
        options.height = height;
        options.resources = platform::Resources::Root();
        _started = _shell.Init(options);
        if (!_started) _error = "the headless shell did not start";
    }

    ~BenchShell() {
        if (_started && SceneLoader::CurrentScene() != Scenes::Main) {
            // Going back runs the banner and music rules, which ask the managers.
            if (!S::VariableManager()) CreateLongLivedManagers();
            platform::SceneManager::Register("Main", [] {});
            SceneLoader::Load(Scenes::Main);
            _shell.StepHeadless(false);
        }
        platform::engine::World::Get().Clear(false);
        if (!_folder.empty()) std::filesystem::remove_all(_folder);
    }

    BenchShell(const BenchShell&) = delete;
    BenchShell& operator=(const BenchShell&) = delete;

    platform::sdl::SdlShell& Shell() { return _shell; }
    // Why the shell, or what was built on it, is not there to measure; empty when it is.
    const std::string& Error() const { return _error; }
    void Fail(std::string why) { _error = std::move(why); }

private:
    platform::sdl::SdlShell _shell;
    std::string _folder, _error;
    bool _started = false;
};

ArcadeMode* FindArcade() {
    for (platform::GameObject* root : platform::engine::World::Get().Roots()) {
        if (root->Destroyed()) continue;
        if (ArcadeMode* mode = root->GetComponentInChildren<ArcadeMode>()) return mode;
    }
    return nullptr;
}

ArcadeMode* WaitForPlay(platform::sdl::SdlShell& shell) {
    for (int i = 0; i < MAX_WAIT_FRAMES; ++i) {
        ArcadeMode* mode = FindArcade();
        if (mode && mode->GameState() == GameStates::PLAYING) return mode;
        shell.StepHeadless(false);
    }
    return nullptr;
}

// Presses the solver's cells of the current puzzle one frame apart; count 0 solves it.
void PressSolution(ArcadeMode& mode, std::size_t count) {
    std::vector<Cell*> solution = TarvexUtils::GetPath(*mode.CurrentGrid());
    const std::size_t last = count ? std::min(count + 1, solution.size() - 1) : solution.size() - 1;
    for (std::size_t i = 1; i < last; ++i) {
        mode.OnCellPress(*solution[i]);
        platform::engine::World::Get().RunFrame(platform::Time::FIXED_STEP, false);
    }
}

// The Arcade game played up to its first 8x8 puzzle, the path half way up, in a window of one size.
class LevelScene {
public:
    LevelScene(int width, int height) : _shell(width, height) {
        if (_shell.Error().empty()) Build();
    }

    // Whether the scene is there to measure; else the run is skipped with the reason.
    bool Ready(benchmark::State& state) {
        if (_mode) return true;
        state.SkipWithError(_shell.Error().c_str());
        return false;
    }

    // One frame, the clock kept running so that no measured frame is a time-up.
    void Step(bool render) {
        if (_mode->TimeRemaining() < CLOCK_FLOOR) _mode->ChangeTime(CLOCK_TOP_UP);
        _shell.Shell().StepHeadless(render);
    }
    // The same, drawn whole rather than where it changed.
    void StepDrawnWhole() {
        if (_mode->TimeRemaining() < CLOCK_FLOOR) _mode->ChangeTime(CLOCK_TOP_UP);
        platform::engine::World::Get().RunFrame(platform::Time::FIXED_STEP, platform::engine::RenderMode::Whole);
    }

private:
    void Build() {
        platform::Random::Seed(1);
        app::RegisterScenes(app::Options{});
        app::RegisterLevelScene();
        CreateLongLivedManagers();
        if (!app::ApplyPlayOption("arcade")) return _shell.Fail("--play arcade was refused");
        platform::engine::ApplyPendingSceneSwitch();
        while (ArcadeMode* mode = WaitForPlay(_shell.Shell())) {
            if (mode->CurrentLevel().Rows() == FINAL_SIZE && mode->CurrentLevel().Cols() == FINAL_SIZE) {
                PressSolution(*mode, FINAL_SIZE / 2);
                for (int i = 0; i < 60; ++i) _shell.Shell().StepHeadless(false);
                _mode = mode;
                return;
            }
            PressSolution(*mode, 0);
        }
        _shell.Fail("the Arcade game did not reach an 8x8 puzzle");
    }

    BenchShell _shell;
    ArcadeMode* _mode = nullptr;
};

void BM_LevelFrameLogic(benchmark::State& state) {
    LevelScene scene(540, 960);
    if (!scene.Ready(state)) return;
    for (auto _ : state) scene.Step(false);
}
BENCHMARK(BM_LevelFrameLogic)->Unit(benchmark::kMicrosecond);

// The scene is played without drawing up to the measured frames; the first frames drawn rasterise its
// pictures and glows at the window's size and paint its backdrop, which a player pays once when the
// level starts. At 1080x1920 those first frames cost as much as a hundred later ones, so a short run
// would measure them instead of a frame of play: a few frames are drawn before the measured ones.
constexpr int FIRST_FRAMES = 4;

void BM_LevelFrameLogicAndRender(benchmark::State& state) {
    LevelScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!scene.Ready(state)) return;
    for (int i = 0; i < FIRST_FRAMES; ++i) scene.Step(true);
    for (auto _ : state) scene.Step(true);
}
BENCHMARK(BM_LevelFrameLogicAndRender)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMicrosecond);

// The worst case of a frame: all of it drawn again, as when the camera glides or most of the screen
// changes (each frame of play draws only where it changed).
void BM_LevelFrameLogicAndWholeRender(benchmark::State& state) {
    LevelScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!scene.Ready(state)) return;
    for (int i = 0; i < FIRST_FRAMES; ++i) scene.Step(true);
    for (auto _ : state) scene.StepDrawnWhole();
}
BENCHMARK(BM_LevelFrameLogicAndWholeRender)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMicrosecond);

// The floor of a drawn frame: a bare shell of the same size, nothing in the world, clear and present.
void BM_ClearAndPresentFloor(benchmark::State& state) {
    BenchShell bare(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    platform::engine::GraphicsDevice* g = platform::engine::Graphics();
    if (!bare.Error().empty() || !g) {
        state.SkipWithError(bare.Error().empty() ? "no graphics device" : bare.Error().c_str());
        return;
    }
    for (auto _ : state) {
        g->Clear(CLEAR_COLOUR);
        g->Present();
    }
}
BENCHMARK(BM_ClearAndPresentFloor)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMicrosecond);

}  // namespace
