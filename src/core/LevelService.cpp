/*
 * Turns a pack key and a level number into a parsed level. The overloads for a grid size and for
 * pack details only work out the key and pass it to the string overload, which loads the text,
 * picks one puzzle line and parses it. A failed step returns through Fail, which leaves the reason
 * in _lastError.
 */
#include "core/LevelService.h"

#include <utility>

#include "data/Metadata.h"
#include "platform/AppServices.h"
#include "platform/Resources.h"

// Returns the empty optional itself, so a caller can log, record and leave in one return
// statement.
std::optional<models::Level> LevelService::Fail(const std::string& message) {
    _lastError = message;
    platform::Log(message);
    return std::nullopt;
}

std::optional<models::Level> LevelService::LoadLevel(const std::string& levelPackId, int levelNo) {
    platform::Log("Loading level: " + levelPackId + ", levelNo: " + std::to_string(levelNo));
    // Cleared first, so that a message from an earlier failed load does not outlive a successful
    // one.
    _lastError.clear();
    const std::string pack = "Level pack \"" + levelPackId + "\": ";
    // The key becomes part of a resource path below, so it has to pass this check first.
    if (!LevelParser::IsSafeKey(levelPackId)) return Fail(pack + "refused: a pack key is a plain name");
    const std::optional<std::string> text = platform::Resources::LoadText("Levels/" + levelPackId);
    if (!text) return Fail(pack + "the level file Levels/" + levelPackId + " is missing or unreadable");

    const std::vector<PuzzleLine> lines = LevelParser::PuzzleLines(*text);
    if (lines.empty()) return Fail(pack + "the level file holds no puzzles");
    const int count = static_cast<int>(lines.size());
    // -1 asks for a random puzzle; other numbers count from zero, so a file of 3 puzzles takes 0
    // to 2.
    const int chosen = levelNo == -1 ? platform::Random::Range(0, count) : levelNo;
    if (chosen < 0 || chosen >= count)
        return Fail(pack + "level " + std::to_string(levelNo) + " is out of range (the file holds " +
                    std::to_string(count) + " puzzles)");

    const PuzzleLine& line = lines[static_cast<std::size_t>(chosen)];
    std::string error;
    std::optional<models::Level::Codes> rows = LevelParser::ParseLine(line.text, error);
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
    // The rows are moved out here, so whatever reads them, like the check above, has to come
    // earlier. A short code is only logged and leaves _lastError empty.
    return models::Level(std::move(*rows));
}

std::optional<models::Level> LevelService::LoadLevel(int rows, int cols, int levelNo) {
    return LoadLevel(LevelParser::ArcadeKey(rows, cols), levelNo);
}

std::optional<models::Level> LevelService::LoadLevel(const LevelPackDetails& levelPack, int levelNo) {
    return LoadLevel(levelPack.Key, levelNo);
}
