/*
 * Turns the program's arguments into an Options record and a single error message, without opening
 * or starting anything. ParseCommandLine walks the arguments from left to right, hands window
 * sizes and play choices to two local checkers, and stops at the first mistake. Options that
 * depend on one another are checked after the walk, and only while no error stands. Callers must
 * look at the error before they use the options, because those read before a mistake keep their
 * values.
 */
#include "app/CommandLine.h"

#include <cstdlib>

#include "app/Numbers.h"

namespace app {

namespace {
// The same bound as the script's "autoplay" command.
constexpr double MAX_AUTOPLAY_SECONDS = 1e7;

// The first number must end exactly at the "x": "540x960" gives 540 and 960, while "540 x960"
// stops at the blank and fails. The outputs are written only after both sides pass, so a bad size
// leaves the defaults in place.
bool ParseSize(const std::string& s, int& w, int& h) {
    const auto x = s.find('x');
    if (x == std::string::npos) return false;
    char* end = nullptr;
    const long pw = std::strtol(s.c_str(), &end, 10);
    if (end != s.c_str() + x) return false;
    const long ph = std::strtol(s.c_str() + x + 1, &end, 10);
    // A missing number, as in "540x", reads as 0 and fails the lower bound. strtol clamps a huge
    // one to the largest long, which fails the upper bound, so the casts to int below cannot
    // overflow.
    if (*end != '\0' || pw < 64 || ph < 64 || pw > 8192 || ph > 8192) return false;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}

bool ValidPlay(const std::string& p) {
    if (p == "arcade" || p == "zen" || p == "daily") return true;
    // The date itself is read when the option is applied, which names what is wrong with it.
    if (p.rfind("daily:", 0) == 0) return true;
    if (p.rfind("casual:", 0) != 0) return false;
    // The search starts behind "casual:", which is 7 characters long. In "casual:abc:12" the colon
    // is found at 10 and the digits start at 11. A colon at 7 means an empty pack name, and one at
    // the very end an empty level. Whether the pack and level exist is not checked here.
    const auto colon = p.find(':', 7);
    if (colon == std::string::npos || colon == 7 || colon + 1 >= p.size()) return false;
    for (std::size_t i = colon + 1; i < p.size(); ++i)
        if (p[i] < '0' || p[i] > '9') return false;
    return true;
}
}  // namespace

// Nothing ties this text to the option chain in ParseCommandLine, so a new option has to be added
// in both places.
std::string Usage() {
    return "usage: hueshape [--headless --script FILE|-] [--data-dir DIR] [--resources DIR] [--window WxH]\n"
           "                [--seed N] [--play casual:PACK:LEVEL | --play arcade | --play zen |\n"
           "                 --play daily | --play daily:YYYY-MM-DD]\n"
           "                [--autoplay SECONDS] [--render-every-frame] [--scene NAME] [--interactive]\n"
           "                [--quit-after-first-frame] [--clock EPOCH]\n"
           "  --interactive  with --script -: run each line as it arrives, so that a program can read what\n"
           "                 state and dump print before it writes the next command\n"
           "  --quit-after-first-frame  in a window: quit as soon as the first frame is shown (for timing\n"
           "                 the start)\n"
           "  --clock EPOCH  the UTC clock, in seconds since 1970, from before the first scene on (the\n"
           "                 script's clock command moves it later)\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, so the loop does not read it again as an option. The value is
        // taken as it stands, even with a leading dash, which is what lets --clock accept a
        // negative number.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        // Help is only noted and the walk goes on, so help and an error can both be set in one
        // result.
        if (a == "--help" || a == "-h") r.help = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--render-every-frame") o.renderEveryFrame = true;
        else if (a == "--interactive") o.interactive = true;
        else if (a == "--quit-after-first-frame") o.quitAfterFirstFrame = true;
        else if (a == "--script") { if (!value(o.script)) break; }
        else if (a == "--data-dir") { if (!value(o.dataDir)) break; }
        else if (a == "--resources") { if (!value(o.resources)) break; }
        else if (a == "--scene") { if (!value(o.scene)) break; }
        else if (a == "--window") {
            if (!value(v)) break;
            if (!ParseSize(v, o.width, o.height)) { r.error = "--window wants WIDTHxHEIGHT, got " + v; break; }
        } else if (a == "--seed") {
            if (!value(v)) break;
            char* end = nullptr;
            const unsigned long long s = std::strtoull(v.c_str(), &end, 10);
            // strtoull would take "-1" as the largest seed and skip leading blanks: digits only.
            if (v.empty() || v[0] < '0' || v[0] > '9' || *end != '\0') { r.error = "--seed wants a whole number, got " + v; break; }
            o.seed = s;
        } else if (a == "--play") {
            if (!value(o.play)) break;
            if (!ValidPlay(o.play)) { r.error = "--play wants casual:PACK:LEVEL, arcade, zen, daily or daily:YYYY-MM-DD, got " + o.play; break; }
        } else if (a == "--clock") {
            if (!value(v)) break;
            char* end = nullptr;
            const long long epoch = std::strtoll(v.c_str(), &end, 10);
            // A leading minus is allowed for times before 1970, but blanks and a plus sign are
            // not. A lone "-" converts nothing, so end still points at the dash and the value is
            // refused.
            if (v.empty() || *end != '\0' || (v[0] != '-' && (v[0] < '0' || v[0] > '9'))) {
                r.error = "--clock wants EPOCH seconds, got " + v;
                break;
            }
            o.clock = epoch;
        } else if (a == "--autoplay") {
            if (!value(v)) break;
            if (!ParseFiniteNumber(v, o.autoplaySeconds) || o.autoplaySeconds <= 0 || o.autoplaySeconds > MAX_AUTOPLAY_SECONDS) {
                // A number that parses but is out of range, such as -5, is already in the option
                // by now. Going back to 0 means no autoplay.
                o.autoplaySeconds = 0;
                r.error = "--autoplay wants seconds, got " + v;
                break;
            }
        } else {
            r.error = "unknown option " + a;
            break;
        }
    }
    // These checks wait until the walk is over because options may come in any order: --script may
    // stand before --headless.
    if (r.error.empty() && o.headless && o.script.empty() && o.autoplaySeconds <= 0)
        r.error = "--headless needs --script FILE|- (or --autoplay SECONDS)";
    if (r.error.empty() && !o.script.empty() && !o.headless) r.error = "--script runs only with --headless";
    if (r.error.empty() && o.interactive && o.script != "-") r.error = "--interactive reads its script from --script -";
    return r;
}

}  // namespace app
