// Read-only resources under one root folder, found by path without extension.
#include "platform/Resources.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sys/stat.h>

#include "platform/AppServices.h"
#include "platform/Storage.h"

namespace platform {

namespace {

struct ResourceState {
    std::string root = ".";
    std::map<std::string, Picture> pictures;
    std::mutex mutex;  // pictures may be asked for by loading code on a worker thread
    // The root with its links resolved, once it exists, and the files already refused for leading out
    // of it (guarded apart: picture loading holds `mutex`).
    std::string resolvedRoot;
    std::set<std::string> refused;
    std::mutex resolvedRootMutex;
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

bool IsFile(const std::string& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The path with every link resolved, or "" when it does not exist.
std::string Resolved(const std::string& path) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) return "";
    std::string resolved(real);
    std::free(real);
    return resolved;
}

const std::string& ResolvedRoot(ResourceState& s) {
    std::lock_guard<std::mutex> lock(s.resolvedRootMutex);
    if (s.resolvedRoot.empty()) s.resolvedRoot = Resolved(s.root);
    return s.resolvedRoot;
}

bool LiesUnder(const std::string& resolvedFile, const std::string& resolvedFolder) {
    if (resolvedFolder.empty()) return false;
    if (resolvedFolder == "/") return true;
    return resolvedFile.size() > resolvedFolder.size() && resolvedFile.compare(0, resolvedFolder.size(), resolvedFolder) == 0 &&
           resolvedFile[resolvedFolder.size()] == '/';
}

enum class Lookup { Missing, Refused, Found };

// Whether a resource file (path with extension) is there to be read. A path that is safe by its text
// may still leave the folder through a link inside it ("Levels/dlp01.txt" -> "/etc/passwd"): that is
// refused, with a log line naming the file and where it leads.
Lookup Find(const std::string& pathWithExtension, std::string& file) {
    file = Resources::FilePath(pathWithExtension);
    if (!IsFile(file)) return Lookup::Missing;
    const std::string resolved = Resolved(file);
    ResourceState& s = State();
    if (LiesUnder(resolved, ResolvedRoot(s))) return Lookup::Found;
    // Once per file: some resources are looked for again and again (a shape's outline for every cell).
    bool first = false;
    {
        std::lock_guard<std::mutex> lock(s.resolvedRootMutex);
        first = s.refused.insert(file).second;
    }
    if (first) Log("Refused resource " + file + ": it leads outside the resources folder (to " + resolved + ")");
    return Lookup::Refused;
}

// The first bytes of a file: enough for a PNG header or an SVG's opening tag after its prologue.
std::string ReadHead(const std::string& file, std::size_t limit) {
    std::ifstream in(file, std::ios::binary);
    std::string head(limit, '\0');
    in.read(head.data(), static_cast<std::streamsize>(limit));
    head.resize(static_cast<std::size_t>(in.gcount()));
    return head;
}

}  // namespace

namespace {

// A length in an SVG's width or height, in CSS pixels; 0 for a relative unit, which means "use the
// view box".
double SvgLength(const std::string& text) {
    const char* start = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(start, &end);
    if (end == start || value <= 0) return 0;
    std::string unit(end);
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
    static const std::map<std::string, double> PIXELS_PER_UNIT = {
        {"", 1}, {"px", 1}, {"pt", 96.0 / 72}, {"pc", 16}, {"mm", 96 / 25.4}, {"cm", 96 / 2.54}, {"in", 96}};
    auto it = PIXELS_PER_UNIT.find(unit);
    return it == PIXELS_PER_UNIT.end() ? 0 : value * it->second;
}

// The attributes of the first <svg> tag, by name. Values are taken between their quotes, so a
// "stroke-width" or a '>' inside a value is not mistaken for anything else.
std::map<std::string, std::string> SvgAttributes(const std::string& text) {
    std::map<std::string, std::string> attributes;
    std::size_t i = text.find("<svg");
    if (i == std::string::npos) return attributes;
    i += 4;
    while (i < text.size() && text[i] != '>') {
        if (std::isspace(static_cast<unsigned char>(text[i])) || text[i] == '/') {
            ++i;
            continue;
        }
        const std::size_t nameStart = i;
        while (i < text.size() && text[i] != '=' && text[i] != '>' && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        const std::string name = text.substr(nameStart, i - nameStart);
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i >= text.size() || text[i] != '=') continue;
        ++i;
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) continue;
        const char quote = text[i++];
        const std::size_t close = text.find(quote, i);
        if (close == std::string::npos) break;
        attributes[name] = text.substr(i, close - i);
        i = close + 1;
    }
    return attributes;
}

// Far beyond any picture drawn, and well inside an int.
constexpr double MAX_PICTURE_SIDE = 1 << 20;

// Natural size of an SVG: width and height when absolute, else the view box, keeping its aspect
// ratio when only one of the two is given. A size out of range is refused with the reason.
bool SvgSize(const std::string& text, int& width, int& height, std::string& problem) {
    auto attributes = SvgAttributes(text);
    double w = attributes.count("width") ? SvgLength(attributes["width"]) : 0;
    double h = attributes.count("height") ? SvgLength(attributes["height"]) : 0;
    double boxW = 0, boxH = 0;
    if (attributes.count("viewBox")) {
        std::string box = attributes["viewBox"];
        for (char& c : box)
            if (c == ',') c = ' ';
        double minX = 0, minY = 0;
        char* p = box.data();
        char* end = nullptr;
        double* fields[] = {&minX, &minY, &boxW, &boxH};
        for (double* f : fields) {
            *f = std::strtod(p, &end);
            if (end == p) { boxW = boxH = 0; break; }
            p = end;
        }
    }
    if (boxW > 0 && boxH > 0) {
        if (w <= 0 && h > 0) w = h * boxW / boxH;
        if (h <= 0 && w > 0) h = w * boxH / boxW;
        if (w <= 0) w = boxW;
        if (h <= 0) h = boxH;
    }
    if (std::isnan(w) || std::isnan(h)) {
        problem = "its width or height is not a number";
        return false;
    }
    if (w <= 0 || h <= 0) return false;
    // The size only gives the picture its proportions, but it must be an int: 1e30 or inf would not be.
    if (w > MAX_PICTURE_SIDE || h > MAX_PICTURE_SIDE) {
        char why[96];
        std::snprintf(why, sizeof why, "its size %g x %g is beyond %.0f pixels a side", w, h, MAX_PICTURE_SIDE);
        problem = why;
        return false;
    }
    width = std::max(1, static_cast<int>(w + 0.5));
    height = std::max(1, static_cast<int>(h + 0.5));
    return true;
}

// A PNG's size from its header: the signature, then the IHDR chunk with big-endian width and height.
bool PngSize(const std::string& head, int& width, int& height) {
    static const char SIGNATURE[] = "\x89PNG\r\n\x1a\n";
    if (head.size() < 24 || head.compare(0, 8, SIGNATURE, 8) != 0 || head.compare(12, 4, "IHDR") != 0) return false;
    auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) v = (v << 8) | static_cast<unsigned char>(head[at + k]);
        return v;
    };
    const std::uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool Refuse(const std::string& path) {
    if (Resources::IsSafePath(path)) return false;
    Log("Refused resource path: " + path);
    return true;
}

