#pragma once
// The player's records in one place: the best Arcade score and, for Casual, levels cleared, packs
// completed and medals won. It recounts every time it comes into view, so a game just played shows at
// once on the way back from the Level scene.
//
// The template hands it its texts: "arcadeHighscore", "challengeLevelsCleared", "challengePacksCompleted",
// "casualFastSolveMedals", "caseualFlawlessMedals".
#include <string>

#include "services/Menu.h"

namespace platform {
class Text;
}

class MainHighScoresMenu : public Menu {
public:
    // The size of the total after the levels-cleared count.
    static constexpr int TOTAL_SIZE = 40;

    struct Parts {
        platform::Text* arcadeHighscore = nullptr;
        platform::Text* challengeLevelsCleared = nullptr;
        platform::Text* challengePacksCompleted = nullptr;
        platform::Text* casualFastSolveMedals = nullptr;
        platform::Text* caseualFlawlessMedals = nullptr;
    };

    explicit MainHighScoresMenu(const Parts& parts)
        : _arcadeHighscore(parts.arcadeHighscore),
          _challengeLevelsCleared(parts.challengeLevelsCleared),
          _challengePacksCompleted(parts.challengePacksCompleted),
          _casualFastSolveMedals(parts.casualFastSolveMedals),
          _caseualFlawlessMedals(parts.caseualFlawlessMedals) {}
    const char* KindName() const override { return "MainHighScoresMenu"; }
    void OnEnable() override { Refresh(); }

    void Refresh();

    // The texts as they are now, for tests and the driver.
    std::string ArcadeHighscoreText();
    std::string LevelsClearedText();
    std::string PacksCompletedText();
    std::string FastSolveMedalsText();
    std::string FlawlessMedalsText();

private:
    platform::Text* _arcadeHighscore = nullptr;
    platform::Text* _challengeLevelsCleared = nullptr;
    platform::Text* _challengePacksCompleted = nullptr;
    platform::Text* _casualFastSolveMedals = nullptr;
    platform::Text* _caseualFlawlessMedals = nullptr;
};
