#include "app/Autoplay.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#if defined(__linux__)
#include <unistd.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__SANITIZE_ADDRESS__)
#define HUESHAPE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HUESHAPE_ADDRESS_SANITIZER 1
#endif
#endif
#if HUESHAPE_ADDRESS_SANITIZER
// The sanitizer's own count of the bytes the program holds (its allocator replaces malloc's).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "app/Driver.h"
#include "app/Inspector.h"
#include "core/Cell.h"
#include "core/GameGrid.h"
#include "core/GameModeManager.h"
#include "core/Row.h"
#include "core/TarvexUtils.h"
#include "data/MetadataLoader.h"
#include "levelscreen/DailyResultPopup.h"
#include "levelscreen/LevelClearPopup.h"
#include "levelscreen/LevelUIManager.h"
#include "menus/LevelButton.h"
#include "menus/MainChallengeLevelSelectMenu.h"
#include "menus/MainChallengeMenu.h"
#include "menus/MainUIManager.h"
#include "modes/ArcadeMode.h"
#include "modes/ChallengeMode.h"
#include "platform/AppServices.h"
#include "platform/Camera.h"
#include "platform/FrameLoop.h"
#include "platform/UI.h"
#include "platform/engine/InputState.h"
#include "platform/engine/World.h"
#include "services/ConfirmationPopup.h"
#include "services/S.h"
#include "services/UIManager.h"
#include "services/VariableManager.h"
#include "tutorial/TutorialUIManager.h"

namespace app {

namespace {

using platform::GameObject;
using platform::Vec2;

// Out of a hundred presses during play, this many are meant to be wrong.
constexpr int WRONG_PRESS_PERCENT = 8;
// Frames between two presses during play: a quick player, not an instant one.
constexpr int MIN_GAP_FRAMES = 4;
constexpr int MAX_GAP_FRAMES = 10;
// A popup or menu is left this long to come in before it is answered.
constexpr int SETTLE_FRAMES = 30;
// How long a yes button may stay grey (its advert still loading) before the bot says no instead.
constexpr int YES_WAIT_FRAMES = 600;
constexpr double MEMORY_LOG_INTERVAL = 60;
// An Arcade game is played up to a score drawn from this range; then the bot loses the thread and
// cuts its path back until the clock runs out, so that a long run plays game after game.
constexpr int MIN_TARGET_SCORE = 5;
constexpr int MAX_TARGET_SCORE = 40;

// The first part of that kind in a live object, scenes in creation order.
template <class T>
T* FindPart() {
    for (GameObject* root : platform::engine::World::Get().Roots()) {
        if (root->Destroyed()) continue;
        if (T* part = root->GetComponentInChildren<T>()) return part;
    }
    return nullptr;
}

class Bot {
public:
    explicit Bot(std::uint64_t seed) : _random(seed) {}

    void Step() {
        LogMemory();
        if (_held) {
            Release();
            return;
        }
        if (_wait > 0) {
            --_wait;
            return;
        }
        UIManager* screen = FindPart<UIManager>();
        if (screen && screen->IsPopupShowing()) {
            if (Popup* popup = screen->OpenPopup()) AnswerPopup(*popup);
            return;
        }
        _popupFrames = 0;
        GameModeManager* mode = FindPart<GameModeManager>();
        if (!mode) {
            // Back in the Main scene (a Casual pack played to its end): through the tutorial, which a
            // player who went straight into a level has not seen yet, on to the next level to play.
            if (FindPart<TutorialUIManager>()) ReadTutorial();
            else if (MainUIManager* menus = FindPart<MainUIManager>()) FindNextCasualLevel(*menus);
            return;
        }
        FollowGame(*mode);
        if (mode->GameState() == GameStates::PLAYING && !mode->IsRevealing()) {
            _idleFrames = 0;
            Play(*mode);
            return;
        }
        AnswerMenu(*mode);
    }

private:
    // Uniform in [0, n): the engine's output is fixed by the standard, and so is this step, so a seed
    // plays the same game everywhere.
    int Below(int n) { return n <= 1 ? 0 : static_cast<int>(_random() % static_cast<std::uint64_t>(n)); }

