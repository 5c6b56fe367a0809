#include "core/puzzle/Generator.h"

#include <algorithm>
#include <set>

#include "core/puzzle/SeededRandom.h"
#include "core/puzzle/LevelParser.h"

namespace {

const char COLOR_LETTERS[] = "ROYGBIV";
const char SHAPE_LETTERS[] = "ABCDEFG";
const int LETTERS = 7;
// Cell changes tried per cell before a start is given up; starts tried per wanted puzzle.
const int STEPS_PER_CELL = 30;
const int ATTEMPTS_PER_PUZZLE = 400;

struct Palette {
    std::string colors;
    std::string shapes;
};

// A random choice of `count` letters out of seven (partial Fisher-Yates).
std::string PickLetters(SeededRandom& random, const char* letters, int count) {
    std::string all(letters, LETTERS);
    for (int i = 0; i < count; ++i) std::swap(all[static_cast<std::size_t>(i)], all[static_cast<std::size_t>(i + random.Below(LETTERS - i))]);
    return all.substr(0, static_cast<std::size_t>(count));
}

std::string RandomCode(SeededRandom& random, const Palette& palette) {
    std::string code(2, ' ');
    code[0] = palette.colors[static_cast<std::size_t>(random.Below(static_cast<int>(palette.colors.size())))];
    code[1] = palette.shapes[static_cast<std::size_t>(random.Below(static_cast<int>(palette.shapes.size())))];
    return code;
}

// A code that may follow `previous`: it keeps the colour or the shape, and varies the other.
std::string FollowingCode(SeededRandom& random, const Palette& palette, const std::string& previous) {
    std::string code = RandomCode(random, palette);
    if (random.Below(2) == 0) code[0] = previous[0];
    else code[1] = previous[1];
    return code;
}

// The rating one start aims at: a narrow band around a random point of the wanted window, so the
// puzzles spread over the window instead of piling up at the edge the climb reaches first.
struct Target {
    int low;
    int high;
};

const int TARGET_HALF_WIDTH = 2;

Target PickTarget(SeededRandom& random, const GeneratorOptions& options) {
    const int centre = options.minDifficulty + random.Below(options.maxDifficulty - options.minDifficulty + 1);
    return {std::max(options.minDifficulty, centre - TARGET_HALF_WIDTH),
            std::min(options.maxDifficulty, centre + TARGET_HALF_WIDTH)};
}

int DistanceToWindow(int difficulty, Target target) {
    if (difficulty < target.low) return target.low - difficulty;
    if (difficulty > target.high) return difficulty - target.high;
    return 0;
}

struct Candidate {
    models::Level level;
    std::vector<char> onPlantedPath;  // row-major: cells that keep the grid solvable
};

Candidate PlantedGrid(SeededRandom& random, const GeneratorOptions& options, const Palette& palette) {
    models::Level::Codes grid(static_cast<std::size_t>(options.rows));
    Candidate candidate;
    candidate.onPlantedPath.assign(static_cast<std::size_t>(options.rows * options.cols), 0);
    std::string previous;
    for (int r = 0; r < options.rows; ++r) {
        auto& row = grid[static_cast<std::size_t>(r)];
        for (int c = 0; c < options.cols; ++c) row.push_back(RandomCode(random, palette));
        const int column = random.Below(options.cols);
        previous = r == 0 ? RandomCode(random, palette) : FollowingCode(random, palette, previous);
        row[static_cast<std::size_t>(column)] = previous;
        candidate.onPlantedPath[static_cast<std::size_t>(r * options.cols + column)] = 1;
    }
    candidate.level = models::Level(std::move(grid));
    return candidate;
}

// Changes one cell off the planted path at a time and keeps a change that brings the rating no
// further from the window; sideways moves let the search cross flat stretches.
bool Climb(SeededRandom& random, const GeneratorOptions& options, const Palette& palette, Candidate& candidate) {
    const Target target = PickTarget(random, options);
    int distance = DistanceToWindow(PuzzleSolver::Analyse(candidate.level).difficulty, target);
    const int steps = STEPS_PER_CELL * options.rows * options.cols;
    for (int step = 0; step < steps && distance > 0; ++step) {
        const int cell = random.Below(options.rows * options.cols);
        if (candidate.onPlantedPath[static_cast<std::size_t>(cell)]) continue;
        std::string& code = candidate.level[static_cast<std::size_t>(cell / options.cols)][static_cast<std::size_t>(cell % options.cols)];
        const std::string before = code;
        code = RandomCode(random, palette);
        const int next = DistanceToWindow(PuzzleSolver::Analyse(candidate.level).difficulty, target);
        if (next <= distance) distance = next;
        else code = before;
    }
    return distance == 0;
}

}  // namespace

std::string FormatLine(const models::Level& level) {
    std::string line = std::to_string(level.Cols()) + "|";
    for (const auto& row : level.Grid())
        for (const auto& code : row) line += code + "|";
    return line;
}

std::vector<GeneratedPuzzle> GeneratePuzzles(const GeneratorOptions& options, std::string& error) {
    SeededRandom random(options.seed);
    std::vector<GeneratedPuzzle> puzzles;
    std::set<std::string> seen;
    const int attempts = ATTEMPTS_PER_PUZZLE * std::max(1, options.count);
    for (int attempt = 0; attempt < attempts && static_cast<int>(puzzles.size()) < options.count; ++attempt) {
        const Palette palette{PickLetters(random, COLOR_LETTERS, options.colors),
                              PickLetters(random, SHAPE_LETTERS, options.shapes)};
        Candidate candidate = PlantedGrid(random, options, palette);
        if (!Climb(random, options, palette, candidate)) continue;
        const std::string line = FormatLine(candidate.level);
        if (!seen.insert(line).second) continue;
        // Prove it from the text the file will hold, through the game's own parser.
        const models::Level reread(LevelParser::ToList(line));
        if (!PuzzleSolver::IsSolvable(reread)) continue;
        puzzles.push_back({line, PuzzleSolver::Analyse(reread)});
    }
    if (static_cast<int>(puzzles.size()) < options.count)
        error = "only " + std::to_string(puzzles.size()) + " of " + std::to_string(options.count) +
                " puzzles met the difficulty window " + std::to_string(options.minDifficulty) + "-" +
                std::to_string(options.maxDifficulty);
    std::stable_sort(puzzles.begin(), puzzles.end(),
                     [](const GeneratedPuzzle& a, const GeneratedPuzzle& b) { return a.stats.difficulty < b.stats.difficulty; });
    return puzzles;
}
