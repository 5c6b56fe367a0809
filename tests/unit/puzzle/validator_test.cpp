// The level validator says what the game's loader says about a puzzle it refuses, naming file and line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/puzzle/Validator.h"
#include "core/puzzle/LevelParser.h"

namespace {

// Builds a one-column puzzle line: the column count 1, then one cell per row, alternating RA and
// RB. Column(3) gives "1|RA|RB|RA|".
std::string Column(int rows) {
    std::string line = "1|";
    for (int i = 0; i < rows; ++i) line += i % 2 ? "RB|" : "RA|";
    return line;
}

TEST(ValidatorTest, oversized_puzzles_are_problems_with_the_loaders_reason) {
    const std::string text = Column(3) + "\n" + Column(LevelParser::MAX_ROWS + 1) + "\n34|RA|\n" +
                             "1|" + std::string(LevelParser::MAX_LINE_BYTES, 'R') + "|\n";
    std::ostringstream problems, report;
    EXPECT_EQ(ValidateFile("Levels/big.txt", text, {}, problems, report), 3);
    EXPECT_EQ(problems.str(),
              "Levels/big.txt:2: 65 rows are more than the 64 a puzzle may have\n"
              "Levels/big.txt:3: the column count 34 is more than the 32 a puzzle may have\n"
              "Levels/big.txt:4: the line is 65539 bytes long; a puzzle line holds at most 65536\n");
    EXPECT_NE(report.str().find("Levels/big.txt: 1 puzzles"), std::string::npos) << report.str();
}

}  // namespace
