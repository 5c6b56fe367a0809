/*
 * Cuts to whole seconds, then splits them: 125.9 gives 02:05.
 */
#include "services/TimeText.h"

#include <cstdio>

std::string TimeText::Format(float time) {
    const int t = static_cast<int>(time);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", t / 60, t % 60);
    return text;
}
