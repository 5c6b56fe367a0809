// Tearing down a scene of N objects with a behaviour each: the cost per object must stay flat as N
// grows (the world once searched its whole behaviour list for every behaviour that left).
#include <benchmark/benchmark.h>

#include "platform/Behaviour.h"
#include "platform/FrameLoop.h"
#include "platform/SceneGraph.h"
#include "platform/engine/World.h"

namespace {

class Idle : public platform::Behaviour {};

void BM_TeardownOfBehaviours(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    auto& world = platform::engine::World::Get();
    for (auto _ : state) {
        state.PauseTiming();
        world.Clear(false);
        world.RunFrame(platform::Time::FIXED_STEP, false);  // sweeps out what the last round left
        auto& root = platform::GameObject::Create("root");
        for (int i = 0; i < count; ++i) platform::GameObject::Create("o", &root).AddComponent<Idle>();
        state.ResumeTiming();
        world.Clear(false);
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_TeardownOfBehaviours)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity(benchmark::oN);

}  // namespace
