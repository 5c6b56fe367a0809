// The menus and grids built from a fuzzed catalogue and level file, as the game builds them: the
// input is the level-pack table, then a line "%%", then the level file of its first few packs. The
// real Main scene lists the packs and opens each one's level select, then the real Level scene lays
// out a pack's first and last level. What the catalogue promises must hold on screen: one level
// button per level, never more levels than the file holds, and a grid only within the puzzle limits.
// The fuzzer's time and memory limits are the judges of the rest.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/CommandLine.h"
#include "app/Scenes.h"
#include "app/scenes/LevelScene.h"
#include "app/scenes/MainScene.h"
#include "core/GameGrid.h"
#include "core/GameManager.h"
#include "core/GameModeManager.h"
#include "core/LevelService.h"
#include "data/Metadata.h"
#include "data/MetadataLoader.h"
#include "data/PlayerData.h"
#include "data/SaveSystem.h"
#include "menus/LevelButton.h"
#include "menus/MainChallengeLevelSelectMenu.h"
#include "menus/MainChallengeMenu.h"
#include "menus/MainUIManager.h"
#include "platform/FrameLoop.h"
#include "platform/Resources.h"
#include "platform/Storage.h"
#include "platform/engine/Backends.h"
#include "platform/engine/LayoutSystem.h"
#include "platform/engine/World.h"
#include "services/Bootstrap.h"
#include "services/S.h"
#include "services/VariableManager.h"

#ifndef HUESHAPE_CONTENT_DIR
#error "HUESHAPE_CONTENT_DIR names the shipped content, whose other tables the scenes need"
#endif

