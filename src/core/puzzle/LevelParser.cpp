/*
 * Turns level-file text into rows of cell codes. PuzzleLines picks the non-blank lines out of a
 * whole file, and ParseLine splits one of them at the bars, reads the column count from the first
 * token and groups the rest into rows. Limits are checked before rows are built, and the first
 * failure ends the parse with its reason in error. The codes themselves are not checked here.
 */
#include "core/puzzle/LevelParser.h"

#include <cctype>
#include <climits>
#include <utility>

namespace {

bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string Trim(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// A decimal integer with an optional sign and white space around it; anything else, including a
// value that does not fit an int, is not a column count.
std::optional<int> ParseInt(const std::string& token) {
    const std::string text = Trim(token);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Empty text, or a sign with nothing after it, has no digits to read.
    if (i == text.size()) return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        value = value * 10 + (text[i] - '0');
        // Stopping here keeps a long run of digits from overflowing value. One above INT_MAX is
        // let through because -2147483648 is a valid int; without the minus sign the range check
        // below refuses it.
        if (value > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

std::vector<std::string> SplitTokens(const std::string& line) {
    std::vector<std::string> tokens;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = line.find('|', start);
        if (bar == std::string::npos) {
            // The rest after the last bar is added even when empty, so there is at least one token
            // and the caller's pop_back is valid.
            tokens.push_back(line.substr(start));
            return tokens;
        }
        tokens.push_back(line.substr(start, bar - start));
        start = bar + 1;
    }
}

}  // namespace

std::optional<models::Level::Codes> LevelParser::ParseLine(const std::string& levelString, std::string& error) {
    if (levelString.size() > MAX_LINE_BYTES) {
        error = "the line is " + std::to_string(levelString.size()) + " bytes long; a puzzle line holds at most " +
                std::to_string(MAX_LINE_BYTES);
        return std::nullopt;
    }
    std::vector<std::string> tokens = SplitTokens(levelString);
    // What follows the last "|" (nothing, or the CR of a CR LF file) is never a code.
    tokens.pop_back();
    if (tokens.empty()) {
        error = "no \"|\" on the line, so there is no column count";
        return std::nullopt;
    }
    const std::optional<int> cols = ParseInt(tokens.front());
    if (!cols) {
        error = "the column count \"" + Trim(tokens.front()) + "\" is not a whole number";
        return std::nullopt;
    }
    if (*cols <= 0) {
        error = "the column count " + std::to_string(*cols) + " is not positive";
        return std::nullopt;
    }
    if (*cols > MAX_COLUMNS) {
        error = "the column count " + std::to_string(*cols) + " is more than the " + std::to_string(MAX_COLUMNS) +
                " a puzzle may have";
        return std::nullopt;
    }
    // Rounds down, and relies on the check above that the count is positive. With 3 columns and 4
    // codes this is 1 row; the fourth code stays in current and is dropped.
    const std::size_t wholeRows = (tokens.size() - 1) / static_cast<std::size_t>(*cols);
    if (wholeRows > static_cast<std::size_t>(MAX_ROWS)) {
        error = std::to_string(wholeRows) + " rows are more than the " + std::to_string(MAX_ROWS) +
                " a puzzle may have";
        return std::nullopt;
    }
    models::Level::Codes rows;
    models::Level::RowCodes current;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        // Moving a token out empties the string but leaves tokens.size() as it was, so the code
        // count in the message below still holds.
        current.push_back(std::move(tokens[i]));
        if (static_cast<int>(current.size()) == *cols) {
            rows.push_back(std::move(current));
            // A moved-from vector has no specified content, so it is cleared before the next row
            // is gathered.
            current.clear();
        }
    }
    // Reached with fewer codes than columns: "3|" has 0 codes for 3 columns.
    if (rows.empty()) {
        error = "no complete row: " + std::to_string(*cols) + " columns but only " +
                std::to_string(tokens.size() - 1) + " codes";
        return std::nullopt;
    }
    return rows;
}

models::Level::Codes LevelParser::ToList(const std::string& levelString) {
    std::string ignored;
    // The reason is thrown away, so a caller sees a failed parse only as an empty grid.
    return ParseLine(levelString, ignored).value_or(models::Level::Codes{});
}

std::vector<PuzzleLine> LevelParser::PuzzleLines(const std::string& text) {
    std::vector<PuzzleLine> lines;
    std::size_t start = 0;
    int number = 1;
    // Only line feeds end a line; a CR stays on its line and is ignored after the last "|".
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line needs no line feed; start then goes past the text's size and ends the
        // loop.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // Blank lines are skipped but still counted, so the numbers match the lines of the file.
        if (!Trim(line).empty()) lines.push_back({number, std::move(line)});
        start = end + 1;
        ++number;
    }
    return lines;
}

std::string LevelParser::ArcadeKey(int rows, int cols) { return std::to_string(rows) + "x" + std::to_string(cols); }

bool LevelParser::IsSafeKey(const std::string& key) {
    // Two dots are refused anywhere in the key, so "a..b" fails as well. The search for '\0' finds
    // a NUL inside the string, where a C string would end early.
    return !key.empty() && key.find("..") == std::string::npos && key.find('/') == std::string::npos &&
           key.find('\\') == std::string::npos && key.find('\0') == std::string::npos;
}
