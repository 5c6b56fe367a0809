#pragma once
// What one level button shows: which level it is, and whether the player has cleared it and earned
// its medals. Made afresh for every refresh of the level select, so it never goes stale.
namespace models {

class LevelDetails {
public:
    explicit LevelDetails(int levelNo) : _levelNo(levelNo) {}

    // 0-based, as levels are numbered in a pack's file.
    int LevelNo() const { return _levelNo; }
    LevelDetails& Played() {
        _played = true;
        return *this;
    }
    bool IsPlayed() const { return _played; }
    LevelDetails& HasFastSolveMedal(bool value) {
        _hasFastSolveMedal = value;
        return *this;
    }
    bool HasFastSolveMedal() const { return _hasFastSolveMedal; }
    LevelDetails& HasFlawlessMedal(bool value) {
        _hasFlawlessMedal = value;
        return *this;
    }
    bool HasFlawlessMedal() const { return _hasFlawlessMedal; }

private:
    int _levelNo;
    bool _played = false;
    bool _hasFastSolveMedal = false;
    bool _hasFlawlessMedal = false;
};

}  // namespace models
