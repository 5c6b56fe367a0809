// What one frame of play costs on the largest Arcade grid (8x8, the path half way up with its move
// pointers showing): the game's logic alone, the logic plus the software render of a 540x960 and a
// 1080x1920 window, and beside each the floor, a frame that only clears and presents that window.
//
// The Level scene is built by the game's own scene builders on the headless SDL shell, and the game
// is played up to its first 8x8 puzzle before anything is measured.
#include <benchmark/benchmark.h>

#include <cstdlib>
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
#include "platform/Resources.h"
#include "platform/Storage.h"
#include "platform/engine/Backends.h"
#include "platform/engine/SceneSwitch.h"
#include "platform/engine/World.h"
#include "platform/sdl/SdlApp.h"
#include "services/Bootstrap.h"

namespace {

constexpr int WINDOW_W = 540, WINDOW_H = 960;
constexpr int FINAL_SIZE = 8;
// The clock is topped up whenever it falls below this, so no measured frame is a time-up.
constexpr float CLOCK_FLOOR = 60;
constexpr float CLOCK_TOP_UP = 600;
// Long enough for a camera glide between puzzles; never hit while waiting on a healthy game.
constexpr int MAX_WAIT_FRAMES = 600;

struct Scene {
    platform::sdl::SdlShell shell;
    ArcadeMode* mode = nullptr;
    bool ready = false;
    std::string error;
};

ArcadeMode* FindArcade() {
    for (platform::GameObject* root : platform::engine::World::Get().Roots()) {
        if (root->Destroyed()) continue;
        if (ArcadeMode* mode = root->GetComponentInChildren<ArcadeMode>()) return mode;
    }
    return nullptr;
}

bool WaitForPlay(Scene& s) {
    for (int i = 0; i < MAX_WAIT_FRAMES; ++i) {
        s.mode = FindArcade();
        if (s.mode && s.mode->GameState() == GameStates::PLAYING) return true;
        s.shell.StepHeadless(false);
    }
    return false;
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

Scene& LevelScene() {
    static std::unique_ptr<Scene> scene = [] {
        auto s = std::make_unique<Scene>();
        char folder[] = "/tmp/hueshape-bench-level-XXXXXX";
        platform::Resources::Root(HUESHAPE_BENCH_RESOURCES);
        platform::Storage::DataDirectory(mkdtemp(folder));
        platform::Random::Seed(1);
        platform::sdl::ShellOptions options;
        options.headless = true;
        options.width = WINDOW_W;
        options.height = WINDOW_H;
        options.resources = platform::Resources::Root();
        if (!s->shell.Init(options)) {
            s->error = "the headless shell did not start";
            return s;
        }
        app::RegisterScenes(app::Options{});
        app::RegisterLevelScene();
        CreateLongLivedManagers();
        if (!app::ApplyPlayOption("arcade")) {
            s->error = "--play arcade was refused";
            return s;
        }
        platform::engine::ApplyPendingSceneSwitch();
        while (WaitForPlay(*s)) {
            if (s->mode->CurrentLevel().Rows() == FINAL_SIZE && s->mode->CurrentLevel().Cols() == FINAL_SIZE) {
                PressSolution(*s->mode, FINAL_SIZE / 2);
                for (int i = 0; i < 60; ++i) s->shell.StepHeadless(false);
                s->ready = true;
                return s;
            }
            PressSolution(*s->mode, 0);
        }
        s->error = "the Arcade game did not reach an 8x8 puzzle";
        return s;
    }();
    return *scene;
}

bool Prepare(benchmark::State& state, Scene& s) {
    if (s.ready) return true;
    state.SkipWithError(s.error.c_str());
    return false;
}

// Gives the headless frame that size, with a few frames for the screen to settle into it.
void SizeTo(Scene& s, int w, int h) {
    platform::engine::GraphicsDevice* g = platform::engine::Graphics();
    if (g && g->Width() == w && g->Height() == h) return;
    s.shell.ResizeHeadless(w, h);
    for (int i = 0; i < 10; ++i) s.shell.StepHeadless(true);
}

void KeepClockRunning(ArcadeMode& mode) {
    if (mode.TimeRemaining() < CLOCK_FLOOR) mode.ChangeTime(CLOCK_TOP_UP);
}

void BM_LevelFrameLogic(benchmark::State& state) {
    Scene& s = LevelScene();
    if (!Prepare(state, s)) return;
    SizeTo(s, WINDOW_W, WINDOW_H);
    for (auto _ : state) {
        KeepClockRunning(*s.mode);
        s.shell.StepHeadless(false);
    }
}
BENCHMARK(BM_LevelFrameLogic)->Unit(benchmark::kMicrosecond);

void BM_LevelFrameLogicAndRender(benchmark::State& state) {
    Scene& s = LevelScene();
    if (!Prepare(state, s)) return;
    SizeTo(s, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        KeepClockRunning(*s.mode);
        s.shell.StepHeadless(true);
    }
}
BENCHMARK(BM_LevelFrameLogicAndRender)->Args({WINDOW_W, WINDOW_H})->Args({1080, 1920})->Unit(benchmark::kMicrosecond);

void BM_ClearAndPresentFloor(benchmark::State& state) {
    Scene& s = LevelScene();
    if (!Prepare(state, s)) return;
    SizeTo(s, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    platform::engine::GraphicsDevice* g = platform::engine::Graphics();
    if (!g) {
        state.SkipWithError("no graphics device");
        return;
    }
    for (auto _ : state) {
        g->Clear({0.05f, 0.06f, 0.09f, 1});
        g->Present();
    }
}
BENCHMARK(BM_ClearAndPresentFloor)->Args({WINDOW_W, WINDOW_H})->Args({1080, 1920})->Unit(benchmark::kMicrosecond);

}  // namespace
