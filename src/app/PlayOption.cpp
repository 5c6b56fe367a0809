/*
 * Carries out a --play request by storing the chosen mode in the VariableManager and then asking
 * for the Level scene. ApplyPlayOption picks the branch from the text's prefix; the Casual, daily
 * and Zen helpers check the request first and store it only when it can be played, so a refusal
 * leaves the run-time state as it was. The scene is requested last, after a success, and main
 * makes the switch afterwards with ApplyPendingSceneSwitch.
 */
#include "app/PlayOption.h"

#include <cstdlib>
#include <cstdint>
#include <iostream>
#include <optional>

#include "core/vocabulary/Constants.h"
#include "core/puzzle/CivilDate.h"
#include "core/vocabulary/GameEnums.h"
#include "data/MetadataLoader.h"
#include "services/S.h"
#include "services/SceneLoader.h"
#include "services/VariableManager.h"

namespace app {

namespace {

bool PlayCasual(const std::string& play, VariableManager& variables, std::ostream& err) {
    // The command line has already checked the shape: "casual:", a key, ":", digits.
    const std::size_t colon = play.find(':', 7);
    // The prefix "casual:" is 7 characters long. In "casual:easy:12" the second colon is at 11,
    // which gives the key "easy" and the digits "12".
    const std::string key = play.substr(7, colon - 7);
    const std::string digits = play.substr(colon + 1);
    const auto pack = MetadataLoader::LevelPack(key);
    if (!pack) {
        err << "hueshape: --play " << play << ": there is no level pack \"" << key << "\" in the catalogue\n";
        return false;
    }
    // Nine digits always fit an int, so the cast below cannot overflow; anything longer becomes -1
    // and is refused by the range check.
    const long level = digits.size() > 9 ? -1 : std::strtol(digits.c_str(), nullptr, 10);
    if (level < 0 || level >= pack->NoOfLevels) {
        err << "hueshape: --play " << play << ": pack \"" << key << "\" has levels 0 to " << pack->NoOfLevels - 1
            << "\n";
        return false;
    }
    variables.GameMode(GameModes::Casual).CurrentLevelPack(pack).CurrentLevel(static_cast<int>(level));
    return true;
}

// "daily:YYYY-MM-DD" practises that day: its five puzzles, recording nothing.
bool PlayDaily(const std::string& play, VariableManager& variables, std::ostream& err) {
    std::optional<std::int64_t> practiceDay;
    if (play != "daily") {
        const std::string text = play.substr(6);
        const std::optional<CivilDate> date = ParseDate(text);
        if (!date) {
            err << "hueshape: --play " << play << ": \"" << text << "\" is not a date YYYY-MM-DD (1970 to 9999)\n";
            return false;
        }
        practiceDay = DayNumber(*date);
    }
    // The day is handed over even when empty, so that plain "daily" asks for the player's own
    // challenge and not for practice.
    variables.GameMode(GameModes::TimeTrial).DailyPracticeDay(practiceDay);
    return true;
}

// Counts the player's completed levels against the unlock threshold; having exactly that many is
// enough.
bool PlayZen(VariableManager& variables, std::ostream& err) {
    const int cleared = static_cast<int>(variables.PlayerData().CompletedLevels().size());
    if (cleared < Constants::ZEN_UNLOCK) {
        err << "hueshape: Zen opens after " << Constants::ZEN_UNLOCK << " cleared Casual levels; this player has "
            << cleared << "\n";
        return false;
    }
    variables.GameMode(GameModes::Zen);
    return true;
}

}  // namespace

bool ApplyPlayOption(const std::string& play) { return ApplyPlayOption(play, std::cerr); }

bool ApplyPlayOption(const std::string& play, std::ostream& err) {
    if (play.empty()) return true;
    VariableManager* variables = S::VariableManager();
    bool ok = false;
    if (play == "arcade") {
        variables->GameMode(GameModes::Arcade);
        ok = true;
    } else if (play == "zen") {
        ok = PlayZen(*variables, err);
    } else if (play == "daily" || play.rfind("daily:", 0) == 0) {
        // Text without a second colon, such as "casual:easy", fails the Casual test below and gets
        // the usage message, so PlayCasual can rely on finding that colon.
        ok = PlayDaily(play, *variables, err);
    } else if (play.rfind("casual:", 0) == 0 && play.find(':', 7) != std::string::npos) {
        ok = PlayCasual(play, *variables, err);
    } else {
        err << "hueshape: --play wants casual:PACK:LEVEL, arcade, zen, daily or daily:YYYY-MM-DD, got " << play << "\n";
    }
    if (ok) SceneLoader::Load(Scenes::Level);
    return ok;
}

}  // namespace app
