#include "core/LevelService.h"

#include <cctype>
#include <climits>
#include <utility>

#include "data/Metadata.h"
#include "platform/AppServices.h"
#include "platform/Resources.h"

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
    if (i == text.size()) return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        value = value * 10 + (text[i] - '0');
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
            tokens.push_back(line.substr(start));
            return tokens;
        }
        tokens.push_back(line.substr(start, bar - start));
        start = bar + 1;
    }
}

}  // namespace

std::optional<models::Level::Codes> LevelService::ParseLine(const std::string& levelString, std::string& error) {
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
    const std::size_t wholeRows = (tokens.size() - 1) / static_cast<std::size_t>(*cols);
    if (wholeRows > static_cast<std::size_t>(MAX_ROWS)) {
        error = std::to_string(wholeRows) + " rows are more than the " + std::to_string(MAX_ROWS) +
                " a puzzle may have";
        return std::nullopt;
    }
    models::Level::Codes rows;
    models::Level::RowCodes current;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        current.push_back(std::move(tokens[i]));
        if (static_cast<int>(current.size()) == *cols) {
            rows.push_back(std::move(current));
            current.clear();
        }
    }
    if (rows.empty()) {
        error = "no complete row: " + std::to_string(*cols) + " columns but only " +
                std::to_string(tokens.size() - 1) + " codes";
        return std::nullopt;
    }
    return rows;
}

models::Level::Codes LevelService::ToList(const std::string& levelString) {
    std::string ignored;
    return ParseLine(levelString, ignored).value_or(models::Level::Codes{});
}

std::string LevelService::ArcadeKey(int rows, int cols) { return std::to_string(rows) + "x" + std::to_string(cols); }

std::optional<models::Level> LevelService::Fail(const std::string& message) {
    _lastError = message;
    platform::Log(message);
    return std::nullopt;
}

std::optional<models::Level> LevelService::LoadLevel(const std::string& levelPackId, int levelNo) {
    platform::Log("Loading level: " + levelPackId + ", levelNo: " + std::to_string(levelNo));
    _lastError.clear();
    const std::string pack = "Level pack \"" + levelPackId + "\": ";
    if (!IsSafeKey(levelPackId)) return Fail(pack + "refused: a pack key is a plain name");
    const std::optional<std::string> text = platform::Resources::LoadText("Levels/" + levelPackId);
    if (!text) return Fail(pack + "the level file Levels/" + levelPackId + " is missing or unreadable");

    const std::vector<PuzzleLine> lines = PuzzleLines(*text);
    if (lines.empty()) return Fail(pack + "the level file holds no puzzles");
    const int count = static_cast<int>(lines.size());
    const int chosen = levelNo == -1 ? platform::Random::Range(0, count) : levelNo;
    if (chosen < 0 || chosen >= count)
        return Fail(pack + "level " + std::to_string(levelNo) + " is out of range (the file holds " +
                    std::to_string(count) + " puzzles)");

    const PuzzleLine& line = lines[static_cast<std::size_t>(chosen)];
    std::string error;
    std::optional<models::Level::Codes> rows = ParseLine(line.text, error);
    if (!rows)
        return Fail(pack + "line " + std::to_string(line.lineNumber) + " (level " + std::to_string(chosen) +
                    "): " + error);
    // A code needs a colour and a shape letter; a shorter one still loads (its shape reads as A), but
    // the content author hears of it.
    for (const auto& row : *rows)
        for (const std::string& code : row)
            if (code.size() < 2)
                platform::Log(pack + "line " + std::to_string(line.lineNumber) + " (level " + std::to_string(chosen) +
                              "): the code \"" + code + "\" lacks a shape letter; it reads as shape A");
    return models::Level(std::move(*rows));
}

std::optional<models::Level> LevelService::LoadLevel(int rows, int cols, int levelNo) {
    return LoadLevel(ArcadeKey(rows, cols), levelNo);
}

std::optional<models::Level> LevelService::LoadLevel(const LevelPackDetails& levelPack, int levelNo) {
    return LoadLevel(levelPack.Key, levelNo);
}