    void Press(Vec2 pixel) {
        auto& input = platform::engine::InputState::Get();
        input.PointerDown(pixel);
        input.TouchCount(1);
        _held = true;
        _heldAt = pixel;
    }
    void Release() {
        auto& input = platform::engine::InputState::Get();
        input.PointerUp(_heldAt);
        input.TouchCount(0);
        _held = false;
    }
    bool Press(GameObject& o) {
        const auto rect = WindowRectOf(o);
        if (!rect) return false;
        Press(rect->Center());
        return true;
    }
    bool PressShown(const char* name) {
        GameObject* o = FindShown(name);
        return o && Press(*o);
    }

    // Level clear: on to the next level; the daily result card: done. A question: yes (the second chance included, which a game
    // offers once), or no when yes stays unusable because its advert never comes.
    void AnswerPopup(Popup& popup) {
        const platform::PartRef<Popup> seen(popup);
        if (seen != _popupSeen) {
            _popupSeen = seen;
            _popupFrames = 0;
            _answered = false;
        }
        ++_popupFrames;
        if (_popupFrames < SETTLE_FRAMES) return;
        GameObject* target = nullptr;
        if (auto* cleared = dynamic_cast<LevelClearPopup*>(&popup)) {
            if (platform::Button* next = cleared->NextLevelButtonUi()) target = &next->gameObject();
        } else if (auto* result = dynamic_cast<DailyResultPopup*>(&popup)) {
            if (platform::Button* done = result->DoneButtonUi()) target = &done->gameObject();
        } else if (auto* question = dynamic_cast<ConfirmationPopup*>(&popup)) {
            platform::Button* yes = question->YesButtonUi();
            platform::Button* no = question->NoButtonUi();
            // A yes that leaves the popup open (the second chance, while its advert plays) is pressed once.
            if (!_answered && yes && yes->Interactable()) target = &yes->gameObject();
            else if (_popupFrames > YES_WAIT_FRAMES && question->NoButtonEnabled() && no) target = &no->gameObject();
        }
        if (target && Press(*target)) {
            _answered = true;
            _wait = SETTLE_FRAMES;
        }
    }

    // Not playing and no popup: between puzzles (wait), or a menu of the level screen that needs a
    // press: the game-over menu restarts, the pause menu resumes, the reveal overlay goes back.
    void AnswerMenu(GameModeManager& mode) {
        if (++_idleFrames < SETTLE_FRAMES) return;
        LevelUIManager* screen = mode.LevelUIManager();
        if (!screen) return;
        bool pressed = false;
        switch (screen->CurrentMenu()) {
            case Menus::Level_GameOver: pressed = PressShown("restartButton"); break;
            case Menus::Level_Pause: pressed = PressShown("resumeButton"); break;
            case Menus::Level_Reveal: pressed = PressShown("backButton"); break;
            default: break;
        }
        if (pressed) _idleFrames = 0;
    }

    // From whatever main-scene screen shows, through the play menu and the pack list, to the first
    // uncleared level of the first open pack that has one (or, with every pack done, the next pack to
    // replay), pressing the buttons a player would.
    void FindNextCasualLevel(MainUIManager& menus) {
        if (++_idleFrames < SETTLE_FRAMES) return;
        bool pressed = false;
        switch (menus.CurrentMenu()) {
            case Menus::Main_Main: pressed = PressShown("playButton"); break;
            case Menus::Main_Play: pressed = PressShown("challengeModeButton"); break;
            case Menus::Main_ChallengeMode: pressed = PressShown(PackToPlay().c_str()); break;
            case Menus::Main_ChallengeMode_LevelSelect: pressed = PressLevelToPlay(); break;
            default: pressed = PressShown("backButton"); break;
        }
        if (pressed) _idleFrames = 0;
    }

    void ReadTutorial() {
        if (++_idleFrames < SETTLE_FRAMES) return;
        if (PressShown("nextPage") || PressShown("startGame")) _idleFrames = 0;
    }

