// One puzzle line of a level file: "COLS|code|code|...|". Whatever the line, the parser either gives
// whole rows of exactly COLS codes, within the puzzle limits, or nothing with a reason, and the two
// entry points agree.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "core/puzzle/LevelParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto rows = LevelParser::ParseLine(line, error);
    const models::Level::Codes list = LevelParser::ToList(line);
    if (!rows) {
        FUZZ_CHECK(!error.empty());
        FUZZ_CHECK(list.empty());
        return 0;
    }
    FUZZ_CHECK(!rows->empty());
    FUZZ_CHECK(list == *rows);
    FUZZ_CHECK(line.size() <= LevelParser::MAX_LINE_BYTES);
    FUZZ_CHECK(rows->size() <= static_cast<std::size_t>(LevelParser::MAX_ROWS));
    const std::size_t cols = rows->front().size();
    FUZZ_CHECK(cols > 0 && cols <= static_cast<std::size_t>(LevelParser::MAX_COLUMNS));
    std::size_t codeBytes = 0;
    for (const auto& row : *rows) {
        FUZZ_CHECK(row.size() == cols);
        for (const std::string& code : row) {
            FUZZ_CHECK(code.find('|') == std::string::npos);
            codeBytes += code.size();
        }
    }
    // Every code came out of the line, each ended by its own "|".
    FUZZ_CHECK(codeBytes + rows->size() * cols <= line.size());
    return 0;
}
