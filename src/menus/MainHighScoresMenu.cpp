/*
 * Writes the player's totals into the screen's texts and reads them back. Refresh recounts
 * everything from the player data and keeps no copy, so the texts themselves are the only state
 * the getters can report.
 */
#include "menus/MainHighScoresMenu.h"

#include "data/MetadataLoader.h"
#include "platform/UI.h"
#include "services/S.h"
#include "services/VariableManager.h"

namespace {

// Texts left out of the template are skipped here and read as empty below, so a partial screen
// still works.
void Set(platform::Text* text, std::string content) {
    if (text) text->Content(std::move(content));
}

std::string Content(platform::Text* text) { return text ? text->Content() : std::string(); }

}  // namespace

void MainHighScoresMenu::Refresh() {
    const models::PlayerData& data = S::VariableManager()->PlayerData();
    Set(_arcadeHighscore, std::to_string(data.ArcadeHighscore()));
    // The total is set in a smaller size by a rich-text tag: 12 levels of 300 becomes
    // "12/<size=40>300</size>".
    Set(_challengeLevelsCleared, std::to_string(data.CountCompletedLevels()) + "/<size=" + std::to_string(TOTAL_SIZE) +
                                     ">" + std::to_string(MetadataLoader::TotalNoOfLevels()) + "</size>");
    const auto [completedPacks, packs] = data.CountCompletedPacks();
    Set(_challengePacksCompleted, std::to_string(completedPacks) + " / " + std::to_string(packs));
    Set(_casualFastSolveMedals, std::to_string(data.CountFastSolveMedals()));
    Set(_caseualFlawlessMedals, std::to_string(data.CountFlawlessMedals()));
}

// These getters return the raw content, so the levels-cleared text includes its size tag.
std::string MainHighScoresMenu::ArcadeHighscoreText() { return Content(_arcadeHighscore); }
std::string MainHighScoresMenu::LevelsClearedText() { return Content(_challengeLevelsCleared); }
std::string MainHighScoresMenu::PacksCompletedText() { return Content(_challengePacksCompleted); }
std::string MainHighScoresMenu::FastSolveMedalsText() { return Content(_casualFastSolveMedals); }
std::string MainHighScoresMenu::FlawlessMedalsText() { return Content(_caseualFlawlessMedals); }
