// Zen on the real Level scene: random picks among the cleared levels, the caption of each new puzzle,
// the count that a solve and a skip both raise, the next grid one screen up and the camera's glide to
// it, a skip pressed twice, and records that cannot be played.
#include <set>
#include <utility>

#include "LevelSceneFixture.h"
#include "Required.h"
#include "core/ExtensionMethods.h"
#include "core/LineDrawer.h"
#include "data/Metadata.h"
#include "modes/ZenMode.h"

using models::LevelCompletionStatus;
using namespace levelscene;

namespace {

// Long enough for the last segment, the camera's one-second glide and the new start node's segment.
constexpr int PUZZLE_CHANGE_FRAMES = 90;

class ZenTest : public LevelSceneTest {
protected:
    // Ten cleared levels of the first pack.
    void TenCleared(const std::string& pack = "dlp01") {
        std::vector<LevelCompletionStatus> records;
        for (int k = 0; k < 10; ++k) records.emplace_back(pack, k, 5.0f, 0);
        Variables().PlayerData().CompletedLevels(std::move(records));
    }
    ZenMode& Zen() {
        return Required(dynamic_cast<ZenMode*>(&Mode()), "the zen mode");
    }
    // The caption the screen should show for the run-time state's puzzle.
    std::string ExpectedCaption() {
        return ZenMode::Caption(*Variables().CurrentLevelPack(), Variables().CurrentLevel());
    }
    std::pair<std::string, int> Picked() { return {Variables().CurrentLevelPack()->Key, Variables().CurrentLevel()}; }
};

TEST_F(ZenTest, it_starts_on_a_cleared_level_with_its_caption_and_no_timer) {
    TenCleared();
    OpenLevelScene(GameModes::Zen);
    ZenMode& zen = Zen();
    EXPECT_EQ(zen.GameState(), GameStates::PLAYING);
    EXPECT_EQ(Picked().first, "dlp01");
    EXPECT_LT(Picked().second, 10);
    EXPECT_EQ(Screen().ScoreDisplay()->Content(), ExpectedCaption());
    const std::string title = Variables().CurrentLevelPack()->Title;
    EXPECT_NE(ExpectedCaption().find(">" + title + "</color>\nLevel " + std::to_string(Picked().second + 1)),
              std::string::npos);
    EXPECT_EQ(Screen().TimeDisplay()->Content(), "0");
    EXPECT_FALSE(Screen().TimerBox() && Screen().TimerBox()->ActiveSelf());
    EXPECT_FALSE(zen.ShowQuitPopup());
    EXPECT_FALSE(zen.ShowRestartPopup());
}

TEST_F(ZenTest, a_solve_counts_lays_out_the_next_puzzle_one_screen_up_and_names_it) {
    TenCleared();
    OpenLevelScene(GameModes::Zen);
    ZenMode& zen = Zen();
    const float H = ExtensionMethods::Height(*zen.MainCamera());
    const float cameraY = zen.MainCamera()->transform().Position().y;
    const float gridY = zen.CurrentGrid()->transform().Position().y;

    // A wrong turn and a cut-back on the way cost nothing.
    const std::vector<Cell*> solution = Solution(zen);
    ASSERT_FALSE(solution.empty());
    zen.OnCellPress(*solution.front());
    zen.OnCellPress(StartNode(zen));
    Solve(zen);
    EXPECT_EQ(zen.Score(), 1);
    EXPECT_EQ(zen.GameState(), GameStates::NOT_PLAYING);
    EXPECT_EQ(Screen().TimeDisplay()->Content(), "1");
    ASSERT_EQ(zen.Grids().size(), 2u);
    EXPECT_NEAR(zen.Grids()[1]->transform().Position().y - gridY, H, 1e-4f);
    // The caption names the puzzle to come, not the one just solved.
    EXPECT_EQ(Screen().ScoreDisplay()->Content(), ExpectedCaption());
    EXPECT_EQ(zen.Levels()[1], zen.Levels().back());

    Frames(PUZZLE_CHANGE_FRAMES);
    EXPECT_EQ(zen.GameState(), GameStates::PLAYING);
    ASSERT_EQ(zen.Grids().size(), 1u);
    EXPECT_NEAR(zen.CurrentGrid()->transform().Position().y - gridY, H, 1e-4f);
    EXPECT_NEAR(zen.MainCamera()->transform().Position().y - cameraY, H, 0.05f);
    EXPECT_EQ(zen.CurrentPath(), std::vector<Cell*>{&StartNode(zen)});
    EXPECT_EQ(zen.PathLineDrawer()->Count(), 1);
    EXPECT_EQ(zen.ShapeFields().size(), 1u);
    // Move pointers show the way on from the new start node.
    int pointers = 0;
    for (Cell* cell : *(*zen.CurrentGrid())[1]) pointers += cell->WantsPointer() ? 1 : 0;
    EXPECT_EQ(pointers, static_cast<int>((*zen.CurrentGrid())[1]->Cells().size()));

    Solve(zen);
    EXPECT_EQ(zen.Score(), 2);
}

TEST_F(ZenTest, a_skip_counts_like_a_solve_and_a_second_press_meanwhile_does_nothing) {
    TenCleared();
    OpenLevelScene(GameModes::Zen);
    ZenMode& zen = Zen();
    const int hints = Variables().NoOfHints();
    zen.UseHint();
    EXPECT_EQ(zen.GameState(), GameStates::NOT_PLAYING);
    EXPECT_TRUE(zen.IsRevealing());
    Frames(10);
    zen.UseHint();
    // The reveal draws a cell every half second or so; the camera glides after it.
    for (int i = 0; i < 600 && zen.Grids().size() != 2; ++i) Frames(1);
    ASSERT_EQ(zen.Grids().size(), 2u);
    EXPECT_EQ(zen.Score(), 1);
    EXPECT_EQ(Screen().ScoreDisplay()->Content(), ExpectedCaption());
    zen.UseHint();
    Frames(PUZZLE_CHANGE_FRAMES);
    EXPECT_EQ(zen.Score(), 1);
    EXPECT_EQ(zen.GameState(), GameStates::PLAYING);
    EXPECT_EQ(zen.Grids().size(), 1u);
    EXPECT_FALSE(zen.IsRevealing());
    EXPECT_EQ(Variables().NoOfHints(), hints);
    // The pause menu shows the count.
    GameManager::Current()->Pause();
    EXPECT_EQ(Screen().PauseMenu()->TimeRemainingTextUi()->Content(), "1");
}

TEST_F(ZenTest, picks_are_independent_so_a_level_can_come_again_at_once) {
    Variables().PlayerData().CompletedLevels({{"dlp01", 4, 5.0f, 0}});
    OpenLevelScene(GameModes::Zen);
    ZenMode& zen = Zen();
    const models::Level first = zen.CurrentLevel();
    Solve(zen);
    ASSERT_EQ(zen.Levels().size(), 2u);
    EXPECT_EQ(zen.Levels()[1], first);
    EXPECT_EQ(Picked(), std::make_pair(std::string("dlp01"), 4));
}

TEST_F(ZenTest, every_cleared_level_can_be_picked) {
    platform::Random::Seed(7);
    TenCleared();
    OpenLevelScene(GameModes::Zen);
    ZenMode& zen = Zen();
    std::set<int> seen{Picked().second};
    for (int i = 0; i < 100 && seen.size() < 10; ++i) {
        Solve(zen);
        seen.insert(Picked().second);
        Frames(PUZZLE_CHANGE_FRAMES);
    }
    EXPECT_EQ(seen.size(), 10u);
}

TEST_F(ZenTest, records_of_packs_that_are_gone_are_passed_over) {
    Variables().PlayerData().CompletedLevels({{"gonepack", 0, 5.0f, 0}, {"dlp01", 2, 5.0f, 0}, {"gonepack", 1, 5.0f, 0}});
    OpenLevelScene(GameModes::Zen);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Picked(), std::make_pair(std::string("dlp01"), 2));
        Solve(Zen());
        Frames(PUZZLE_CHANGE_FRAMES);
    }
    EXPECT_TRUE(Logged("gonepack"));
}

