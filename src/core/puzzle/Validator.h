#pragma once
// Checks level files line by line: format, cell codes, solvability, and gathers statistics.
#include <ostream>
#include <string>
#include <vector>

struct ValidateOptions {
    // When set, every puzzle must have exactly this size ("RxC"), as an Arcade pack needs.
    int rows = 0;
    int cols = 0;
    int minCount = 0;
    bool each = false;  // a statistics line per puzzle
};

// Problems go to `problems` as FILE:LINE: message, statistics to `report`. Returns the number of
// problems found.
int ValidateFile(const std::string& path, const std::string& text, const ValidateOptions& options,
                 std::ostream& problems, std::ostream& report);