// An SVG's prologue (XML declaration, comments, editor metadata) rarely passes a few kilobytes; the
// head is generous so an embedded licence comment does not hide the tag.
const std::size_t SVG_HEAD_BYTES = 64 * 1024;

Picture FindPicture(const std::string& path) {
    auto picture = std::make_shared<PictureData>();
    picture->path = path;
    std::string svg, png;
    const Lookup svgLookup = Find(path + ".svg", svg);
    const Lookup pngLookup = svgLookup == Lookup::Missing ? Find(path + ".png", png) : Lookup::Missing;
    bool sized = false;
    std::string problem;
    if (svgLookup == Lookup::Found) {
        picture->file = svg;
        picture->vector = true;
        sized = SvgSize(ReadHead(svg, SVG_HEAD_BYTES), picture->width, picture->height, problem);
    } else if (pngLookup == Lookup::Found) {
        picture->file = png;
        sized = PngSize(ReadHead(png, 24), picture->width, picture->height);
    } else {
        if (svgLookup == Lookup::Missing && pngLookup == Lookup::Missing) Log("Missing picture: " + path);
        return picture;
    }
    if (!sized) Log("Picture without a readable size: " + picture->file + (problem.empty() ? "" : " (" + problem + ")"));
    return picture;
}

}  // namespace

const std::string& Resources::Root() { return State().root; }

void Resources::Root(const std::string& dir) {
    ResourceState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.root = dir.empty() ? "." : dir;
    while (s.root.size() > 1 && s.root.back() == '/') s.root.pop_back();
    // Pictures resolved under the old root would point at the wrong files.
    s.pictures.clear();
    std::lock_guard<std::mutex> rootLock(s.resolvedRootMutex);
    s.resolvedRoot.clear();
    s.refused.clear();
}

bool Resources::IsSafePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

std::string Resources::FilePath(const std::string& pathWithExtension) {
    return Root() + "/" + pathWithExtension;
}

std::optional<std::string> Resources::Locate(const std::string& pathWithExtension) {
    if (!IsSafePath(pathWithExtension)) return std::nullopt;
    std::string file;
    if (Find(pathWithExtension, file) != Lookup::Found) return std::nullopt;
    return file;
}

bool Resources::LiesInside(const std::string& file, const std::string& folder) {
    return LiesUnder(Resolved(file), Resolved(folder));
}

bool Resources::Exists(const std::string& path) {
    if (!IsSafePath(path)) return false;
    static const char* const EXTENSIONS[] = {"", ".txt", ".json", ".svg", ".png", ".wav", ".ogg"};
    for (const char* ext : EXTENSIONS) {
        std::string file;
        const Lookup lookup = Find(path + ext, file);
        if (lookup != Lookup::Missing) return lookup == Lookup::Found;
    }
    return false;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    if (Refuse(path)) return std::nullopt;
    static const char* const EXTENSIONS[] = {".txt", ".json", ""};
    for (const char* ext : EXTENSIONS) {
        std::string file;
        const Lookup lookup = Find(path + ext, file);
        if (lookup == Lookup::Missing) continue;
        if (lookup == Lookup::Refused) return std::nullopt;
        auto text = Storage::ReadFile(file);
        if (!text) Log("Unreadable text resource: " + file);
        return text;
    }
    Log("Missing text resource: " + path);
    return std::nullopt;
}

Picture Resources::LoadPicture(const std::string& path) {
    if (Refuse(path)) {
        auto refused = std::make_shared<PictureData>();
        refused->path = path;
        return refused;
    }
    ResourceState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.pictures.find(path);
    if (it != s.pictures.end()) return it->second;
    // Missing pictures are cached too: their one log line is enough, and drawing just skips them.
    Picture picture = FindPicture(path);
    s.pictures.emplace(path, picture);
    return picture;
}

}  // namespace platform
