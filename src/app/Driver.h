#pragma once
// The automation driver: runs the real game headless from a script, one frame of 1/60 s at a time.
#include <functional>
#include <iosfwd>
#include <string>

#include "app/Script.h"

namespace platform::sdl {
class SdlShell;
}

namespace app {

// A bot that plays the game for the "autoplay" command and --autoplay: called once before each frame.
using Autoplayer = std::function<void()>;
void SetAutoplayer(Autoplayer bot);

class Driver {
public:
    Driver(platform::sdl::SdlShell& shell, bool renderEveryFrame, std::ostream& out, std::ostream& err);
    // Runs every command; returns the exit status (0, or 2 naming the failing line on err).
    int Run(const ScriptParse& script);
    // Reads, parses and runs one line at a time until the input ends or the game quits; a bad line
    // ends the run there with status 2. What state and dump print is flushed line by line.
    int RunInteractive(std::istream& in);
    void Frames(long long n);
    void Autoplay(double seconds);

private:
    bool Execute(const Command& c);
    void Frame();
    bool Fail(const Command& c, const std::string& message);

    platform::sdl::SdlShell& _shell;
    bool _renderEveryFrame;
    std::ostream& _out;
    std::ostream& _err;
};

// Reads a script file ("-" = standard input); false and a message when it cannot be read.
bool ReadScript(const std::string& path, std::string& text, std::string& error);

}  // namespace app
