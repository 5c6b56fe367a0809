#pragma once
// Reads level files ("Levels/" + pack key, one puzzle a line) from the resources and hands a line to
// the parser.
// A failed load is never fatal: the caller gets nothing, LastError() says why, and the log names
// the pack, the line and the fault, so a broken file can be found and mended.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/puzzle/Level.h"
#include "core/puzzle/LevelParser.h"

class LevelPackDetails;

class LevelService {
public:
    static constexpr int MAX_ROWS = LevelParser::MAX_ROWS;
    static constexpr int MAX_COLUMNS = LevelParser::MAX_COLUMNS;
    static constexpr std::size_t MAX_LINE_BYTES = LevelParser::MAX_LINE_BYTES;

    // levelNo -1 picks a puzzle of the pack at random.
    std::optional<models::Level> LoadLevel(const std::string& levelPackId, int levelNo);
    // The Arcade pack of that size, named "{rows}x{cols}".
    std::optional<models::Level> LoadLevel(int rows, int cols, int levelNo);
    std::optional<models::Level> LoadLevel(const LevelPackDetails& levelPack, int levelNo);

    // Why the last load failed; empty after a load that succeeded.
    const std::string& LastError() const { return _lastError; }

    // The parser's operations, for the callers that read levels through the service.
    static models::Level::Codes ToList(const std::string& levelString) { return LevelParser::ToList(levelString); }
    static std::optional<models::Level::Codes> ParseLine(const std::string& levelString, std::string& error) {
        return LevelParser::ParseLine(levelString, error);
    }
    static std::vector<PuzzleLine> PuzzleLines(const std::string& text) { return LevelParser::PuzzleLines(text); }
    static std::string ArcadeKey(int rows, int cols) { return LevelParser::ArcadeKey(rows, cols); }
    static bool IsSafeKey(const std::string& key) { return LevelParser::IsSafeKey(key); }

private:
    std::optional<models::Level> Fail(const std::string& message);

    std::string _lastError;
};
