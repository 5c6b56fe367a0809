#pragma once
// Lays out a rich text inside its rectangle: margins, word wrap, alignment and auto-sizing. Works in
// canvas units; fonts measure in window pixels, so every size is measured at the pixel size it will
// be drawn at and divided back, which keeps the layout true to what is drawn at any window size.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/UI.h"

namespace platform::engine {

// What one text lays out: many times any text the game shows, so that a runaway one (a megabyte of
// content) costs no more than a long one. The rest is dropped behind an ellipsis ("\u2026").
inline constexpr std::size_t MAX_LAID_OUT_CHARACTERS = 8192;
// The widest piece of text drawn as one texture, in window pixels: a run wider than this is placed as
// pieces side by side (a single wider character stays whole), so what is drawn of a line far wider
// than the window is only what shows.
inline constexpr float MAX_RUN_PIXELS = 2048;

// One piece of text of one style on one line.
struct PlacedRun {
    std::string text;
    Vec2 position;     // top-left of the run's box, from the rectangle's top-left corner, y down
    Vec2 size;         // measured width and the font's line height, canvas units
    float fontSize = 0;  // canvas units
    int pixelSize = 0;   // the pixel size it was measured at (and is to be drawn at)
    bool bold = false;
    std::optional<Color> color;  // nothing: the text's own colour
};

struct TextLayoutResult {
    std::vector<PlacedRun> runs;
    float fontSize = 0;     // the base size used, after auto-sizing
    Vec2 contentSize;       // width of the widest line and height of all lines, canvas units
    int lineCount = 0;
    // Whether the text fits inside the margins without breaking a word.
    bool fits = true;
};

// The layout of a text in a rectangle of rectSize canvas units, at pixelScale window pixels per canvas
// unit. The last layout of each text is kept, so an unchanged text costs a comparison per frame.
std::shared_ptr<const TextLayoutResult> LayoutText(const Text& text, Vec2 rectSize, float pixelScale);
// The same, also recording the size used on the text (its RenderedFontSize). For the layout step.
std::shared_ptr<const TextLayoutResult> UpdateTextLayout(Text& text, Vec2 rectSize, float pixelScale);
// The size the text asks for when given at most maxWidth canvas units (margins included); a
// maxWidth of 0 or less means unbounded. An auto-sized text asks for room at its largest size.
Vec2 TextPreferredSize(const Text& text, float maxWidth, float pixelScale);
// Forgets every kept layout (tests that swap the font back end, scene teardown).
void ClearTextLayoutCache();
// Forgets the layouts kept for one text; a text calls it as it goes away.
void ForgetTextLayout(const Text& text);

}  // namespace platform::engine
