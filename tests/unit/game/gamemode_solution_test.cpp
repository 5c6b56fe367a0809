// The solution search on grids the mode builds, against a brute-force search and the pure solver;
// hints along the solution one row at a time; the advert offer for a hint with its rolling hour; and the
// reveal's order of pauses, notes and lines.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Required.h"
#include "TestMode.h"
#include "core/puzzle/PuzzleSolver.h"
#include "core/TarvexUtils.h"
#include "data/Colors.h"
#include "platform/AppServices.h"
#include "services/AdMobManager.h"
#include "services/ConfirmationPopup.h"

using namespace testmode;

namespace {

class SolutionTest : public ModeTest {
protected:
    // The solution as (row, column) pairs, start node first.
    static std::vector<std::pair<int, int>> Cells(const std::vector<Cell*>& path) {
        std::vector<std::pair<int, int>> cells;
        for (const Cell* c : path) cells.emplace_back(c->Row(), c->Col());
        return cells;
    }
    static void SetHints(int hints) { S::VariableManager()->PlayerData().NoOfHints(hints); }
    static int Hints() { return S::VariableManager()->NoOfHints(); }
};

struct PathCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<int> columns;  // of rows 1 .. R; empty: no solution
};

TEST_F(SolutionTest, get_path_takes_the_leftmost_way_at_every_row) {
    const std::vector<PathCase> cases = {
        {"the leftmost cell of row 1 leads up, so do the others", {"RA RB RC", "RD RE RF"}, {0, 0}},
        {"row 1 agrees, row 2 differs: the left one of row 2", {"GA YB VC", "RE GC GD", "OF GE GF"}, {0, 1, 1}},
        // BA is a dead end reached first from RA; from GA it is not searched again, and GB still is.
        {"a dead end met twice", {"RA GA", "BA GB", "GC OD"}, {1, 1, 0}},
        {"a later row decides against the leftmost start", {"RA GB", "RC GD", "YE GF"}, {1, 1, 1}},
        {"nothing reaches the top row", {"RA", "GB"}, {}},
        {"a top row never reached", {"RA GB", "RC GD", "YE BF"}, {}},
        {"one row, every cell an answer", {"VG OF IE"}, {0}},
    };
    std::vector<models::Level> levels;
    for (const PathCase& c : cases) levels.push_back(MakeLevel(c.rows));
    TestMode& mode = StartMode(levels);
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Cell*> path = TarvexUtils::GetPath(*mode.CurrentGrid());
        std::vector<std::pair<int, int>> expected;
        const int rows = static_cast<int>(c.rows.size());
        if (!c.columns.empty()) {
            expected.emplace_back(0, 0);
            for (int r = 0; r < rows; ++r) expected.emplace_back(r + 1, c.columns[static_cast<std::size_t>(r)]);
        }
        expected.emplace_back(rows + 1, 0);
        EXPECT_EQ(Cells(path), expected);
        // The same answer as the solver that checks the shipped levels.
        EXPECT_EQ(PuzzleSolver::FindPath(mode.CurrentLevel()), c.columns);
        // The next case's grid, built from the pool of this one's cells.
        mode.DestroyGrid(*mode.CurrentGrid());
        mode._grids.erase(mode._grids.begin());
        mode._levels.erase(mode._levels.begin());
        mode.CreateGrid();
    }
}

// Every column sequence in lexicographic order, bottom row first; the first that the move rule allows
// from the start node to the end node, or none.
std::vector<int> BruteForce(models::GameGrid& grid) {
    const int rows = static_cast<int>(grid.Rows().size()) - 2;
    const int cols = static_cast<int>(grid[1]->Cells().size());
    std::vector<int> columns(static_cast<std::size_t>(rows), 0);
    for (;;) {
        bool ok = true;
        for (int r = 1; r < rows && ok; ++r)
            ok = (*grid[static_cast<std::size_t>(r)])[static_cast<std::size_t>(columns[static_cast<std::size_t>(r - 1)])]
                     ->CanGoTo(*(*grid[static_cast<std::size_t>(r + 1)])[static_cast<std::size_t>(columns[static_cast<std::size_t>(r)])]);
        if (ok) return columns;
        int i = rows - 1;
        while (i >= 0 && ++columns[static_cast<std::size_t>(i)] == cols) columns[static_cast<std::size_t>(i--)] = 0;
        if (i < 0) return {};
    }
}

