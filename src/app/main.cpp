// Hueshape: the game in a window, or headless driven by a script.
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/Driver.h"
#include "app/PlayOption.h"
#include "app/Scenes.h"
#include "platform/AppServices.h"
#include "platform/Resources.h"
#include "platform/Storage.h"
#include "platform/engine/SceneSwitch.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlPaths.h"
#include "services/Bootstrap.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include "platform/sdl/WebBridge.h"
#endif

namespace {

std::string ChooseResources(const app::Options& o) {
    if (!o.resources.empty()) return o.resources;
    // A build tree or an installed copy keeps its resources beside the program.
    const std::string beside = platform::sdl::ProgramDirectory() + "resources";
    if (!platform::sdl::ProgramDirectory().empty() && app::LooksLikeResources(beside)) return beside;
#ifdef HUESHAPE_DEFAULT_RESOURCES
    return HUESHAPE_DEFAULT_RESOURCES;
#else
    return "resources";
#endif
}

std::uint64_t ChooseSeed(const app::Options& o) {
    if (o.seed) return *o.seed;
    // Headless runs repeat exactly unless a seed is given; the window game differs each launch.
    if (o.headless) return 1;
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

#if defined(__EMSCRIPTEN__)
// Once the game asks to end ("Yes" to quitting), the page is left rather than kept on its last frame.
void BrowserFrame(void* shell) {
    if (!static_cast<platform::sdl::SdlShell*>(shell)->Iterate()) platform::sdl::LeaveBrowserPage();
}
#endif

}  // namespace

int main(int argc, char** argv) {
    const app::ParseResult parsed = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.help) {
        std::cout << app::Usage();
        return 0;
    }
    if (!parsed.error.empty()) {
        std::cerr << "hueshape: " << parsed.error << "\n" << app::Usage();
        return 2;
    }
    const app::Options& o = parsed.options;
    std::string scriptText, scriptError;
    if (!o.script.empty() && !o.interactive && !app::ReadScript(o.script, scriptText, scriptError)) {
        std::cerr << "hueshape: " << scriptError << "\n";
        return 2;
    }

    platform::Resources::Root(ChooseResources(o));
    platform::Storage::DataDirectory(o.dataDir.empty() ? platform::sdl::DefaultDataDirectory() : o.dataDir);
    platform::Random::Seed(ChooseSeed(o));

#if defined(__EMSCRIPTEN__)
    // The browser's frame loop outlives main(), which it leaves by an exception that would otherwise
    // destroy the shell on its way out.
    static platform::sdl::SdlShell shell;
#else
    platform::sdl::SdlShell shell;
#endif
    platform::sdl::ShellOptions shellOptions;
    shellOptions.headless = o.headless;
    shellOptions.width = o.width;
    shellOptions.height = o.height;
    shellOptions.resources = platform::Resources::Root();
    if (!shell.Init(shellOptions)) return 1;

    // Before any scene, so that what a scene reads of the date at its start comes from it too.
    if (o.clock) platform::Clock::SetUtc(*o.clock);
    app::RegisterScenes(o);
    // The registry is filled before any scene runs, so no scene or script finds a manager missing.
    CreateLongLivedManagers();
    // The bot plays only when asked (--autoplay or the "autoplay" script command).
    app::InstallAutoplayer(ChooseSeed(o));
    if (!o.play.empty()) {
        // Straight into a Level scene; a request the player data cannot meet ends the run.
        if (!app::ApplyPlayOption(o.play)) return 2;
    } else {
        app::StartFirstScene(o);
    }
    // The first scene exists before the first script command or window frame.
    platform::engine::ApplyPendingSceneSwitch();

    if (o.headless) {
        app::Driver driver(shell, o.renderEveryFrame, std::cout, std::cerr);
        int status = 0;
        if (o.interactive) status = driver.RunInteractive(std::cin);
        else if (!o.script.empty()) status = driver.Run(app::ParseScript(scriptText));
        if (status == 0 && o.autoplaySeconds > 0) driver.Autoplay(o.autoplaySeconds);
        return shell.EndingSignal() ? 128 + shell.EndingSignal() : status;
    }
#if defined(__EMSCRIPTEN__)
    shell.Paced(false);
    emscripten_set_main_loop_arg(BrowserFrame, &shell, 0, 1);
#else
    // The run ends at its first frame: no waiting out the rest of that frame's time after presenting it.
    if (o.quitAfterFirstFrame) shell.Paced(false);
    while (shell.Iterate()) {
        if (!o.quitAfterFirstFrame) continue;
        // The start-up timing reads this line: what follows is only the teardown.
        platform::Log("First frame presented");
        break;
    }
#endif
    // Ended by a signal: the status a shell reports for one (128 + its number), after a clean quit.
    return shell.EndingSignal() ? 128 + shell.EndingSignal() : 0;
}
