#pragma once
// What the game can play. The values are fixed: a cell sound is chosen by arithmetic on the path length,
// and each name is also the clip's file name under Sounds/ or Music/.
#include <array>
#include <cstddef>

enum class Music {
    MainTheme = 0,
    InGame = 1,
    ArcadeTheme = 2,
    CasualTheme = 3,
};

enum class Sounds {
    MarkerPlaced = 0,
    MarkerRemoved = 1,
    ButtonPress = 2,
    CellSelected1 = 3,
    CellSelected2 = 4,
    CellSelected3 = 5,
    CellSelected4 = 6,
    CellSelected5 = 7,
    CellSelected6 = 8,
    CellSelected7 = 9,
    CellSelected8 = 10,
    CellSelected9 = 11,
    CellSelected10 = 12,
    CellSelected11 = 13,
    CellSelected12 = 14,
    NodeActivate = 15,
    HintShow = 16,
    GameOver = 17,
    HighScore = 18,
    MedalGet = 19,
    Penalty = 20,
    LevelClear = 21,
};

constexpr int MUSIC_COUNT = 4;
constexpr int SOUND_COUNT = 22;

namespace audio_detail {
inline constexpr const char* MUSIC_NAMES[MUSIC_COUNT] = {"MainTheme", "InGame", "ArcadeTheme", "CasualTheme"};
inline constexpr const char* SOUND_NAMES[SOUND_COUNT] = {
    "MarkerPlaced",   "MarkerRemoved",  "ButtonPress",    "CellSelected1", "CellSelected2", "CellSelected3",
    "CellSelected4",  "CellSelected5",  "CellSelected6",  "CellSelected7", "CellSelected8", "CellSelected9",
    "CellSelected10", "CellSelected11", "CellSelected12", "NodeActivate",  "HintShow",      "GameOver",
    "HighScore",      "MedalGet",       "Penalty",        "LevelClear",
};
}  // namespace audio_detail

// The value's own name ("CellSelected3"); "" for a value outside the enum.
inline const char* MusicName(Music music) {
    const int i = static_cast<int>(music);
    return i >= 0 && i < MUSIC_COUNT ? audio_detail::MUSIC_NAMES[i] : "";
}
inline const char* SoundName(Sounds sound) {
    const int i = static_cast<int>(sound);
    return i >= 0 && i < SOUND_COUNT ? audio_detail::SOUND_NAMES[i] : "";
}

// Every value in order, for building the clip tables.
inline const std::array<Music, MUSIC_COUNT>& AllMusic() {
    static const std::array<Music, MUSIC_COUNT> all = [] {
        std::array<Music, MUSIC_COUNT> a{};
        for (int i = 0; i < MUSIC_COUNT; ++i) a[static_cast<std::size_t>(i)] = static_cast<Music>(i);
        return a;
    }();
    return all;
}
inline const std::array<Sounds, SOUND_COUNT>& AllSounds() {
    static const std::array<Sounds, SOUND_COUNT> all = [] {
        std::array<Sounds, SOUND_COUNT> a{};
        for (int i = 0; i < SOUND_COUNT; ++i) a[static_cast<std::size_t>(i)] = static_cast<Sounds>(i);
        return a;
    }();
    return all;
}

// The cell sound for a step that makes the path longer: the path's length before the step plus two, so a
// path of one cell (the start node alone) plays CellSelected1. Longer paths than the notes available
// keep the highest note rather than running into the unrelated sounds that follow it.
inline Sounds CellSelectedSound(int pathLengthBeforeStep) {
    constexpr int FIRST = static_cast<int>(Sounds::CellSelected1), LAST = static_cast<int>(Sounds::CellSelected12);
    int value = pathLengthBeforeStep + 2;
    if (value < FIRST) value = FIRST;
    if (value > LAST) value = LAST;
    return static_cast<Sounds>(value);
}