TEST_F(SolutionTest, on_random_grids_get_path_finds_exactly_the_smallest_solution) {
    std::mt19937 random(20240611);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // Few colours and shapes so that about half the grids can be solved.
    const std::string colours = "ROYG", shapes = "ABCD";
    std::vector<models::Level> levels;
    for (int i = 0; i < 300; ++i) {
        const int rows = 1 + below(6), cols = 1 + below(4);
        const int letters = 3 + below(2);
        std::vector<std::string> text;
        for (int r = 0; r < rows; ++r) {
            std::string row;
            for (int c = 0; c < cols; ++c) {
                if (c) row += ' ';
                row += colours[static_cast<std::size_t>(below(letters))];
                row += shapes[static_cast<std::size_t>(below(letters))];
            }
            text.push_back(row);
        }
        levels.push_back(MakeLevel(text));
    }
    TestMode& mode = StartMode(levels);
    int solvable = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        models::GameGrid& grid = *mode.CurrentGrid();
        const std::vector<int> expected = BruteForce(grid);
        const std::vector<Cell*> path = TarvexUtils::GetPath(grid);
        SCOPED_TRACE("grid " + std::to_string(i));
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(path.back(), grid.EndNode());
        if (expected.empty()) {
            EXPECT_EQ(path.size(), 1u);
        } else {
            ++solvable;
            ASSERT_EQ(path.size(), grid.Rows().size());
            EXPECT_EQ(path.front(), grid.StartNode());
            for (std::size_t k = 0; k + 1 < path.size(); ++k) {
                EXPECT_EQ(path[k]->Row(), static_cast<int>(k));
                EXPECT_TRUE(path[k]->CanGoTo(*path[k + 1]));
            }
            std::vector<int> columns;
            for (std::size_t k = 1; k + 1 < path.size(); ++k) columns.push_back(path[k]->Col());
            EXPECT_EQ(columns, expected);
        }
        mode.DestroyGrid(grid);
        mode._grids.erase(mode._grids.begin());
        mode._levels.erase(mode._levels.begin());
        mode.CreateGrid();
    }
    // The sample holds both kinds, or the comparison proves little.
    EXPECT_GT(solvable, 60);
    EXPECT_LT(solvable, 240);
}

// ---- hints ----

// Solution GB GE GA (column 1 all the way); the player's own path goes elsewhere.
const std::vector<std::string> THREE_ROWS = {"RA GB", "RD GE", "YF GA"};

TEST_F(SolutionTest, hints_mark_the_solution_one_row_at_a_time_whatever_the_path) {
    TestMode& mode = StartMode({MakeLevel(THREE_ROWS)}, false, true);
    SetHints(10);
    mode.OnCellPress(At(mode, 1, 0));
    mode.OnCellPress(At(mode, 2, 0));
    Frames(40);
    for (int press = 1; press <= 5; ++press) {
        SCOPED_TRACE("press " + std::to_string(press));
        mode.UseHint();
        for (int row = 1; row <= 3; ++row) EXPECT_EQ(At(mode, row, 1).IsHint(), row <= press) << row;
        EXPECT_EQ(Hints(), 10 - std::min(press, 3));
        EXPECT_EQ(mode.LevelUIManager()->HintCount()->Content(), std::to_string(Hints()));
    }
    for (int row = 1; row <= 3; ++row) EXPECT_FALSE(At(mode, row, 0).IsHint());
    // Shown yellow and enlarged at the next beat, and kept through pointer updates.
    Frames(31);
    for (int row = 1; row <= 3; ++row) {
        const Cell::Parts& parts = At(mode, row, 1).Visuals();
        EXPECT_TRUE(parts.pointer->ActiveSelf()) << row;
        EXPECT_TRUE(parts.hintMark->ActiveSelf()) << row;
        const platform::Color tint = parts.hintRenderer->Tint();
        EXPECT_EQ(tint.WithAlpha(1), Colors::HINT_YELLOW) << row;
        EXPECT_FLOAT_EQ(parts.pointer->transform().LocalScale().x, Cell::HINT_SCALE);
    }
    EXPECT_EQ(mode.CurrentPath().size(), 3u);
}