    // The first open pack with a level left; with every pack done, the pack chosen for a replay.
    std::string PackToPlay() const {
        if (auto left = FirstPackWithLevelsLeft()) return *left;
        return _replayPack.empty() ? std::string(MainUIManager::FIRST_PACK) : _replayPack;
    }

    static std::optional<std::string> FirstPackWithLevelsLeft() {
        const VariableManager* variables = S::VariableManager();
        for (const std::string& key : MetadataLoader::AllLevelPackKeys()) {
            const auto pack = MetadataLoader::LevelPack(key);
            if (pack && !MainChallengeMenu::IsLocked(*pack) &&
                variables->PlayerData().CountCompletedLevelsForLevelPack(key) < pack->NoOfLevels)
                return key;
        }
        return std::nullopt;
    }

    // Replays go round every pack in turn.
    static std::string PackAfter(const std::string& key) {
        const std::vector<std::string> keys = MetadataLoader::AllLevelPackKeys();
        if (keys.empty()) return key;
        const auto it = std::find(keys.begin(), keys.end(), key);
        return it == keys.end() || it + 1 == keys.end() ? keys.front() : *(it + 1);
    }

    // In the level grid: the first level without a record, scrolled into view first; a pack with none
    // left goes back to the pack list, unless no pack has any left.
    bool PressLevelToPlay() {
        const VariableManager* variables = S::VariableManager();
        auto* select = FindPart<MainChallengeLevelSelectMenu>();
        if (!select || !variables->CurrentLevelPack()) return false;
        const LevelPackDetails& pack = *variables->CurrentLevelPack();
        const auto& records = variables->PlayerData().CompletedLevels();
        int level = 0;
        while (level < pack.NoOfLevels && ChallengeMode::FindRecord(records, pack.Key, level)) ++level;
        // Every level has a record: back to another pack, unless this is the one chosen for a replay.
        if (level == pack.NoOfLevels) {
            if (pack.Key != _replayPack) {
                if (!FirstPackWithLevelsLeft()) _replayPack = PackAfter(pack.Key);
                return PressShown("backButton");
            }
            _replayPack.clear();
            level = 0;
        }
        const auto& buttons = select->LevelButtons();
        if (level >= static_cast<int>(buttons.size())) return false;
        platform::Button* pressable = buttons[static_cast<std::size_t>(level)]->ButtonUi();
        if (!pressable) return false;
        GameObject* button = &pressable->gameObject();
        if (ScrollIntoView(select->ScrollRect(), *button)) return false;
        return Press(*button);
    }

    // Moves a scroll view a quarter of the way towards an object outside it, as a flick would; false
    // when the object already shows.
    static bool ScrollIntoView(platform::ScrollView* view, GameObject& o) {
        if (!view) return false;
        const auto frame = WindowRectOf(view->gameObject());
        const auto rect = WindowRectOf(o);
        if (!frame || !rect) return false;
        const float y = rect->Center().y;
        const float position = view->NormalizedPosition();
        constexpr float STEP = 0.25f;
        if (y > frame->y + frame->h && position > 0) view->NormalizedPosition(std::max(0.f, position - STEP));
        else if (y < frame->y && position < 1) view->NormalizedPosition(std::min(1.f, position + STEP));
        else return false;
        return true;
    }

    // A new Arcade game (another mode object, or the score back to zero) gets its own target score.
    void FollowGame(GameModeManager& mode) {
        auto* arcade = dynamic_cast<ArcadeMode*>(&mode);
        if (!arcade) {
            _losing = false;
            return;
        }
        if (arcade != _arcade || arcade->Score() < _lastScore) {
            _arcade = arcade;
            _targetScore = MIN_TARGET_SCORE + Below(MAX_TARGET_SCORE - MIN_TARGET_SCORE + 1);
        }
        _lastScore = arcade->Score();
        _losing = _lastScore >= _targetScore;
    }

