#include "menus/MainHighScoresMenu.h"

#include "data/MetadataLoader.h"
#include "platform/UI.h"
#include "services/S.h"
#include "services/VariableManager.h"

namespace {

platform::Text* TextNamed(platform::GameObject& root, const char* name) {
    platform::GameObject* o = root.FindDescendant(name);
    return o ? o->GetComponent<platform::Text>() : nullptr;
}

void Set(platform::Text* text, std::string content) {
    if (text) text->Content(std::move(content));
}

std::string Content(platform::Text* text) { return text ? text->Content() : std::string(); }

}  // namespace

void MainHighScoresMenu::Bind() {
    if (_bound) return;
    _bound = true;
    platform::GameObject& root = gameObject();
    _arcadeHighscore = TextNamed(root, "arcadeHighscore");
    _challengeLevelsCleared = TextNamed(root, "challengeLevelsCleared");
    _challengePacksCompleted = TextNamed(root, "challengePacksCompleted");
    _casualFastSolveMedals = TextNamed(root, "casualFastSolveMedals");
    _caseualFlawlessMedals = TextNamed(root, "caseualFlawlessMedals");
}

void MainHighScoresMenu::Refresh() {
    Bind();
    const models::PlayerData& data = S::VariableManager()->PlayerData();
    Set(_arcadeHighscore, std::to_string(data.ArcadeHighscore()));
    Set(_challengeLevelsCleared, std::to_string(data.CountCompletedLevels()) + "/<size=" + std::to_string(TOTAL_SIZE) +
                                     ">" + std::to_string(MetadataLoader::TotalNoOfLevels()) + "</size>");
    const auto [completedPacks, packs] = data.CountCompletedPacks();
    Set(_challengePacksCompleted, std::to_string(completedPacks) + " / " + std::to_string(packs));
    Set(_casualFastSolveMedals, std::to_string(data.CountFastSolveMedals()));
    Set(_caseualFlawlessMedals, std::to_string(data.CountFlawlessMedals()));
}

std::string MainHighScoresMenu::ArcadeHighscoreText() { Bind(); return Content(_arcadeHighscore); }
std::string MainHighScoresMenu::LevelsClearedText() { Bind(); return Content(_challengeLevelsCleared); }
std::string MainHighScoresMenu::PacksCompletedText() { Bind(); return Content(_challengePacksCompleted); }
std::string MainHighScoresMenu::FastSolveMedalsText() { Bind(); return Content(_casualFastSolveMedals); }
std::string MainHighScoresMenu::FlawlessMedalsText() { Bind(); return Content(_caseualFlawlessMedals); }
