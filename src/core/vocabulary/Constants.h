#pragma once
// Numbers and keys that several parts of the game must agree on.

class Constants {
public:
    // Casual levels a player must clear before Zen opens.
    inline static constexpr int ZEN_UNLOCK = 10;
    // Share of the screen width the grid may take.
    inline static constexpr float SIZE_PERCENTAGE = 0.9f;
    // Seconds a path segment takes to grow.
    inline static constexpr float LINE_ANIMATION_TIME = 0.2f;
    // Key of the default shape theme, the default colour theme and the fallback background.
    inline static constexpr const char* DEFAULT_STRING = "default";
    // Key of the colour theme that holds the colour-blind palette.
    inline static constexpr const char* COLORBLIND_THEME_STRING = "colorblind";
    // Format versions of the stored player record and of its completion records.
    inline static constexpr int PLAYERDATA_VERSION = 9;
    inline static constexpr int LEVELSTATUS_VERSION = 1;
};