TEST_F(ZenTest, with_nothing_playable_it_says_so_and_returns_to_the_main_menu) {
    Variables().PlayerData().CompletedLevels({{"gonepack", 0, 5.0f, 0}});
    Variables().Menu(Menus::Main_ChallengeMode);
    OpenLevelScene(GameModes::Zen);
    EXPECT_EQ(Zen().GameState(), GameStates::NOT_PLAYING);
    ConfirmationPopup* popup = OpenConfirmation();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->MessageText(), "This level could not be loaded.");
    popup->YesButtonUi()->Click();
    Frames(SCENE_CHANGE_FRAMES);
    EXPECT_EQ(SceneLoader::CurrentScene(), Scenes::Main);
    EXPECT_EQ(Variables().Menu(), Menus::Main_Main);
}

TEST_F(ZenTest, quitting_returns_to_the_main_menu) {
    TenCleared();
    OpenLevelScene(GameModes::Zen);
    Variables().Menu(Menus::Main_Settings);
    Zen().Quit();
    Frames(SCENE_CHANGE_FRAMES);
    EXPECT_EQ(SceneLoader::CurrentScene(), Scenes::Main);
    EXPECT_EQ(Variables().Menu(), Menus::Main_Main);
    // Zen writes nothing to the player's records.
    EXPECT_EQ(Variables().PlayerData().CompletedLevels().size(), 10u);
}

}  // namespace
