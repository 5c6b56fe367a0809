/*
 * Gathers the state of the running game into JSON from the services, the scene's objects and the
 * current game controller. GameStateJson joins the parts in a fixed order: services, daily
 * challenge, popup and menu of the scene's screen manager, Level scene, and last the key focus.
 * The Level part is copied over what is already there, so its values win where names meet. The
 * services, daily and Level parts can also be asked for on their own.
 */
#include "app/GameStateReport.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Cell.h"
#include "core/GameGrid.h"
#include "core/GameManager.h"
#include "core/GameModeManager.h"
#include "core/KeyboardPlay.h"
#include "core/Row.h"
#include "core/puzzle/CivilDate.h"
#include "data/SaveSystem.h"
#include "levelscreen/LevelUIManager.h"
#include "menus/MainUIManager.h"
#include "modes/DailyChallengeMode.h"
#include "modes/DailyShareText.h"
#include "platform/Advertising.h"
#include "platform/Announcer.h"
#include "platform/Camera.h"
#include "platform/UI.h"
#include "platform/engine/World.h"
#include "platform/KeyFocus.h"
#include "platform/Motion.h"
#include "services/ConfirmationPopup.h"
#include "core/vocabulary/Menus.h"
#include "services/S.h"
#include "services/SceneLoader.h"
#include "services/UIManager.h"
#include "services/VariableManager.h"
#include "tutorial/TutorialUIManager.h"

namespace app {

namespace {

// ---- services ----

// What covers the screen, as the advertising service shows it.
nlohmann::json AdvertJson() {
    // Any kind other than these two, including none, is reported as null.
    const std::string kind = platform::ads::ShowingAdKind();
    if (kind == "Interstitial") return "interstitial";
    if (kind == "Rewarded") return "rewarded";
    return nullptr;
}

// ---- the scene's screen manager ----

const UIManager* SceneUiManager() {
    // Destroyed objects can still stand among the roots and are passed over. The first manager
    // found is taken, and null comes back when no root has one.
    for (platform::GameObject* root : platform::engine::World::Get().Roots()) {
        if (root->Destroyed()) continue;
        std::vector<UIManager*> found;
        root->GetComponentsInChildren<UIManager>(found, false);
        if (!found.empty()) return found.front();
    }
    return nullptr;
}

nlohmann::json PopupJson(const UIManager& ui) {
    // Null here means that the scene has a screen manager but no open popup. With no manager at
    // all, GameStateJson leaves the "popup" key out.
    const Popup* popup = ui.OpenPopup();
    if (!popup) return nullptr;
    // A popup on its way out (its exit animation playing, or switched off by its yes button) is still
    // the open one until it closes, but no longer stands between the player and the game.
    nlohmann::json p = {{"kind", popup->KindName()}, {"message", nullptr}, {"buttons", nlohmann::json::array()},
                        {"closing", !popup->IsOpen()}};
    // Only a confirmation popup has a message and buttons to report. Other kinds keep the null and
    // the empty list set above, so the keys are the same for every popup.
    if (const auto* confirm = dynamic_cast<const ConfirmationPopup*>(popup)) {
        p["message"] = confirm->MessageText();
        p["buttons"] = confirm->ButtonLabels();
    }
    return p;
}

// The menu of the Main and Tutorial scenes; the Level scene's comes with its own share.
void AddSceneMenu(const UIManager& ui, nlohmann::json& state) {
    // The casts pick the scene by the type of its manager. Any other manager adds no "menu" key
    // here.
    if (const auto* main = dynamic_cast<const MainUIManager*>(&ui)) state["menu"] = MenuName(main->CurrentMenu());
    // Every page number but 2 is reported as the first page.
    if (const auto* tutorial = dynamic_cast<const TutorialUIManager*>(&ui))
        state["menu"] = MenuName(tutorial->CurrentPage() == 2 ? Menus::Tutorial_Page2 : Menus::Tutorial_Page1);
}

// ---- the Level scene ----

nlohmann::json TextOf(const platform::Text* text) {
    // Null tells that the label does not exist, while an empty string is a label with nothing in
    // it.
    if (!text) return nullptr;
    return text->Content();
}

// The cell's square on screen, from its centre and edge in world units.
nlohmann::json RectOf(const Cell& cell, const platform::Camera* camera) {
    // Dividing world units by units per pixel gives pixels: a cell of size 2 at 0.02 units per
    // pixel is 100 pixels wide. With its centre at (270, 480) the result is [220, 430, 100, 100],
    // that is the corner with the smaller x and y, then width and height.
    if (!camera) return nullptr;
    const platform::Vec2 centre = camera->WorldToScreenPoint(cell.transform().Position());
    const float side = cell.Size() / camera->UnitsPerPixel();
    return {centre.x - side / 2, centre.y - side / 2, side, side};
}

// Cell codes come from the level itself, so they read the same in every colour theme.
std::string CodeOf(const Cell& cell, const models::Level& level) {
    // Rows count from 1 and columns from 0, so the cell at row 1, column 0 reads level[0][0].
    // Nodes and cells outside the level get an empty code. The column is checked against its own
    // row, so rows may differ in length.
    if (cell.IsNode() || cell.Row() < 1 || cell.Row() > level.Rows()) return "";
    const auto& row = level[static_cast<std::size_t>(cell.Row() - 1)];
    return cell.Col() >= 0 && cell.Col() < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(cell.Col())] : "";
}

// Lists the cells in the grid's own order, row by row, including nodes and others without a code.
// Before a grid exists the result is null rather than an empty list.
nlohmann::json GridJson(const GameModeManager& mode) {
    const models::GameGrid* grid = mode.CurrentGrid();
    if (!grid) return nullptr;
    const models::Level& level = mode.CurrentLevel();
    nlohmann::json cells = nlohmann::json::array();
    for (models::Row* row : *grid)
        for (Cell* cell : *row)
            cells.push_back({{"row", cell->Row()}, {"col", cell->Col()}, {"code", CodeOf(*cell, level)},
                             {"name", cell->gameObject().Name()}, {"rect", RectOf(*cell, mode.MainCamera())},
                             {"hint", cell->IsHint()}, {"pointer", cell->IsPointerShown()},
                             {"marker", cell->IsMarkerActive()}});
    return {{"rows", level.Rows()}, {"cols", level.Cols()}, {"cells", cells}};
}

std::string DateText(std::int64_t day) { return FormatDate(DateOfDay(day)); }

}  // namespace

