#pragma once
// The rich-text markup of the game's texts, turned into styled runs. The parser never fails: a tag it
// does not understand stays in the text as written, a closing tag with nothing open is dropped, and a
// tag left open simply lasts to the end.
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace platform::engine {

enum class LineAlign { Left, Center, Right };

// A font size: the text's own size, an absolute size in canvas units, or a multiple of the text's size.
struct RunSize {
    enum class Kind { Base, Absolute, Relative };
    Kind kind = Kind::Base;
    float value = 1;
    constexpr bool operator==(const RunSize&) const = default;
    // The size in canvas units for a text set at baseSize. Absolute sizes follow autoScale, the ratio
    // of the size auto-sizing picked to the text's nominal size, so a shrunk text keeps its proportions.
    float Resolve(float baseSize, float autoScale = 1) const;
};

struct TextRun {
    // A run either carries text or marks a hard line break (with its text empty).
    bool lineBreak = false;
    std::string text;
    std::optional<Color> color;  // nothing: the text's own colour
    bool bold = false;           // on top of the text's own weight
    RunSize size;
    std::optional<LineAlign> align;  // nothing: the text's own alignment
    bool operator==(const TextRun&) const = default;
};

// Runs in reading order; adjacent text of one style is joined into one run.
std::vector<TextRun> ParseRichText(const std::string& utf8);
// The text as shown: tags removed, line breaks kept as '\n'.
std::string StripRichText(const std::string& utf8);
// A colour value as the tags write it: #RGB, #RGBA, #RRGGBB, #RRGGBBAA or a name.
std::optional<Color> ParseColorValue(const std::string& value);

}  // namespace platform::engine