TEST_F(SolutionTest, an_unsolvable_puzzle_spends_no_hint) {
    TestMode& mode = StartMode({MakeLevel({"RA", "GB"})}, false, true);
    SetHints(2);
    mode.UseHint();
    EXPECT_EQ(Hints(), 2);
    EXPECT_FALSE(At(mode, 1, 0).IsHint());
    EXPECT_EQ(mode.LevelUIManager()->HintCount()->Content(), "2");
}

TEST_F(SolutionTest, without_hints_casual_offers_an_advert_and_arcade_does_nothing) {
    for (GameModes gameMode : {GameModes::Arcade, GameModes::Zen, GameModes::Casual}) {
        SCOPED_TRACE(ToString(gameMode));
        S::VariableManager()->GameMode(gameMode);
        TestMode& mode = StartMode({MakeLevel(THREE_ROWS)}, false, true);
        SetHints(0);
        mode.UseHint();
        EXPECT_EQ(Hints(), 0);
        Popup* open = mode.LevelUIManager()->OpenPopup();
        if (gameMode == GameModes::Casual) {
            ASSERT_NE(open, nullptr);
            EXPECT_EQ(static_cast<ConfirmationPopup*>(open)->MessageText(),
                      "Watch an ad to earn\n<color=#FFFF00><b>+1 Hints</color></b>?");
        } else {
            EXPECT_EQ(open, nullptr);
        }
        // The scene goes as a whole: the mode with its screen.
        mode.LevelUIManager()->gameObject().Destroy();
        mode.gameObject().Destroy();
        Frames(1);
    }
}

struct OfferCase {
    const char* name;
    std::vector<std::int64_t> history;
    std::int64_t now;
    bool offered;
};

TEST_F(SolutionTest, the_advert_offer_waits_an_hour_after_the_oldest_of_the_last_five) {
    const std::int64_t T = 1'700'000'000;
    const std::vector<OfferCase> cases = {
        {"a fresh player's free slots", {0, 0, 0, 0, 0}, T, true},
        {"five within the hour", {T, T + 10, T + 20, T + 30, T + 40}, T + 3599, false},
        {"exactly an hour after the oldest", {T, T + 10, T + 20, T + 30, T + 40}, T + 3600, true},
        {"only the oldest counts", {T - 4000, T, T, T, T}, T + 1, true},
        {"a clock set back before the oldest", {T, T, T, T, T}, T - 10, false},
        {"no history stored at all", {}, T, true},
    };
    TestMode& mode = StartMode({MakeLevel(THREE_ROWS)}, false, true);
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(c.name);
        S::VariableManager()->PlayerData().AdsWatchedTimestamps(c.history);
        platform::Clock::SetUtc(c.now);
        mode.AddHint();
        auto* popup = static_cast<ConfirmationPopup*>(mode.LevelUIManager()->OpenPopup());
        ASSERT_NE(popup, nullptr);
        if (c.offered) {
            EXPECT_EQ(popup->MessageText(), "Watch an ad to earn\n<color=#FFFF00><b>+1 Hints</color></b>?");
            EXPECT_EQ(popup->ButtonLabels(), (std::vector<std::string>{"Sure!", "No"}));
        } else {
            EXPECT_EQ(popup->MessageText(), "You've already watched 5 ads within an hour!\nTry again later!");
            EXPECT_EQ(popup->ButtonLabels(), std::vector<std::string>{"Ok"});
        }
        popup->OnBack()();
        Frames(60);
        ASSERT_EQ(mode.LevelUIManager()->OpenPopup(), nullptr);
    }
}

