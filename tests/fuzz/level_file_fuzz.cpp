// A whole level file, read the way the game reads a pack: from a resources folder, by pack key and
// level number. Every puzzle the loader hands out must be exactly its line's parse, with the line
// numbers the author sees in the error messages; the solver must cope with whatever grid it gets.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "core/LevelService.h"
#include "core/puzzle/PuzzleSolver.h"
#include "platform/Resources.h"

namespace {

// Loading every puzzle of a long file would make one input take seconds; the loader treats each
// index alike, so the first few and the last stand for the rest.
constexpr int MAX_LOADED = 8;
// The solver's work grows with the grid; beyond this many cells an input only tests the parse.
constexpr std::size_t MAX_SOLVED_CELLS = 4096;

const std::string& LevelsFolder() {
    static const std::string folder = fuzz::ResourceSubfolder("Levels");
    return folder;
}

void CheckPuzzleLines(const std::string& text, const std::vector<PuzzleLine>& lines) {
    int last = 0;
    for (const PuzzleLine& line : lines) {
        FUZZ_CHECK(line.lineNumber > last);
        last = line.lineNumber;
        FUZZ_CHECK(line.text.find('\n') == std::string::npos);
        FUZZ_CHECK(line.text.find_first_not_of(" \t\r\f\v") != std::string::npos);
    }
    const auto newlines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    FUZZ_CHECK(last <= newlines + 1);
}

void CheckPath(const models::Level& level, const std::vector<int>& path) {
    if (path.empty()) return;
    FUZZ_CHECK(static_cast<int>(path.size()) == level.Rows());
    for (std::size_t r = 0; r < path.size(); ++r) {
        FUZZ_CHECK(path[r] >= 0 && path[r] < level.Cols());
        if (r > 0) {
            const auto& below = level[r - 1][static_cast<std::size_t>(path[r - 1])];
            FUZZ_CHECK(PuzzleSolver::CanFollow(below, level[r][static_cast<std::size_t>(path[r])]));
        }
    }
}

// Plain search over every path, for grids small enough; the solver's answer must agree with it.
bool Reaches(const models::Level& level, std::size_t row, std::size_t col) {
    if (row + 1 == static_cast<std::size_t>(level.Rows())) return true;
    for (std::size_t next = 0; next < static_cast<std::size_t>(level.Cols()); ++next)
        if (PuzzleSolver::CanFollow(level[row][col], level[row + 1][next]) && Reaches(level, row + 1, next)) return true;
    return false;
}

bool SmallEnoughToSearch(const models::Level& level) {
    double paths = 1;
    for (int r = 0; r < level.Rows(); ++r) paths *= level.Cols();
    return paths <= 20000;
}

void CheckSolver(const models::Level& level) {
    const std::vector<int> path = PuzzleSolver::FindPath(level);
    CheckPath(level, path);
    if (!SmallEnoughToSearch(level)) return;
    bool solvable = false;
    for (std::size_t c = 0; c < static_cast<std::size_t>(level.Cols()) && !solvable; ++c) solvable = Reaches(level, 0, c);
    FUZZ_CHECK(solvable == !path.empty());
}

void CheckLoad(LevelService& service, const PuzzleLine& line, int index) {
    const auto level = service.LoadLevel("fuzz", index);
    std::string error;
    const auto rows = LevelService::ParseLine(line.text, error);
    FUZZ_CHECK(level.has_value() == rows.has_value());
    if (!level) {
        // The author is told which line of the file is at fault.
        FUZZ_CHECK(service.LastError().find("line " + std::to_string(line.lineNumber)) != std::string::npos);
        return;
    }
    FUZZ_CHECK(service.LastError().empty());
    FUZZ_CHECK(level->Grid() == *rows);
    FUZZ_CHECK(level->Rows() == static_cast<int>(rows->size()));
    FUZZ_CHECK(level->Cols() == static_cast<int>(rows->front().size()));
    if (static_cast<std::size_t>(level->Rows()) * static_cast<std::size_t>(level->Cols()) <= MAX_SOLVED_CELLS)
        CheckSolver(*level);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    LevelsFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzz::WriteFile(LevelsFolder() + "/fuzz.txt", text);
    const std::vector<PuzzleLine> lines = LevelService::PuzzleLines(text);
    CheckPuzzleLines(text, lines);

    LevelService service;
    const int count = static_cast<int>(lines.size());
    for (int i = 0; i < count; ++i) {
        if (i >= MAX_LOADED && i != count - 1) continue;
        CheckLoad(service, lines[static_cast<std::size_t>(i)], i);
    }
    // Out of range and random choice: nothing for the one, some puzzle of the file for the other.
    FUZZ_CHECK(!service.LoadLevel("fuzz", count).has_value());
    FUZZ_CHECK(!service.LastError().empty());
    const auto any = service.LoadLevel("fuzz", -1);
    FUZZ_CHECK(count > 0 || !any.has_value());
    return 0;
}