namespace {

using platform::engine::World;

// Packs whose level select and levels are opened for each input: the work of one pack times this.
constexpr std::size_t PACKS_OPENED = 3;
const char* const SEPARATOR = "\n%%\n";

fuzz::FakeFonts fonts;

struct Folders {
    std::string resources, data;
    std::string player;  // a returning player's file, planted afresh for every input
};

void CopyShipped(const std::string& from, const std::string& to) {
    const std::optional<std::string> text = platform::Storage::ReadFile(from);
    if (!text) {
        std::fprintf(stderr, "cannot read %s\n", from.c_str());
        std::abort();
    }
    fuzz::WriteFile(to, *text);
}

Folders& Setup() {
    static Folders folders = [] {
        Folders f;
        const std::string metadata = fuzz::ResourceSubfolder("Metadata");
        f.resources = platform::Resources::Root();
        fuzz::MakeFolder(f.resources + "/Levels");
        for (const char* table : {"ShapeThemes", "ColorThemes", "LineThemes", "Settings"})
            CopyShipped(std::string(HUESHAPE_CONTENT_DIR) + "/Metadata/" + table + ".json",
                        metadata + "/" + table + ".json");
        f.data = fuzz::ScratchFolder() + "/data";
        fuzz::MakeFolder(f.data);
        platform::Storage::DataDirectory(f.data);
        models::PlayerData returning;
        returning.FirstLaunch(false).IsFirstPlay(false).CasualFirstLaunch(false);
        f.player = SaveSystem::ToBytes(returning);
        return f;
    }();
    return folders;
}

template <class T>
T* Find() {
    for (platform::GameObject* root : World::Get().Roots())
        if (!root->Destroyed())
            if (T* part = root->GetComponentInChildren<T>(true)) return part;
    return nullptr;
}

void Frames(int n) {
    for (int i = 0; i < n; ++i) World::Get().RunFrame(platform::Time::FIXED_STEP, false);
}

// Keys the level file is written under: the first few that can name a file at all.
std::vector<std::string> OpenedPacks() {
    std::vector<std::string> keys;
    for (const std::string& key : MetadataLoader::AllLevelPackKeys())
        if (keys.size() < PACKS_OPENED && LevelService::IsSafeKey(key)) keys.push_back(key);
    return keys;
}

int ShownButtons(const MainChallengeLevelSelectMenu& select) {
    int shown = 0;
    for (const LevelButton* button : select.LevelButtons()) shown += button->gameObject().ActiveSelf();
    return shown;
}

void CheckLevelSelect(MainUIManager& menus, const std::string& key, int puzzles) {
    const auto pack = MetadataLoader::LevelPack(key);
    FUZZ_CHECK(pack != nullptr);
    FUZZ_CHECK(pack->NoOfLevels >= 0 && pack->NoOfLevels <= LevelPackDetails::MAX_LEVELS);
    FUZZ_CHECK(pack->NoOfLevels <= puzzles);
    S::VariableManager()->CurrentLevelPack(pack);
    menus.ShowMenu(Menus::Main_ChallengeMode_LevelSelect, Menus::Unknown, false);
    Frames(2);
    const auto* select = Find<MainChallengeLevelSelectMenu>();
    FUZZ_CHECK(select != nullptr);
    FUZZ_CHECK(ShownButtons(*select) == pack->NoOfLevels);
}

void CheckLevel(const std::string& key, int level) {
    World::Get().Clear(true);  // the Main scene goes; the long-lived managers stay, as on a scene change
    VariableManager& variables = *S::VariableManager();
    variables.GameMode(GameModes::Casual).CurrentLevelPack(MetadataLoader::LevelPack(key)).CurrentLevel(level);
    app::BuildLevelScene();
    Frames(3);
    GameManager* game = GameManager::Current();
    FUZZ_CHECK(game != nullptr && game->Mode() != nullptr);
    if (const models::GameGrid* grid = game->Mode()->CurrentGrid())
        FUZZ_CHECK(grid->Rows().size() <= static_cast<std::size_t>(LevelService::MAX_ROWS) + 2);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    Setup();
    platform::engine::SetFonts(&fonts);
    platform::engine::SetWindowSizeForLayout(540, 960);
    app::RegisterScenes(app::Options{});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Folders& folders = Setup();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find(SEPARATOR);
    const std::string catalogue = input.substr(0, cut);
    const std::string levels = cut == std::string::npos ? std::string() : input.substr(cut + std::string(SEPARATOR).size());

    World::Get().Clear(false);
    MetadataLoader::Unload();
    fuzz::WriteFile(folders.resources + "/Metadata/LevelPacks.json", catalogue);
    fuzz::WriteFile(folders.data + "/player.dat", folders.player);
    // The level files first, for the counts to be fitted to them when the table is read.
    const std::vector<std::string> keys = [&] {
        MetadataLoader::Unload();
        std::vector<std::string> opened = OpenedPacks();
        for (const std::string& key : opened) fuzz::WriteFile(folders.resources + "/Levels/" + key + ".txt", levels);
        MetadataLoader::Unload();
        return opened;
    }();
    const int puzzles = static_cast<int>(LevelService::PuzzleLines(levels).size());

    // The managers come first, as at start-up, and read the player file just written.
    CreateLongLivedManagers();
    app::BuildMainScene();
    Frames(2);
    MainUIManager* menus = Find<MainUIManager>();
    FUZZ_CHECK(menus != nullptr);
    menus->ShowMenu(Menus::Main_ChallengeMode, Menus::Unknown, false);
    Frames(2);
    const MainChallengeMenu* packs = Find<MainChallengeMenu>();
    FUZZ_CHECK(packs != nullptr);
    FUZZ_CHECK(packs->ListViewButtons().size() <= MetadataLoader::MAX_RECORDS);
    for (const std::string& key : keys) CheckLevelSelect(*menus, key, puzzles);

    if (!keys.empty()) {
        const int count = MetadataLoader::LevelPack(keys.front())->NoOfLevels;
        if (count > 0) {
            CheckLevel(keys.front(), 0);
            if (count > 1) CheckLevel(keys.front(), count - 1);
        }
    }
    for (const std::string& key : keys) std::remove((folders.resources + "/Levels/" + key + ".txt").c_str());
    World::Get().Clear(false);
    return 0;
}