TEST_F(SolutionTest, a_watched_advert_adds_a_hint_and_moves_the_hour_on) {
    const std::int64_t T = 1'700'000'000;
    TestMode& mode = StartMode({MakeLevel(THREE_ROWS)}, false, true);
    Frames(60);  // the simulated service starts and loads its rewarded advert
    ASSERT_TRUE(S::AdManager()->IsRewardedAdLoaded());
    SetHints(0);
    S::VariableManager()->PlayerData().AdsWatchedTimestamps(std::vector<std::int64_t>{T - 5000, T - 10, 0, 5, 6});
    platform::Clock::SetUtc(T);
    mode.AddHint();
    auto* popup = static_cast<ConfirmationPopup*>(mode.LevelUIManager()->OpenPopup());
    ASSERT_NE(popup, nullptr);
    // An advert is ready, so the player may say yes at once.
    ASSERT_TRUE(popup->YesButtonUi()->Interactable());
    popup->YesButtonUi()->Click();
    Frames(static_cast<int>(platform::ads::REWARDED_SHOW_TIME * 60) + 30);
    EXPECT_EQ(Hints(), 1);
    EXPECT_EQ(mode.LevelUIManager()->HintCount()->Content(), "1");
    // The hour runs from when the reward was earned, at the advert's end, not from the offer.
    const auto& history = S::VariableManager()->PlayerData().AdsWatchedTimestamps();
    ASSERT_TRUE(history.has_value());
    const auto earned = T + static_cast<std::int64_t>(platform::ads::REWARDED_SHOW_TIME);
    EXPECT_EQ(*history, (std::vector<std::int64_t>{T - 10, 0, 5, 6, earned}));
}

// ---- the reveal ----

class RevealTest : public SolutionTest {
protected:
    // Each frame, a line of what changed: segments of the path and sounds, with the game time.
    struct Event {
        std::string what;
        double at;
    };
    std::vector<Event> Watch(TestMode& mode, int frames, const bool* done = nullptr) {
        std::vector<Event> events;
        int lines = mode.PathLineDrawer()->Count();
        std::size_t sounds = mode.sounds.size();
        for (int i = 0; i < frames && !(done && *done); ++i) {
            Frames(1);
            for (; sounds < mode.sounds.size(); ++sounds)
                events.push_back({SoundName(mode.sounds[sounds].sound), mode.sounds[sounds].at});
            for (; lines < mode.PathLineDrawer()->Count(); ++lines)
                events.push_back({"line to row " + std::to_string(mode.CurrentPath()[static_cast<std::size_t>(lines)]->Row()),
                                  platform::Time::Now()});
            lines = mode.PathLineDrawer()->Count();
        }
        return events;
    }
};

