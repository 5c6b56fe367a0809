#include "platform/engine/RichText.h"

#include <cctype>
#include <cstdint>

namespace platform::engine {

namespace {

// A bare <size=N> below this cannot mean canvas units (the text would be unreadable), so our content
// uses it as a multiple of the text's size: <size=0.9> is nine tenths.
constexpr float BARE_SIZE_MULTIPLE_LIMIT = 4;

struct NamedColor {
    const char* name;
    std::uint32_t rgb;
};

constexpr NamedColor NAMED_COLORS[] = {
    {"white", 0xFFFFFF},  {"black", 0x000000},  {"red", 0xFF0000},    {"green", 0x00FF00},
    {"blue", 0x0000FF},   {"yellow", 0xFFFF00}, {"orange", 0xFF8000}, {"purple", 0xA020F0},
    {"grey", 0x808080},   {"gray", 0x808080},   {"cyan", 0x00FFFF},   {"magenta", 0xFF00FF},
};

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Trim(const std::string& s) {
    std::size_t begin = 0, end = s.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(s[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(s[end - 1]))) --end;
    return s.substr(begin, end - begin);
}

std::string Unquote(const std::string& s) {
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Components of a hex colour, each 0..255; short forms repeat their digit (#F80 is #FF8800).
std::optional<Color> ParseHex(const std::string& hex) {
    const std::size_t n = hex.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    const std::size_t width = (n == 3 || n == 4) ? 1 : 2;
    float parts[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i * width < n; ++i) {
        int value = 0;
        for (std::size_t k = 0; k < width; ++k) {
            const int digit = HexDigit(hex[i * width + k]);
            if (digit < 0) return std::nullopt;
            value = value * 16 + digit;
        }
        if (width == 1) value *= 17;
        parts[i] = static_cast<float>(value) / 255.f;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

// A plain decimal number ("40", "0.9", ".5"); locale-free, since the C library's parser is not.
std::optional<float> ParseNumber(const std::string& s) {
    float value = 0, scale = 1;
    bool digits = false, fraction = false;
    for (char c : s) {
        if (c == '.' && !fraction) {
            fraction = true;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            if (fraction) {
                scale /= 10;
                value += static_cast<float>(c - '0') * scale;
            } else {
                value = value * 10 + static_cast<float>(c - '0');
            }
        } else {
            return std::nullopt;
        }
    }
    if (!digits) return std::nullopt;
    return value;
}

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::optional<RunSize> ParseSize(const std::string& raw) {
    std::string v = Lower(raw);
    RunSize::Kind kind = RunSize::Kind::Absolute;
    float divisor = 1;
    if (EndsWith(v, "%")) {
        kind = RunSize::Kind::Relative;
        divisor = 100;
        v.pop_back();
    } else if (EndsWith(v, "em")) {
        kind = RunSize::Kind::Relative;
        v.resize(v.size() - 2);
    } else if (EndsWith(v, "px")) {
        v.resize(v.size() - 2);
    }
    const std::optional<float> number = ParseNumber(Trim(v));
    if (!number || *number <= 0) return std::nullopt;
    if (kind == RunSize::Kind::Absolute && !EndsWith(Lower(raw), "px") && *number < BARE_SIZE_MULTIPLE_LIMIT)
        kind = RunSize::Kind::Relative;
    return RunSize{kind, *number / divisor};
}

std::optional<LineAlign> ParseAlign(const std::string& value) {
    const std::string v = Lower(value);
    if (v == "left") return LineAlign::Left;
    if (v == "center" || v == "centre") return LineAlign::Center;
    if (v == "right") return LineAlign::Right;
    return std::nullopt;
}

// The style in force at a point of the text. Each tag kind keeps its own stack, so tags of different
// kinds may close in any order: </color> always ends the latest colour, whatever opened after it.
struct StyleState {
    std::vector<Color> colors;
    std::vector<RunSize> sizes;
    std::vector<LineAlign> aligns;
    int boldDepth = 0;

    TextRun Run() const {
        TextRun run;
        if (!colors.empty()) run.color = colors.back();
        if (!sizes.empty()) run.size = sizes.back();
        if (!aligns.empty()) run.align = aligns.back();
        run.bold = boldDepth > 0;
        return run;
    }
};

template <class T>
void Pop(std::vector<T>& stack) {
    if (!stack.empty()) stack.pop_back();
}

class Parser {
public:
    std::vector<TextRun> Parse(const std::string& s) {
        std::size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '<') {
                i = Tag(s, i);
            } else if (s[i] == '\n') {
                Break();
                ++i;
            } else if (s[i] == '\r') {
                ++i;  // a Windows line end is one break, made by its '\n'
            } else {
                Append(std::string(1, s[i]));
                ++i;
            }
        }
        return std::move(_runs);
    }

private:
    std::vector<TextRun> _runs;
    StyleState _style;

    void Append(const std::string& text) {
        TextRun run = _style.Run();
        if (!_runs.empty() && !_runs.back().lineBreak) {
            TextRun& last = _runs.back();
            if (last.color == run.color && last.bold == run.bold && last.size == run.size &&
                last.align == run.align) {
                last.text += text;
                return;
            }
        }
        run.text = text;
        _runs.push_back(std::move(run));
    }

    void Break() {
        TextRun run = _style.Run();
        run.lineBreak = true;
        _runs.push_back(std::move(run));
    }

    // Handles the '<' at start; returns where to continue. A '<' with no '>' before the next '<', the
    // end of its line or the end is a plain character: a tag never spans lines, so a line break can
    // never hide inside text shown "as written".
    std::size_t Tag(const std::string& s, std::size_t start) {
        std::size_t end = start + 1;
        while (end < s.size() && s[end] != '>' && s[end] != '<' && s[end] != '\n') ++end;
        if (end >= s.size() || s[end] != '>') {
            Append("<");
            return start + 1;
        }
        if (!Apply(s.substr(start + 1, end - start - 1))) Append(s.substr(start, end - start + 1));
        return end + 1;
    }

    // Applies a tag's body; false when it is not a tag we know (it is then shown as written).
    bool Apply(const std::string& body) {
        const std::string tag = Trim(body);
        if (!tag.empty() && tag[0] == '/') return Close(Lower(Trim(tag.substr(1))));
        const std::size_t eq = tag.find('=');
        const std::string name = Lower(Trim(tag.substr(0, eq)));
        if (eq == std::string::npos) return Open(name);
        return Open(name, Unquote(Trim(tag.substr(eq + 1))));
    }

    bool Open(const std::string& name) {
        if (name == "b") {
            ++_style.boldDepth;
        } else if (name == "br" || name == "br/" || name == "br /") {
            Break();
        } else {
            return false;
        }
        return true;
    }

    bool Open(const std::string& name, const std::string& value) {
        if (name == "color") {
            const std::optional<Color> c = ParseColorValue(value);
            if (c) _style.colors.push_back(*c);
            return c.has_value();
        }
        if (name == "size") {
            const std::optional<RunSize> size = ParseSize(value);
            if (size) _style.sizes.push_back(*size);
            return size.has_value();
        }
        if (name == "align") {
            const std::optional<LineAlign> align = ParseAlign(value);
            if (align) _style.aligns.push_back(*align);
            return align.has_value();
        }
        return false;
    }

    // A known closing tag is always consumed, even with nothing open, so stray ones never show.
    bool Close(const std::string& name) {
        if (name == "b") {
            if (_style.boldDepth > 0) --_style.boldDepth;
        } else if (name == "color") {
            Pop(_style.colors);
        } else if (name == "size") {
            Pop(_style.sizes);
        } else if (name == "align") {
            Pop(_style.aligns);
        } else {
            return false;
        }
        return true;
    }
};

}  // namespace

float RunSize::Resolve(float baseSize, float autoScale) const {
    switch (kind) {
        case Kind::Absolute: return value * autoScale;
        case Kind::Relative: return baseSize * value;
        case Kind::Base: break;
    }
    return baseSize;
}

std::optional<Color> ParseColorValue(const std::string& value) {
    const std::string v = Trim(value);
    if (!v.empty() && v[0] == '#') return ParseHex(v.substr(1));
    const std::string name = Lower(v);
    for (const NamedColor& named : NAMED_COLORS) {
        if (name == named.name) {
            return Color{static_cast<float>((named.rgb >> 16) & 0xFF) / 255.f,
                         static_cast<float>((named.rgb >> 8) & 0xFF) / 255.f,
                         static_cast<float>(named.rgb & 0xFF) / 255.f, 1};
        }
    }
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(const std::string& utf8) { return Parser().Parse(utf8); }

std::string StripRichText(const std::string& utf8) {
    std::string plain;
    for (const TextRun& run : ParseRichText(utf8)) plain += run.lineBreak ? std::string("\n") : run.text;
    return plain;
}

}  // namespace platform::engine
