/*
 * Turns the text of one level file into a list of problems and a summary of statistics. Each
 * puzzle line is parsed, then checked for stray text, leftover codes, letters and size, and only a
 * line whose codes are all valid goes on to PuzzleSolver::Analyse. Solvable puzzles are gathered
 * in FileTotals, which the closing summary reads. A problem does not end the run: it skips at most
 * the rest of its own line.
 */
#include "core/puzzle/Validator.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "core/puzzle/LevelParser.h"
#include "core/puzzle/PuzzleSolver.h"

namespace {

const std::string COLOR_LETTERS = "ROYGBIV";
const std::string SHAPE_LETTERS = "ABCDEFG";

// An empty text is blank too, so a line that stops right at its last bar passes.
bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

std::string Percent(double share) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f%%", 100.0 * share);
    return buffer;
}

// Gives the first problem only, or an empty text for a valid code: "XZ" is reported for its colour
// letter alone. The length test comes first because the later ones read both characters.
std::string CodeProblem(const std::string& code) {
    if (code.size() != 2) return "is not two letters";
    if (COLOR_LETTERS.find(code[0]) == std::string::npos) return "has no colour letter (R O Y G B I V)";
    if (SHAPE_LETTERS.find(code[1]) == std::string::npos) return "has no shape letter (A to G)";
    return "";
}

struct FileTotals {
    int puzzles = 0;
    // The smallest and largest puzzle by cell count, the first of each found.
    int minRows = 0, minCols = 0, maxRows = 0, maxCols = 0;
    std::vector<std::uint64_t> solutions;
    std::vector<int> difficulty;
    double deadEndShare = 0;  // summed over puzzles, of all cells
    double decoyShare = 0;
    double branching = 0;

    // Needs at least one cell, as the shares divide by the cell count; ValidateFile adds only
    // puzzles with a solution, which an empty grid never has.
    void Add(const PuzzleStats& stats) {
        const bool first = puzzles++ == 0;
        const int cells = stats.rows * stats.cols;
        // The strict comparison keeps the first of equal sizes: after a 2x6, a 3x4 also has 12
        // cells and changes nothing. Without the first flag the minimum would stay at its initial
        // 0 cells.
        if (first || cells < minRows * minCols) minRows = stats.rows, minCols = stats.cols;
        if (first || cells > maxRows * maxCols) maxRows = stats.rows, maxCols = stats.cols;
        solutions.push_back(stats.solutions);
        difficulty.push_back(stats.difficulty);
        // Shares are taken per puzzle, so each weighs the same whatever its size: 3 dead ends in
        // 12 cells and 0 in 24 average to 12.5 %.
        deadEndShare += static_cast<double>(stats.deadEnds) / cells;
        decoyShare += static_cast<double>(stats.decoys) / cells;
        branching += stats.branching;
    }
};

// Sorts its own copy, so the caller's order stays. The values must not be empty; an even count
// gives the upper middle one, as 3 from 1, 2, 3, 10.
template <class T>
T Median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Report(const std::string& path, const FileTotals& totals, std::ostream& report) {
    report << path << ": " << totals.puzzles << " puzzles";
    if (totals.puzzles == 0) {
        report << "\n";
        return;
    }
    const auto [minSol, maxSol] = std::minmax_element(totals.solutions.begin(), totals.solutions.end());
    const auto [minDif, maxDif] = std::minmax_element(totals.difficulty.begin(), totals.difficulty.end());
    char branching[32];
    std::snprintf(branching, sizeof branching, "%.2f", totals.branching / totals.puzzles);
    report << ", sizes " << totals.minRows << "x" << totals.minCols << " to " << totals.maxRows << "x" << totals.maxCols
           << ", solutions " << *minSol << "/" << Median(totals.solutions) << "/" << *maxSol << " (min/median/max)"
           << ", dead ends " << Percent(totals.deadEndShare / totals.puzzles) << " of cells"
           << ", decoys " << Percent(totals.decoyShare / totals.puzzles) << ", branching " << branching
           << ", difficulty " << *minDif << "/" << Median(totals.difficulty) << "/" << *maxDif << "\n";
}

}  // namespace

int ValidateFile(const std::string& path, const std::string& text, const ValidateOptions& options,
                 std::ostream& problems, std::ostream& report) {
    int count = 0;
    auto problem = [&](int line, const std::string& message) {
        problems << path << ":" << line << ": " << message << "\n";
        ++count;
    };
    FileTotals totals;
    for (const PuzzleLine& line : LevelParser::PuzzleLines(text)) {
        std::string error;
        const auto rows = LevelParser::ParseLine(line.text, error);
        if (!rows) {
            problem(line.lineNumber, error);
            continue;
        }
        const std::size_t lastBar = line.text.rfind('|');
        if (!IsBlank(line.text.substr(lastBar + 1)))
            problem(line.lineNumber, "text after the last \"|\" is ignored: the line should end with \"|\"");
        // One bar is not counted as ending a code: 10 bars make 9 codes, which in 4 columns fill
        // two rows and leave 9 % 4 = 1 to report.
        const std::size_t codes = static_cast<std::size_t>(std::count(line.text.begin(), line.text.end(), '|')) - 1;
        const std::size_t cols = rows->front().size();
        if (codes % cols != 0)
            problem(line.lineNumber, std::to_string(codes % cols) + (codes % cols == 1 ? " code" : " codes") +
                                         " after the last complete row ignored");
        bool codesValid = true;
        for (std::size_t r = 0; r < rows->size(); ++r)
            for (std::size_t c = 0; c < cols; ++c) {
                const std::string& code = (*rows)[r][c];
                const std::string why = CodeProblem(code);
                if (why.empty()) continue;
                codesValid = false;
                problem(line.lineNumber, "code \"" + code + "\" (row " + std::to_string(r) + ", column " +
                                             std::to_string(c) + ") " + why);
            }
        const models::Level level(*rows);
        if (options.rows > 0 && (level.Rows() != options.rows || level.Cols() != options.cols))
            problem(line.lineNumber, "puzzle is " + std::to_string(level.Rows()) + "x" + std::to_string(level.Cols()) +
                                         ", the pack needs " + std::to_string(options.rows) + "x" +
                                         std::to_string(options.cols));
        // Tested only here so that bad codes and a wrong size are reported together. A puzzle of
        // the wrong size is still analysed and counted.
        if (!codesValid) continue;
        const PuzzleStats stats = PuzzleSolver::Analyse(level);
        if (stats.solutions == 0) {
            problem(line.lineNumber, "the puzzle has no solution");
            continue;
        }
        totals.Add(stats);
        if (options.each)
            report << path << ":" << line.lineNumber << ": " << stats.rows << "x" << stats.cols << " solutions "
                   << stats.solutions << (stats.capped ? "+" : "") << " dead ends " << stats.deadEnds << " decoys "
                   << stats.decoys << " difficulty " << stats.difficulty << "\n";
    }
    // Includes lines that failed a check, unlike totals.puzzles: with 2 of 10 puzzles unsolvable,
    // a minCount of 10 is met while the summary says 8.
    const int puzzles = static_cast<int>(LevelParser::PuzzleLines(text).size());
    if (puzzles == 0) problem(1, "the file holds no puzzles");
    else if (puzzles < options.minCount)
        problem(1, "holds " + std::to_string(puzzles) + " puzzles, at least " + std::to_string(options.minCount) + " needed");
    Report(path, totals, report);
    return count;
}