TEST_F(RevealTest, the_reveal_pauses_plays_a_note_and_draws_each_row_then_the_end_node) {
    TestMode& mode = StartMode({MakeLevel(THREE_ROWS)}, false, true);
    LevelUIManager& screen = *mode.LevelUIManager();
    mode.OnCellPress(At(mode, 1, 0));
    mode.OnCellPress(At(mode, 2, 0));
    Frames(30);
    mode.sounds.clear();
    mode.RevealSolution();
    // The path goes back to the start node, and the reveal overlay waits for its button.
    EXPECT_EQ(mode.CurrentPath(), PathOf({&At(mode, 0, 0)}));
    EXPECT_EQ(mode.PathLineDrawer()->Count(), 1);
    EXPECT_EQ(screen.CurrentMenu(), Menus::Level_Reveal);
    EXPECT_FALSE(screen.RevealButtonShowAd());
    EXPECT_TRUE(mode.IsRevealing());

    const double start = platform::Time::Now();
    screen.RevealOverlay()->RevealButtonUi()->Click();
    const std::vector<Event> events = Watch(mode, 200);
    std::vector<std::string> order;
    for (const Event& e : events) order.push_back(e.what);
    EXPECT_EQ(order, (std::vector<std::string>{"CellSelected1", "line to row 1", "CellSelected2", "line to row 2",
                                               "CellSelected3", "line to row 3", "line to row 4", "MedalGet"}));
    ASSERT_EQ(events.size(), 8u);
    // Half a second before each row's note and its line, which then takes a fifth of a second to grow;
    // the end node's line follows at once, and the medal when it has arrived.
    const double frame = platform::Time::FIXED_STEP;
    const double gaps[] = {0.5, 0, 0.7, 0, 0.7, 0, 0.2, 0.2};
    for (std::size_t i = 0; i < events.size(); ++i)
        EXPECT_NEAR(events[i].at - (i ? events[i - 1].at : start), gaps[i], 2 * frame) << events[i].what;
    EXPECT_EQ(mode.CurrentPath(), PathOf({&At(mode, 0, 0), &At(mode, 1, 1), &At(mode, 2, 1), &At(mode, 3, 1),
                                          mode.CurrentGrid()->EndNode()}));
    // A reveal is not a win: the mode decides what follows.
    EXPECT_EQ(mode.levelClears, 0);
    EXPECT_TRUE(mode.CurrentGrid()->EndNode()->Visuals().pictureAnimator->Enabled());
    // Afterwards the game-over menu's solution button shows the overlay again.
    screen.ShowMenu(Menus::Level_GameOver, Menus::Unknown, false);
    platform::GameObject& reveal = RequiredDescendant(Required(screen.GameOverMenu(), "the game-over menu").gameObject(), "revealSolutionButton");
    RequiredComponent<platform::Button>(reveal).Click();
    EXPECT_EQ(screen.CurrentMenu(), Menus::Level_Reveal);
}

TEST_F(RevealTest, pressing_the_reveal_button_twice_draws_the_solution_once) {
    TestMode& mode = StartMode({MakeLevel(THREE_ROWS)}, false, true);
    mode.RevealSolution();
    platform::Button& reveal = *mode.LevelUIManager()->RevealOverlay()->RevealButtonUi();
    reveal.Click();
    Frames(10);
    reveal.Click();
    Frames(200);
    EXPECT_EQ(mode.CurrentPath().size(), 5u);
    int medals = 0;
    for (const SoundCall& s : mode.sounds) medals += s.sound == Sounds::MedalGet;
    EXPECT_EQ(medals, 1);
}

TEST_F(RevealTest, the_animation_runs_its_completion_once_after_the_last_line) {
    TestMode& mode = StartMode({MakeLevel(THREE_ROWS)});
    int completed = 0;
    std::size_t pathWhenDone = 0;
    mode.RevealSolutionAnimation([&] {
        ++completed;
        pathWhenDone = mode.CurrentPath().size();
    });
    Frames(200);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(pathWhenDone, 5u);
    ASSERT_FALSE(mode.sounds.empty());
    EXPECT_EQ(mode.sounds.back().sound, Sounds::MedalGet);
    // The drawer no longer calls back: a later line grows without starting another reveal step.
    mode.RemoveCells(1, 5);
    mode.OnCellPress(At(mode, 1, 0));
    Frames(60);
    EXPECT_EQ(mode.CurrentPath().size(), 2u);
    EXPECT_EQ(completed, 1);
}

TEST_F(RevealTest, an_unsolvable_puzzle_ends_the_reveal_at_once) {
    TestMode& mode = StartMode({MakeLevel({"RA", "GB"})});
    mode.OnCellPress(At(mode, 1, 0));
    mode.sounds.clear();
    int completed = 0;
    mode.RevealSolutionAnimation([&] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(mode.CurrentPath(), PathOf({&At(mode, 0, 0)}));
    EXPECT_EQ(mode.SoundNames(), std::vector<Sounds>{Sounds::MedalGet});
    Frames(60);
    EXPECT_EQ(completed, 1);
}

}  // namespace
