#pragma once
// Reads level files ("Levels/" + pack key, one puzzle a line) and turns one line into a Level.
// A failed load is never fatal: the caller gets nothing, LastError() says why, and the log names
// the pack, the line and the fault, so a broken file can be found and mended.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/Level.h"
#include "data/LevelFileLines.h"

class LevelPackDetails;

class LevelService {
public:
    // Far above any puzzle the game is made for (8 x 8 at most), and still one a phone lays out and
    // draws at a steady frame rate; a line beyond them is refused, with the reason, before any of it
    // is built.
    static constexpr int MAX_ROWS = 64;
    static constexpr int MAX_COLUMNS = 32;
    // Room for the largest puzzle with codes of 30 characters: whatever is longer is not a puzzle.
    static constexpr std::size_t MAX_LINE_BYTES = 64 * 1024;

    // levelNo -1 picks a puzzle of the pack at random.
    std::optional<models::Level> LoadLevel(const std::string& levelPackId, int levelNo);
    // The Arcade pack of that size, named "{rows}x{cols}".
    std::optional<models::Level> LoadLevel(int rows, int cols, int levelNo);
    std::optional<models::Level> LoadLevel(const LevelPackDetails& levelPack, int levelNo);

    // Why the last load failed; empty after a load that succeeded.
    const std::string& LastError() const { return _lastError; }

    // The rows of one puzzle line; no rows when the line does not parse.
    static models::Level::Codes ToList(const std::string& levelString);
    // The same parse, with the reason when it yields nothing.
    static std::optional<models::Level::Codes> ParseLine(const std::string& levelString, std::string& error);
    // The lines of a level file that count as puzzles, numbered as the loader numbers them.
    static std::vector<PuzzleLine> PuzzleLines(const std::string& text) { return LevelFileLines::Split(text); }
    static std::string ArcadeKey(int rows, int cols);
    // Pack keys are plain names: anything that could leave the Levels folder is refused.
    static bool IsSafeKey(const std::string& key) { return LevelFileLines::IsSafeKey(key); }

private:
    std::optional<models::Level> Fail(const std::string& message);

    std::string _lastError;
};
