#pragma once
// Time as the game shows it, shared by the level screen and the game, which sits above it.
#include <string>

class TimeText {
public:
    // "MM:SS" of whole seconds (truncated toward zero); minutes are not capped at 59, so an hour is 60:00.
    static std::string Format(float time);
};
