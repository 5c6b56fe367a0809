/*
 * Plays script commands against the headless game by changing shared input, clock or window state
 * and stepping frames. Run takes a script that was parsed whole, RunInteractive parses each line
 * as it comes, and both pass their commands one by one to Execute. A failed command ends the run
 * with status 2, a request to quit ends it with 0. Commands that change the input finish with a
 * frame, so that the game gets to act on the change before the next command.
 */
#include "app/Driver.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Inspector.h"
#include "platform/Advertising.h"
#include "platform/AppServices.h"
#include "platform/FrameLoop.h"
#include "platform/engine/AppState.h"
#include "platform/engine/Backends.h"
#include "platform/engine/InputState.h"
#include "platform/engine/RenderPass.h"
#include "platform/engine/World.h"
#include "platform/sdl/SdlApp.h"

namespace app {

namespace {
Autoplayer autoplayer;
}

// The bot sits in one slot shared by the whole program, not in a Driver. A second call replaces
// the first bot, and an empty function takes it out.
void SetAutoplayer(Autoplayer bot) { autoplayer = std::move(bot); }

// The shell and both streams are held by reference, so they must outlive the driver.
Driver::Driver(platform::sdl::SdlShell& shell, bool renderEveryFrame, std::ostream& out, std::ostream& err)
    : _shell(shell), _renderEveryFrame(renderEveryFrame), _out(out), _err(err) {}

void Driver::Frame() { _shell.StepHeadless(_renderEveryFrame); }

// The quit request is tested before each frame, so the frames left over are dropped once the game
// asks to quit. Zero or a negative count runs none.
void Driver::Frames(long long n) {
    for (long long i = 0; i < n && !platform::Application::QuitRequested(); ++i) Frame();
}

void Driver::Autoplay(double seconds) {
    // Part of a frame counts as a whole one: 0.51 s is 30.6 and gives 31 frames. The small
    // subtraction absorbs rounding noise, so a product of 6.0000000001 gives 6 frames and not 7.
    const long long frames = static_cast<long long>(std::ceil(seconds * 60.0 - 1e-6));
    for (long long i = 0; i < frames && !platform::Application::QuitRequested(); ++i) {
        // Calling an empty std::function would throw. Without a bot the frames simply run on.
        if (autoplayer) autoplayer();
        Frame();
    }
}

// The result is false in every case, so that Execute can report and fail in one return statement.
bool Driver::Fail(const Command& c, const std::string& message) {
    _err << "script line " << c.line << ": " << message << std::endl;
    return false;
}

bool Driver::Execute(const Command& c) {
    auto& input = platform::engine::InputState::Get();
    switch (c.kind) {
        case CommandKind::Frames: Frames(c.count); return true;
        case CommandKind::Wait: Frames(static_cast<long long>(std::ceil(c.seconds * 60.0 - 1e-6))); return true;
        case CommandKind::Autoplay: Autoplay(c.seconds); return true;
        case CommandKind::Tap:
        case CommandKind::TapObject: {
            platform::Vec2 at{c.x, c.y};
            // The object is looked up when the command runs, so the tap goes to the centre of
            // where it stands at that moment.
            if (c.kind == CommandKind::TapObject) {
                platform::GameObject* o = FindShown(c.text);
                if (!o) return Fail(c, "no shown object named " + c.text);
                auto rect = WindowRectOf(*o);
                if (!rect) return Fail(c, "object " + c.text + " has no place on the screen");
                at = rect->Center();
            }
            // A tap takes two frames, one with the pointer down and one with it up, so the press
            // and the release are not folded into the same frame.
            input.PointerDown(at);
            input.TouchCount(1);
            Frame();
            input.PointerUp(at);
            input.TouchCount(0);
            Frame();
            return true;
        }
        case CommandKind::Down: input.PointerDown({c.x, c.y}); input.TouchCount(1); Frame(); return true;
        case CommandKind::Move: input.PointerMove({c.x, c.y}); Frame(); return true;
        // The release happens at the position the input state already holds; the command's own x
        // and y are not used.
        case CommandKind::Up: input.PointerUp(input.Position()); input.TouchCount(0); Frame(); return true;
        case CommandKind::Key:
        case CommandKind::Pad:
            if (c.back) input.BackKey();
            if (c.nav) input.NavKeyDown(*c.nav);
            Frame();
            return true;
        case CommandKind::Background: platform::engine::SetApplicationPaused(true); Frame(); return true;
        case CommandKind::Foreground: platform::engine::SetApplicationPaused(false); Frame(); return true;
        case CommandKind::Clock: platform::Clock::SetUtc(c.epoch); return true;
        case CommandKind::Ads: {
            using platform::ads::Behaviour;
            // Any text other than the three named ones means Off.
            const Behaviour b = c.text == "fill" ? Behaviour::Fill : c.text == "fail" ? Behaviour::Fail
                              : c.text == "slow" ? Behaviour::Slow : Behaviour::Off;
            platform::ads::SetBehaviour(b);
            return true;
        }
        case CommandKind::Screenshot: {
            auto* g = platform::engine::Graphics();
            if (!g) return Fail(c, "no graphics device");
            // Headless frames need not have been drawn, so the picture is rendered here, just
            // before it is saved.
            platform::engine::RenderFrame(platform::engine::World::Get());
            if (!g->SaveScreenshot(c.text)) return Fail(c, "could not write " + c.text);
            return true;
        }
        case CommandKind::Window:
            _shell.ResizeHeadless(static_cast<int>(c.x), static_cast<int>(c.y));
            Frame();
            return true;
        case CommandKind::Dump: _out << DumpObjects().dump() << std::endl; return true;
        case CommandKind::State: _out << CurrentState().dump() << std::endl; return true;
        // This only raises the request. The loops in Run and RunInteractive see it before their
        // next command and end with status 0.
        case CommandKind::Quit: platform::Application::Quit(); return true;
    }
    return true;
}

int Driver::Run(const ScriptParse& script) {
    // A script with a bad line anywhere runs none of its commands. An errorLine of 0 means that it
    // parsed.
    if (script.errorLine) {
        _err << "script line " << script.errorLine << ": " << script.error << std::endl;
        return 2;
    }
    for (const Command& c : script.commands) {
        if (platform::Application::QuitRequested()) break;
        if (!Execute(c)) return 2;
    }
    return 0;
}

int Driver::RunInteractive(std::istream& in) {
    std::string line;
    // Quit is tested before getline, so after a quit command the loop ends instead of waiting for
    // another line of input.
    for (int number = 1; !platform::Application::QuitRequested() && std::getline(in, line); ++number) {
        // Each line is parsed as a script of its own, so the parser cannot know its place in the
        // whole input. The count kept here goes into the messages and into each command instead.
        ScriptParse parsed = ParseScript(line);
        if (parsed.errorLine) {
            _err << "script line " << number << ": " << parsed.error << std::endl;
            return 2;
        }
        for (Command& c : parsed.commands) {
            c.line = number;
            if (!Execute(c)) return 2;
        }
    }
    return 0;
}

bool ReadScript(const std::string& path, std::string& text, std::string& error) {
    if (path == "-") {
        std::ostringstream ss;
        // Reads standard input to its end before anything runs, which is why line-by-line play
        // goes through RunInteractive.
        ss << std::cin.rdbuf();
        text = ss.str();
        return true;
    }
    // A folder opens like a file here and then reads as an empty script, which would pass silently.
    std::error_code ec;
    std::ifstream in(path, std::ios::binary);
    // The error_code form does not throw. If the query itself fails, it answers false and the
    // state of the stream decides.
    if (!in || std::filesystem::is_directory(path, ec)) {
        error = "cannot read script " + path;
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

}  // namespace app