// Reports the daily challenge from one of three sources: the attempt being played, else the
// unfinished one in the player's data, else none. Every key is set up first, so a reader finds the
// same keys in all three cases, with null for what is not known. The streaks and the number of
// days finished come from the stored results in each case.
nlohmann::json DailyStateJson() {
    const models::PlayerData& data = S::VariableManager()->PlayerData();
    const std::int64_t today = DailyChallengeMode::Today();
    nlohmann::json state = {{"today", DateText(today)},
                            {"date", nullptr},
                            {"puzzleIndex", nullptr},
                            {"timeMs", nullptr},
                            {"time", nullptr},
                            {"cutBacks", nullptr},
                            {"hints", nullptr},
                            {"practice", false},
                            {"finished", false},
                            {"streak", models::CurrentStreak(data.DailyResults(), today)},
                            {"longestStreak", models::LongestStreak(data.DailyResults())},
                            {"daysFinished", data.DailyResults().size()},
                            {"puzzles", nullptr}};
    // Writes the six figures that a live and a stored attempt have in common, so both come out in
    // the same form. The date is the attempt's own day, which need not be today.
    const auto figures = [&state](std::int64_t day, int index, std::int64_t ms, int cutBacks, int hints) {
        state["date"] = DateText(day);
        state["puzzleIndex"] = index;
        state["timeMs"] = ms;
        state["time"] = daily::ClockText(ms);
        state["cutBacks"] = cutBacks;
        state["hints"] = hints;
    };
    const GameManager* controller = GameManager::Current();
    // The live attempt goes first. With no controller, or one running another mode, the pointer is
    // null and the stored attempt is tried below. That one carries no puzzle lines here, so
    // "puzzles" stays null and "practice" and "finished" stay false.
    if (const auto* mode = controller ? dynamic_cast<const DailyChallengeMode*>(controller->Mode()) : nullptr) {
        const daily::DailyAttempt& attempt = mode->Attempt();
        figures(mode->Day(), attempt.PuzzleIndex(), attempt.TimeMs(), attempt.CutBacks(), attempt.Hints());
        state["practice"] = mode->IsPractice();
        state["finished"] = mode->Finished();
        nlohmann::json lines = nlohmann::json::array();
        for (const GeneratedPuzzle& puzzle : mode->Puzzles()) lines.push_back(puzzle.line);
        state["puzzles"] = lines;
    } else if (const auto& progress = data.DailyInProgress()) {
        figures(progress->day, progress->puzzleIndex, progress->timeMs, progress->cutBacks, progress->hints);
    }
    return state;
}

