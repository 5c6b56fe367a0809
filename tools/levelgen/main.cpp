// hueshape-levels: the level generator and validator.
//
//   hueshape-levels generate --rows R --cols K --count N --seed S
//                            [--min-difficulty D] [--max-difficulty D] [--colors C] [--shapes S]
//   hueshape-levels validate [--size RxK] [--min-count N] [--each] FILE...
//
// generate prints level lines in rising difficulty to stdout and a summary to stderr; the same
// arguments give the same lines on every platform. validate prints FILE:LINE: message for every
// problem to stderr, a statistics line per file to stdout, and exits with 1 if it found any.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/puzzle/Generator.h"
#include "core/puzzle/Validator.h"

namespace {

const char USAGE[] =
    "usage: hueshape-levels generate --rows R --cols K --count N --seed S\n"
    "                               [--min-difficulty D] [--max-difficulty D] [--colors C] [--shapes S]\n"
    "       hueshape-levels validate [--size RxK] [--min-count N] [--each] FILE...\n";

// Returns the exit code so that callers can report and leave in one statement. The 2 keeps a wrong
// command line apart from the 1 that means the work itself failed.
int Usage(const std::string& message) {
    std::cerr << "hueshape-levels: " << message << "\n" << USAGE;
    return 2;
}

// Accepts text only if strtoll consumes all of it, so "12x" gives nothing. A number too large for
// long long comes back as the type's limit, which the range check in ReadInt then refuses.
std::optional<long long> ParseNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0') return std::nullopt;
    return value;
}

// Reads "--name value" pairs into integers within [low, high]; false (after a message) on a bad one.
bool ReadInt(const std::vector<std::string>& args, std::size_t& i, long long low, long long high, long long& out) {
    // The comma operator prints the message, drops Usage's 2 and yields false; the caller returns
    // the 2 itself.
    if (i + 1 >= args.size()) return Usage(args[i] + " needs a value"), false;
    // Moves i onto the value, so the caller's own ++i goes on to the next option. From here the
    // option's name is args[i - 1].
    const auto value = ParseNumber(args[++i]);
    if (!value || *value < low || *value > high)
        return Usage(args[i - 1] + " must be a whole number from " + std::to_string(low) + " to " + std::to_string(high)), false;
    out = *value;
    return true;
}

int Generate(const std::vector<std::string>& args) {
    GeneratorOptions options;
    bool haveSeed = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        long long value = 0;
        const std::string& a = args[i];
        // Options that fill an int share one path through this pointer. It stays null for --seed
        // and for unknown names, so --seed has to be handled before the null check.
        int* target = a == "--rows"             ? &options.rows
                      : a == "--cols"           ? &options.cols
                      : a == "--count"          ? &options.count
                      : a == "--min-difficulty" ? &options.minDifficulty
                      : a == "--max-difficulty" ? &options.maxDifficulty
                      : a == "--colors"         ? &options.colors
                      : a == "--shapes"         ? &options.shapes
                                                : nullptr;
        if (a == "--seed") {
            // The seed takes the full unsigned 32-bit range, which does not fit the int targets.
            if (!ReadInt(args, i, 0, UINT32_MAX, value)) return 2;
            options.seed = static_cast<std::uint32_t>(value);
            haveSeed = true;
            continue;
        }
        if (!target) return Usage("unknown option " + a);
        // Rows and columns run from 1 to 20, the count from 1 to 100000, colours and shapes up to
        // 7, difficulties from 0 to 100. The lower bound of 0 also applies to --colors and
        // --shapes, so a 0 there passes here and is refused after the loop.
        const long long low = a == "--count" ? 1 : (a == "--rows" || a == "--cols") ? 1 : 0;
        const long long high = (a == "--rows" || a == "--cols") ? 20 : (a == "--colors" || a == "--shapes") ? 7
                               : a == "--count" ? 100000 : 100;
        if (!ReadInt(args, i, low, high, value)) return 2;
        *target = static_cast<int>(value);
    }
    if (!haveSeed) return Usage("generate needs --seed, so its output can be made again");
    if (options.colors < 1 || options.shapes < 1) return Usage("--colors and --shapes must be at least 1");
    // Compared only after the loop, since the two options may come in either order or be left at
    // their defaults.
    if (options.minDifficulty > options.maxDifficulty) return Usage("--min-difficulty is above --max-difficulty");

    std::string error;
    // Puzzles and an error can come back together: the lines are still printed, and the error then
    // makes the exit code 1.
    const std::vector<GeneratedPuzzle> puzzles = GeneratePuzzles(options, error);
    for (const GeneratedPuzzle& puzzle : puzzles) std::cout << puzzle.line << "\n";
    std::cerr << puzzles.size() << " puzzles of " << options.rows << "x" << options.cols << " from seed " << options.seed;
    // front() and back() must not be called on an empty result.
    if (!puzzles.empty())
        std::cerr << ", difficulty " << puzzles.front().stats.difficulty << " to " << puzzles.back().stats.difficulty;
    std::cerr << "\n";
    if (!error.empty()) {
        std::cerr << "hueshape-levels: " << error << "\n";
        return 1;
    }
    return 0;
}

int Validate(const std::vector<std::string>& args) {
    ValidateOptions options;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        long long value = 0;
        if (a == "--each") {
            options.each = true;
        } else if (a == "--min-count") {
            // The upper bound is INT_MAX because the value is narrowed to int below.
            if (!ReadInt(args, i, 0, INT_MAX, value)) return 2;
            options.minCount = static_cast<int>(value);
        } else if (a == "--size") {
            // The index moves only once a value is known to exist. Both numbers must be read, so
            // "3x4" sets 3 rows and 4 columns, while "3" is refused.
            if (i + 1 >= args.size() || std::sscanf(args[++i].c_str(), "%dx%d", &options.rows, &options.cols) != 2 ||
                options.rows < 1 || options.cols < 1)
                return Usage("--size needs ROWSxCOLS, such as 3x4");
        } else if (a.size() > 1 && a[0] == '-') {
            return Usage("unknown option " + a);
        } else {
            // A lone "-" also ends up here and is opened as a file of that name, not as standard
            // input.
            files.push_back(a);
        }
    }
    if (files.empty()) return Usage("validate needs at least one file");
    int problems = 0;
    for (const std::string& file : files) {
        // Binary mode hands over line endings exactly as stored, on platforms that would otherwise
        // translate them.
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::cerr << file << ":0: cannot be read\n";
            ++problems;
            continue;
        }
        std::ostringstream text;
        // An empty file inserts nothing and sets the stream's fail bit, but str() still gives an
        // empty string, so the file is validated like the others.
        text << in.rdbuf();
        problems += ValidateFile(file, text.str(), options, std::cerr, std::cout);
    }
    if (problems > 0) std::cerr << problems << " problems\n";
    // The count itself is not returned because many systems keep only the low 8 bits of an exit
    // code, and 256 problems would look like success.
    return problems > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage("no command");
    // This has to be a copy: erasing the first element shifts the others down, and a reference
    // would then name the first option.
    const std::string command = args.front();
    args.erase(args.begin());
    if (command == "generate") return Generate(args);
    if (command == "validate") return Validate(args);
    // Help that was asked for goes to stdout with exit code 0, unlike Usage, which writes to
    // stderr and gives 2.
    if (command == "--help" || command == "-h") return std::cout << USAGE, 0;
    return Usage("unknown command " + command);
}
