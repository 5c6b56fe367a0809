#pragma once
// Keeps the game's log lines for as long as it lives, then gives the sink back: for tests that check
// what the game says about a fault.
#include <string>
#include <vector>

#include "platform/AppServices.h"

class LogCapture {
public:
    LogCapture() : _previous(platform::SetLogSink([this](const std::string& l) { lines.push_back(l); })) {}
    ~LogCapture() { platform::SetLogSink(_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Lines that contain the text anywhere.
    int CountMentions(const std::string& text) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(text) != std::string::npos;
        return n;
    }
    bool Mentions(const std::string& text) const { return CountMentions(text) > 0; }
    // Lines that are exactly the line.
    int CountExact(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }

    std::vector<std::string> lines;

private:
    platform::LogSink _previous;
};