// Needs the variable manager to exist already, as its player data is read in any scene. "mode"
// stays null outside the Level scene, although a chosen mode is still stored.
nlohmann::json ServicesStateJson() {
    nlohmann::json state = {{"player", nullptr}, {"mode", nullptr}, {"advert", AdvertJson()},
                            {"sceneLoads", SceneLoader::LoadCount()},
                            {"announcements", platform::RecentAnnouncements()}};
    const VariableManager& variables = *S::VariableManager();
    // The same names and values the player file stores.
    const nlohmann::ordered_json record = SaveSystem::Record(variables.PlayerData());
    // The record keeps its keys in stored order, while state is the plain json type, which sorts
    // them. Writing the fields out and parsing them again converts one into the other, so the
    // values match the player file but the order may not. Without a "fields" entry "player" stays
    // null.
    if (auto fields = record.find("fields"); fields != record.end())
        state["player"] = nlohmann::json::parse(fields->dump());
    // What the drawers follow: the player's choice, or the device's wish while they have made none.
    state["reducedMotion"] = platform::ReducedMotion();
    // The chosen mode is only being played inside a Level scene.
    if (SceneLoader::CurrentScene() == Scenes::Level) state["mode"] = ToString(variables.GameMode());
    return state;
}

// Without a controller the object is empty, so merging it in GameStateJson changes nothing. With a
// controller but no mode yet, the labels, menu and chosen mode are reported, while the game state
// and grid stay null and the path stays empty.
nlohmann::json LevelStateJson() {
    const GameManager* controller = GameManager::Current();
    if (!controller) return nlohmann::json::object();
    LevelUIManager& screen = controller->LevelUIManager();
    nlohmann::json state = {{"mode", nullptr}, {"gameState", nullptr}, {"grid", nullptr},
                            {"cellFocus", nullptr},
                            {"path", nlohmann::json::array()}, {"menu", MenuName(screen.CurrentMenu())},
                            {"score", TextOf(screen.ScoreDisplay())}, {"time", TextOf(screen.TimeDisplay())},
                            {"hints", TextOf(screen.HintCount())}};
    state["mode"] = ToString(S::VariableManager()->GameMode());
    const GameModeManager* mode = controller->Mode();
    if (!mode) return state;
    state["gameState"] = ToString(mode->GameState());
    state["grid"] = GridJson(*mode);
    // Each step is a [row, column] pair in path order, counted as in the grid: [[1,0],[1,1]] goes
    // from the first cell of the top row to its neighbour.
    for (const Cell* cell : mode->CurrentPath()) state["path"].push_back({cell->Row(), cell->Col()});
    // "cellFocus" stays null without keyboard play or a focused cell. A cell can hold the focus
    // while its ring is hidden, so "shown" is reported separately.
    if (const KeyboardPlay* keys = controller->Keys())
        if (const Cell* focused = keys->FocusedCell())
            state["cellFocus"] = {{"row", focused->Row()}, {"col", focused->Col()}, {"shown", keys->RingShown()}};
    return state;
}

nlohmann::json GameStateJson() {
    nlohmann::json state = ServicesStateJson();
    state["daily"] = DailyStateJson();
    if (const UIManager* ui = SceneUiManager()) {
        state["popup"] = PopupJson(*ui);
        AddSceneMenu(*ui, state);
    }
    const nlohmann::json level = LevelStateJson();  // named: its items are walked below
    // Must come after AddSceneMenu and the services part, since keys of the same name, such as
    // "mode" and "menu", are replaced by the Level scene's values.
    for (auto it = level.begin(); it != level.end(); ++it) state[it.key()] = it.value();
    // The button keys would press, while the focus shows.
    const platform::GameObject* focused = platform::KeyFocus::Focused();
    // Both branches are wrapped in json because a string and a nullptr share no common type for
    // the conditional.
    state["focus"] = focused ? nlohmann::json(focused->Name()) : nlohmann::json(nullptr);
    return state;
}

}  // namespace app
