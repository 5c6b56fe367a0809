// What the solution search costs on a 3x3 and an 8x8 grid of real cells, beside the least any search
// must do: one move-rule test for every pair of cells in neighbouring rows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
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
#include "platform/FrameLoop.h"
#include "platform/Resources.h"
#include "platform/SceneGraph.h"
#include "platform/Storage.h"
#include "platform/engine/World.h"
#include "services/Bootstrap.h"

namespace {

// A square grid of two colours and two shapes, so that most steps are allowed and the search meets
// every cell: the dense case, where a search does the most work. The grid lives for one run of a
// benchmark, on the long-lived managers its cells ask for their looks, and takes them with it.
class DenseGrid {
public:
    explicit DenseGrid(int size) {
        auto& world = platform::engine::World::Get();
        world.Clear(false);
        char folder[] = "/tmp/hueshape-bench-solver-XXXXXX";
        if (mkdtemp(folder)) _folder = folder;
        platform::Storage::DataDirectory(_folder);
        platform::Resources::Root(HUESHAPE_BENCH_RESOURCES);
        CreateLongLivedManagers();
        world.RunFrame(platform::Time::FIXED_STEP, false);
        app::RegisterPuzzleTemplates();
        _grid = &Build(size);
    }
    ~DenseGrid() {
        platform::engine::World::Get().Clear(false);
        if (!_folder.empty()) std::filesystem::remove_all(_folder);
    }
    DenseGrid(const DenseGrid&) = delete;
    DenseGrid& operator=(const DenseGrid&) = delete;

    models::GameGrid& Grid() { return *_grid; }

private:
    static models::GameGrid& Build(int size) {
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

    std::string _folder;
    models::GameGrid* _grid = nullptr;
};

void BM_GetPath(benchmark::State& state) {
    DenseGrid dense(static_cast<int>(state.range(0)));
    models::GameGrid& grid = dense.Grid();
    for (auto _ : state) {
        std::vector<Cell*> path = TarvexUtils::GetPath(grid);
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["path"] = static_cast<double>(TarvexUtils::GetPath(grid).size());
}

void BM_EveryNeighbouringPair(benchmark::State& state) {
    DenseGrid dense(static_cast<int>(state.range(0)));
    const models::GameGrid& grid = dense.Grid();
    for (auto _ : state) {
        int allowed = 0;
        for (std::size_t r = 0; r + 1 < grid.Rows().size(); ++r)
            for (const Cell* from : *grid[r])
                for (const Cell* to : *grid[r + 1]) allowed += from->CanGoTo(*to);
        benchmark::DoNotOptimize(allowed);
    }
}

}  // namespace

BENCHMARK(BM_GetPath)->Arg(3)->Arg(8);
BENCHMARK(BM_EveryNeighbouringPair)->Arg(3)->Arg(8);
