// What the solution search costs on a 3x3 and an 8x8 grid of real cells, beside the least any search
// must do: one move-rule test for every pair of cells in neighbouring rows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "app/templates/PuzzleTemplates.h"
#include "core/Cell.h"
#include "core/ExtensionMethods.h"
#include "core/GameGrid.h"
#include "core/Row.h"
#include "core/TarvexUtils.h"
#include "data/Colors.h"
#include "platform/Resources.h"
#include "platform/SceneGraph.h"
#include "platform/engine/World.h"

namespace {

// A square grid of two colours and two shapes, so that most steps are allowed and the search meets
// every cell: the dense case, where a search does the most work.
models::GameGrid& BuildGrid(int size) {
    platform::engine::World::Get().Clear(false);
    platform::Resources::Root(HUESHAPE_BENCH_RESOURCES);
    app::RegisterPuzzleTemplates();
    std::mt19937 random(static_cast<unsigned>(size));
    auto& grid = *platform::Templates::Instantiate("Grid").GetComponent<models::GameGrid>();
    for (int i = 0; i < size + 2; ++i) {
        auto& row = *platform::Templates::Instantiate("Row").GetComponent<models::Row>();
        grid.AddRow(row);
        const bool node = i == 0 || i == size + 1;
        for (int c = 0; c < (node ? 1 : size); ++c) {
            Cell& cell = *platform::Templates::Instantiate("Cell").GetComponent<Cell>();
            row.AddCell(cell);
            const std::string code = {"RO"[random() % 2], "AB"[random() % 2]};
            if (node) cell.Code(puzzle::CellCode::Node()).Color(Colors::GRAY).Shape(Shapes::Node);
            else cell.Code(puzzle::ToCellCode(code)).Color(ExtensionMethods::ToColor(code, "default")).Shape(ExtensionMethods::ToShape(code));
            cell.Row(i).Col(c).Init();
        }
    }
    return grid;
}

void BM_GetPath(benchmark::State& state) {
    models::GameGrid& grid = BuildGrid(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<Cell*> path = TarvexUtils::GetPath(grid);
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["path"] = static_cast<double>(TarvexUtils::GetPath(grid).size());
    platform::engine::World::Get().Clear(false);
}

void BM_EveryNeighbouringPair(benchmark::State& state) {
    models::GameGrid& grid = BuildGrid(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int allowed = 0;
        for (std::size_t r = 0; r + 1 < grid.Rows().size(); ++r)
            for (const Cell* from : *grid[r])
                for (const Cell* to : *grid[r + 1]) allowed += from->CanGoTo(*to);
        benchmark::DoNotOptimize(allowed);
    }
    platform::engine::World::Get().Clear(false);
}

}  // namespace

BENCHMARK(BM_GetPath)->Arg(3)->Arg(8);
BENCHMARK(BM_EveryNeighbouringPair)->Arg(3)->Arg(8);
