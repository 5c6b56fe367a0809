#pragma once
// Driver scripts: one command a line, '#' starts a comment. Parsing is separate from running, so a
// script with a bad line is refused before anything runs.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Input.h"

namespace app {

enum class CommandKind { Frames, Wait, Tap, TapObject, Down, Move, Up, Key, Pad, Background, Foreground, Clock, Ads,
                         Screenshot, Dump, State, Quit, Autoplay, Window };

struct Command {
    CommandKind kind;
    int line = 0;
    long long count = 0;      // frames
    double seconds = 0;       // wait, autoplay
    float x = 0, y = 0;       // tap, down, move; window: width and height
    std::string text;         // object name, key, ads mode, file
    // key, pad: the navigation key pressed; the phone's back key ("key back") has none, and Escape is
    // both a navigation key and the back key.
    std::optional<platform::NavKey> nav;
    bool back = false;
    std::int64_t epoch = 0;   // clock
};

struct ScriptParse {
    std::vector<Command> commands;
    int errorLine = 0;        // 0: no error
    std::string error;
};

ScriptParse ParseScript(const std::string& text);

}  // namespace app
