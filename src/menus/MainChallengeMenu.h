#pragma once
// The Casual pack list: one row per level pack with its colour, description, completion count and the
// pack medals, or a lock when the pack it requires is not yet completed. Rebuilt on every showing.
// Rows are named after their pack keys, so the driver can tap a pack by key.
#include <string>
#include <vector>

#include "menus/ListViewMenu.h"

class MainChallengeMenu : public ListViewMenu {
public:
    // Row spacing of a row without medals, so its texts keep their place beside rows that have them.
    static constexpr float NO_MEDALS_SPACING = 50;
    // Taller than a theme row: a pack's description may take two lines beside its medals and count.
    static constexpr float PACK_ROW_HEIGHT = 155;
    inline static constexpr const char* GOLD = "FFBA00";

    const char* KindName() const override { return "MainChallengeMenu"; }
    void Awake() override;

    MainChallengeMenu& GoToLevelSelect(Action action);
    MetadataTable MetadataHashTable() override;
    // The way through the game: the starter pack first, then each pack after the one it requires.
    std::vector<std::string> ListKeys() const override;
    ListViewButton* SpawnButton(const std::string& key) override;

    // "3/20", or gold when every level is cleared.
    static std::string CompletionText(int completed, int noOfLevels);
    // What a locked pack's row says when tapped.
    static std::string LockedMessage(const LevelPackDetails& required);
    // Whether a pack waits for its required pack to be completed.
    static bool IsLocked(const LevelPackDetails& pack);

private:
    void ExplainLock(const LevelPackDetails& required);

    Action _gotoLevelSelect;
};