    void Play(GameModeManager& mode) {
        models::GameGrid* grid = mode.CurrentGrid();
        platform::Camera* camera = mode.MainCamera();
        const std::vector<Cell*>& path = mode.CurrentPath();
        if (!grid || !camera || path.empty()) return;
        const std::vector<Cell*> solution = TarvexUtils::GetPath(*grid);
        // Only a path that starts at this grid's start node is the player's current puzzle.
        if (solution.size() < 2 || solution.front() != path.front()) return;

        Cell* target = nullptr;
        // Losing: climb two rows, cut back to the first, and so on; the puzzle is never finished.
        if (_losing && path.back()->Row() >= 2) target = path[1];
        else if (!_losing && Below(100) < WRONG_PRESS_PERCENT) target = WrongCell(*grid, path);
        if (!target) target = NextCell(solution, path);
        if (!target) {
            // No cell to press (a puzzle without a solution): a new game is the way on.
            if (PressShown("restartButton")) _wait = SETTLE_FRAMES;
            return;
        }
        Press(camera->WorldToScreenPoint(target->transform().Position()));
        _wait = MIN_GAP_FRAMES + Below(MAX_GAP_FRAMES - MIN_GAP_FRAMES + 1);
    }

    // Where the path leaves the solution the solution's cell of that row goes back on (a cut when the
    // path runs on above it, a free sideways move otherwise); on the solution, its next cell.
    static Cell* NextCell(const std::vector<Cell*>& solution, const std::vector<Cell*>& path) {
        std::size_t k = 0;
        while (k < path.size() && k < solution.size() && path[k] == solution[k]) ++k;
        if (k >= solution.size() || solution[k]->IsNode()) return nullptr;
        return solution[k];
    }

    // A cut back to a lower row, or a cell of the next row that the rule refuses (or one two rows up);
    // nothing when the path offers neither.
    Cell* WrongCell(models::GameGrid& grid, const std::vector<Cell*>& path) {
        const int lastRow = path.back()->Row();
        if (Below(2) == 0 && lastRow >= 2) return path[static_cast<std::size_t>(1 + Below(lastRow - 1))];
        std::vector<Cell*> refused;
        for (int r = lastRow + 1; r <= lastRow + 2 && r + 1 < static_cast<int>(grid.Rows().size()); ++r)
            for (Cell* cell : *grid[static_cast<std::size_t>(r)])
                if (r == lastRow + 2 || (r >= 2 && !path.back()->CanGoTo(*cell))) refused.push_back(cell);
        if (refused.empty()) return nullptr;
        return refused[static_cast<std::size_t>(Below(static_cast<int>(refused.size())))];
    }

    void LogMemory() {
        const double now = platform::Time::Now();
        if (_nextMemoryLog < 0) {
            _started = now;
            _nextMemoryLog = now;
        }
        if (now + 1e-9 < _nextMemoryLog) return;
        const long rss = ResidentKilobytes();
        if (rss >= 0)
            platform::Log("Soak: " + std::to_string(static_cast<long long>(now - _started + 0.5)) + " s, RSS " +
                          std::to_string(rss) + " kB, heap " + std::to_string(HeapKilobytes()) + " kB");
        _nextMemoryLog += MEMORY_LOG_INTERVAL;
    }

    std::mt19937_64 _random;
    // With every pack complete: the pack to play again next.
    std::string _replayPack;
    // The Arcade game being followed; compared, never dereferenced.
    const ArcadeMode* _arcade = nullptr;
    int _lastScore = 0;
    int _targetScore = MAX_TARGET_SCORE;
    bool _losing = false;
    bool _held = false;
    Vec2 _heldAt{};
    int _wait = 0;
    int _idleFrames = 0;
    // The popup being answered: how long it has been open, and whether its yes has been pressed.
    platform::PartRef<Popup> _popupSeen;
    int _popupFrames = 0;
    bool _answered = false;
    double _started = 0;
    double _nextMemoryLog = -1;
};

}  // namespace

long ResidentKilobytes() {
#if defined(__linux__)
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return -1;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
#else
    return -1;
#endif
}

long HeapKilobytes() {
#if HUESHAPE_ADDRESS_SANITIZER
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#elif defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
#else
    return -1;
#endif
}

void InstallAutoplayer(std::uint64_t seed) {
    auto bot = std::make_shared<Bot>(seed);
    SetAutoplayer([bot] { bot->Step(); });
}

}  // namespace app
