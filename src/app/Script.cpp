/*
 * Turns a driver script into a list of commands without running any of them. ParseScript strips
 * comments, splits a line into words and hands both forms to ParseLine, which fills in one Command
 * or returns an error text. The first error ends the parse and empties the list, so a caller gets
 * either the whole script or nothing to run. The number helpers accept a word only if all of it is
 * a number.
 */
#include "app/Script.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <sstream>

#include "app/Numbers.h"

namespace app {

namespace {
// Splits on any whitespace, which includes the carriage return that a script with Windows line
// endings leaves at the end of a line.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    std::string s;
    while (in >> s) w.push_back(s);
    return w;
}

bool ToDouble(const std::string& s, double& out) { return ParseFiniteNumber(s, out); }

// A window coordinate is stored as a float: a finite double beyond its range would become infinite.
bool ToCoordinate(const std::string& s, double& out) {
    return ParseFiniteNumber(s, out) && std::fabs(out) <= std::numeric_limits<float>::max();
}

// errno is cleared first because strtoll sets it on overflow but does not reset it on success. The
// end pointer refuses trailing text such as "12x".
bool ToInt(const std::string& s, long long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(s.c_str(), &end, 10);
    return !s.empty() && *end == '\0' && errno == 0;
}

// Parses one non-empty line into a command; returns an error text or "".
std::string ParseLine(const std::string& raw, const std::vector<std::string>& w, Command& c) {
    static const std::map<std::string, CommandKind> simple = {
        {"up", CommandKind::Up}, {"background", CommandKind::Background}, {"foreground", CommandKind::Foreground},
        {"dump", CommandKind::Dump}, {"state", CommandKind::State}, {"quit", CommandKind::Quit}};
    const std::string& op = w[0];
    // The caller skips lines without words, so w[0] exists and this subtraction cannot wrap
    // around.
    const std::size_t args = w.size() - 1;
    if (auto it = simple.find(op); it != simple.end()) {
        if (args) return op + " takes no arguments";
        c.kind = it->second;
        return "";
    }
    if (op == "frames") {
        // ToInt may write to the command even when the line is then refused; that does no harm, as
        // ParseScript drops the command on an error.
        if (args != 1 || !ToInt(w[1], c.count) || c.count < 0 || c.count > 100000000) return "frames wants a count";
        c.kind = CommandKind::Frames;
        return "";
    }
    if (op == "wait" || op == "autoplay") {
        if (args != 1 || !ToDouble(w[1], c.seconds) || c.seconds < 0 || c.seconds > 1e7) return op + " wants seconds";
        c.kind = op == "wait" ? CommandKind::Wait : CommandKind::Autoplay;
        return "";
    }
    if (op == "tap" || op == "down" || op == "move") {
        // Words are never empty, so the first character can be read. The name comes from the raw
        // line, because splitting would lose its inner spacing: "tap @Red A" followed by blanks
        // gives "Red A". Blanks right after the @ are kept.
        if (op == "tap" && args >= 1 && w[1][0] == '@') {
            // Object names may hold spaces ("Red A"): the name is the rest of the line.
            std::string name = raw.substr(raw.find('@') + 1);
            while (!name.empty() && (name.back() == ' ' || name.back() == '\t' || name.back() == '\r')) name.pop_back();
            if (name.empty()) return "tap @ wants an object name";
            c.kind = CommandKind::TapObject;
            c.text = name;
            return "";
        }
        double x = 0, y = 0;
        if (args != 2 || !ToCoordinate(w[1], x) || !ToCoordinate(w[2], y)) return op + " wants X Y" + (op == "tap" ? " or @NAME" : "");
        c.kind = op == "tap" ? CommandKind::Tap : op == "down" ? CommandKind::Down : CommandKind::Move;
        c.x = static_cast<float>(x);
        c.y = static_cast<float>(y);
        return "";
    }
    if (op == "key" || op == "pad") {
        using platform::NavKey;
        static const std::map<std::string, NavKey> keys = {
            {"left", NavKey::Left}, {"right", NavKey::Right}, {"up", NavKey::Up}, {"down", NavKey::Down},
            {"enter", NavKey::Enter}, {"space", NavKey::Space}, {"tab", NavKey::Tab},
            {"shift-tab", NavKey::ShiftTab}, {"escape", NavKey::Escape}, {"h", NavKey::H}, {"m", NavKey::M},
            {"p", NavKey::P}};
        // The D-pad gives the arrows, as the controller back end does.
        static const std::map<std::string, NavKey> buttons = {
            {"a", NavKey::PadA}, {"b", NavKey::PadB}, {"start", NavKey::PadStart}, {"up", NavKey::Up},
            {"down", NavKey::Down}, {"left", NavKey::Left}, {"right", NavKey::Right}};
        const bool key = op == "key";
        const auto& names = key ? keys : buttons;
        c.kind = key ? CommandKind::Key : CommandKind::Pad;
        if (args == 1) c.text = w[1];
        // The phone's back key is handled before the lookup, as it is not in the table and must
        // leave nav empty.
        if (args == 1 && key && w[1] == "back") {
            c.back = true;
            return "";
        }
        // A missing or surplus argument is treated like an unknown name, so both get the same
        // message.
        const auto it = args == 1 ? names.find(w[1]) : names.end();
        if (it == names.end())
            return key ? "key wants back, left, right, up, down, enter, space, tab, shift-tab, escape, h, m or p"
                       : "pad wants a, b, start, up, down, left or right";
        c.nav = it->second;
        // The pad's table has no Escape, so this stays false for "pad" commands.
        c.back = it->second == NavKey::Escape;
        return "";
    }
    if (op == "clock") {
        long long e = 0;
        if (args != 1 || !ToInt(w[1], e)) return "clock wants EPOCH seconds";
        c.kind = CommandKind::Clock;
        c.epoch = e;
        return "";
    }
    if (op == "ads") {
        if (args != 1 || (w[1] != "fill" && w[1] != "fail" && w[1] != "slow" && w[1] != "off"))
            return "ads wants fill, fail, slow or off";
        c.kind = CommandKind::Ads;
        c.text = w[1];
        return "";
    }
    if (op == "window") {
        // The window takes a new size, as a player resizing it or turning the phone would give it.
        int width = 0, height = 0;
        char x = 0, rest = 0;
        // Exactly three items must be read: "800x600" gives 3, "800" gives 1, and "800x600p" gives
        // 4 because the last %c catches the trailing letter.
        if (args != 1 || std::sscanf(w[1].c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3 || x != 'x' ||
            width < 64 || height < 64 || width > 8192 || height > 8192)
            return "window wants WxH (64 to 8192 pixels each way)";
        c.kind = CommandKind::Window;
        // The size travels in the coordinate fields; values up to 8192 are exact in a float.
        c.x = static_cast<float>(width);
        c.y = static_cast<float>(height);
        return "";
    }
    if (op == "screenshot") {
        if (args != 1) return "screenshot wants FILE";
        c.kind = CommandKind::Screenshot;
        // The file name is a single word, so a path with spaces is refused by the argument count.
        c.text = w[1];
        return "";
    }
    return "unknown command " + op;
}
}  // namespace

ScriptParse ParseScript(const std::string& text) {
    ScriptParse result;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so that the number reported matches the one in
        // an editor.
        ++number;
        // A '#' cuts the line wherever it stands, even inside an object name after "tap @".
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const auto w = Words(line);
        if (w.empty()) continue;
        Command c{};
        c.line = number;
        const std::string error = ParseLine(line, w, c);
        if (!error.empty()) {
            result.errorLine = number;
            result.error = error;
            // Drops the good commands before the bad line, so that none of them can run.
            result.commands.clear();
            return result;
        }
        result.commands.push_back(std::move(c));
    }
    return result;
}

}  // namespace app
