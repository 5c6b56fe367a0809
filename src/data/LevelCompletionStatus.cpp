/*
 * Builds the record of a cleared level, stamped with the current version, and upgrades records
 * read from older files.
 */
#include "data/LevelCompletionStatus.h"

#include <utility>

#include "core/vocabulary/Constants.h"

namespace models {

LevelCompletionStatus::LevelCompletionStatus(std::string packId, int level, int noOfStars, float bestTime,
                                             int leastMistakes)
    : PackId(std::move(packId)),
      Level(level),
      NoOfStars(noOfStars),
      BestTime(bestTime),
      Version(Constants::LEVELSTATUS_VERSION),
      LeastMistakes(leastMistakes) {}

// The star count is passed on as 0.
LevelCompletionStatus::LevelCompletionStatus(std::string packId, int level, float bestTime, int leastMistakes)
    : LevelCompletionStatus(std::move(packId), level, 0, bestTime, leastMistakes) {}

// A record starts with all fields zero before it is read, so one whose file gives no version is
// also upgraded here. Records of other versions stay as they are.
void LevelCompletionStatus::SetValuesOnDeserialized() {
    // Version 0 did not count mistakes: its missing count reads as 0, which would look flawless.
    if (Version != 0) return;
    Version = Constants::LEVELSTATUS_VERSION;
    LeastMistakes = UPGRADED_MISTAKES;
}

LevelCompletionStatus& LevelCompletionStatus::UnknownFields(std::string fields) {
    _unknownFields = std::move(fields);
    return *this;
}

}  // namespace models
