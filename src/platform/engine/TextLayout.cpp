#include "platform/engine/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <unordered_map>

#include "platform/engine/Backends.h"
#include "platform/engine/RichText.h"

namespace platform::engine {

namespace {

constexpr float UNBOUNDED = std::numeric_limits<float>::max();
// Widths are whole pixels divided by the scale; this absorbs the rounding of that division.
constexpr float FIT_TOLERANCE = 1e-3f;
// Texts come and go with scenes; past this many kept layouts the cache starts afresh.
constexpr std::size_t CACHE_LIMIT = 2048;
const char* const ELLIPSIS = "\xE2\x80\xA6";

// ---- Styles and measuring -------------------------------------------------------------------------

struct Style {
    float fontSize = 0;
    int pixelSize = 1;
    bool bold = false;
    std::optional<Color> color;
    std::optional<LineAlign> align;
};

class Measurer {
public:
    explicit Measurer(float pixelScale) : _fonts(Fonts()), _scale(pixelScale) {}
    float Width(const std::string& text, const Style& style) const {
        if (!_fonts || text.empty()) return 0;
        return static_cast<float>(_fonts->MeasureRun(text, style.pixelSize, style.bold)) / _scale;
    }
    float LineHeight(const Style& style) const {
        return _fonts ? static_cast<float>(_fonts->LineHeight(style.pixelSize)) / _scale : 0;
    }
    float Ascent(const Style& style) const {
        return _fonts ? static_cast<float>(_fonts->Ascent(style.pixelSize)) / _scale : 0;
    }
    float Scale() const { return _scale; }

private:
    FontBackend* _fonts;
    float _scale;
};

Style MakeStyle(const TextRun& run, const Text& text, float baseSize, float autoScale, float pixelScale) {
    Style style;
    style.fontSize = run.size.Resolve(baseSize, autoScale);
    style.pixelSize = std::max(1, static_cast<int>(std::lround(style.fontSize * pixelScale)));
    style.bold = text.Bold() || run.bold;
    style.color = run.color;
    style.align = run.align;
    return style;
}

// Length in bytes of the UTF-8 character starting at s[i], never past the end.
std::size_t CharLength(const std::string& s, std::size_t i) {
    std::size_t n = 1;
    while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
    return n;
}

// The end (in bytes) of the longest run of whole characters of text from `from` that measures no more
// than room; one character at least when atLeastOne. Gallops out from one character, then halves the
// last step, so the work follows the length that fits, not the length of the text.
std::size_t FittingEnd(const std::string& text, std::size_t from, float room, bool atLeastOne,
                       const std::function<float(const std::string&)>& width) {
    std::vector<std::size_t> ends;  // ends[k - 1]: where k characters end, found as far as asked
    auto reach = [&](std::size_t k) {
        while (ends.size() < k) {
            const std::size_t at = ends.empty() ? from : ends.back();
            if (at >= text.size()) return false;
            ends.push_back(at + CharLength(text, at));
        }
        return true;
    };
    auto fits = [&](std::size_t k) { return width(text.substr(from, ends[k - 1] - from)) <= room + FIT_TOLERANCE; };
    std::size_t lo = 0, hi = 1;  // lo characters fit; hi do not, or the text has fewer
    while (reach(hi) && fits(hi)) {
        lo = hi;
        hi *= 2;
    }
    if (!reach(hi)) hi = ends.size() + 1;
    while (hi - lo > 1) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (fits(mid)) lo = mid;
        else hi = mid;
    }
    if (lo == 0) return atLeastOne && reach(1) ? ends[0] : from;
    return ends[lo - 1];
}

// ---- Breaking into lines --------------------------------------------------------------------------

struct Fragment {
    int style = 0;
    std::string text;
    bool space = false;
    float width = 0;
};

struct Line {
    std::vector<Fragment> fragments;
    float width = 0;
    int emptyStyle = 0;  // the style an empty line takes its height from
    bool continuation = false;  // made by wrapping rather than by a break
};

// Splits a run's text into alternating stretches of spaces and of other characters.
void SplitAtSpaces(const std::string& text, int style, std::vector<Fragment>& out) {
    std::size_t i = 0;
    while (i < text.size()) {
        const bool space = text[i] == ' ';
        std::size_t j = i;
        while (j < text.size() && (text[j] == ' ') == space) ++j;
        out.push_back({style, text.substr(i, j - i), space, 0});
        i = j;
    }
}

class LineBreaker {
public:
    LineBreaker(const std::vector<Style>& styles, const Measurer& measure, float maxWidth)
        : _styles(styles), _measure(measure), _maxWidth(maxWidth) {}

    void Word(std::vector<Fragment>& word) {
        if (word.empty()) return;
        float width = 0;
        for (Fragment& f : word) width += (f.width = Measure(f));
        if (!_current.fragments.empty() && !Fits(_current.width + width)) NewLine(true);
        if (Fits(_current.width + width)) {
            for (Fragment& f : word) Add(std::move(f));
        } else {
            for (Fragment& f : word) HardBreak(f);
        }
        word.clear();
    }

    void Space(Fragment space) {
        // The spaces a wrap falls on vanish; spaces after a hard break are the author's indent.
        if (_current.continuation && _current.fragments.empty()) return;
        space.width = Measure(space);
        Add(std::move(space));
    }

    void Break(int style) {
        _current.emptyStyle = style;
        NewLine(false);
        _current.emptyStyle = style;
    }

    std::vector<Line> Finish(int lastStyle) {
        if (_current.fragments.empty()) _current.emptyStyle = lastStyle;
        NewLine(false);
        return std::move(_lines);
    }

    bool BrokeWord() const { return _brokeWord; }

private:
    const std::vector<Style>& _styles;
    const Measurer& _measure;
    float _maxWidth;
    std::vector<Line> _lines;
    Line _current;
    bool _brokeWord = false;

    float Measure(const Fragment& f) const { return _measure.Width(f.text, _styles[static_cast<std::size_t>(f.style)]); }
    bool Fits(float width) const { return width <= _maxWidth + FIT_TOLERANCE; }

    void Add(Fragment f) {
        _current.width += f.width;
        _current.fragments.push_back(std::move(f));
    }

    void NewLine(bool wrapped) {
        // Trailing spaces take no room: they would push right- and centre-aligned lines off true.
        while (!_current.fragments.empty() && _current.fragments.back().space) {
            _current.width -= _current.fragments.back().width;
            _current.fragments.pop_back();
        }
        _lines.push_back(std::move(_current));
        _current = Line{};
        _current.continuation = wrapped;
    }

    // A word longer than a whole line is cut between characters, as many as fit on each line
    // (at least one, so the layout always moves on).
    void HardBreak(Fragment& f) {
        _brokeWord = true;
        const Style& style = _styles[static_cast<std::size_t>(f.style)];
        auto width = [&](const std::string& piece) { return _measure.Width(piece, style); };
        std::size_t at = 0;
        while (at < f.text.size()) {
            const std::size_t end = FittingEnd(f.text, at, _maxWidth - _current.width, _current.fragments.empty(), width);
            if (end == at) {
                if (_current.fragments.empty()) break;  // cannot happen: an empty line takes a character
                NewLine(true);
                continue;
            }
            Fragment piece{f.style, f.text.substr(at, end - at), false, 0};
            piece.width = Measure(piece);
            Add(std::move(piece));
            at = end;
            if (at < f.text.size()) NewLine(true);
        }
    }
};

// ---- Placing lines --------------------------------------------------------------------------------

float AlignFactor(LineAlign align) {
    switch (align) {
        case LineAlign::Left: return 0;
        case LineAlign::Center: return 0.5f;
        case LineAlign::Right: return 1;
    }
    return 0;
}

LineAlign HorizontalPart(TextAlign a) {
    switch (a) {
        case TextAlign::TopLeft: case TextAlign::Left: case TextAlign::BottomLeft: return LineAlign::Left;
        case TextAlign::TopRight: case TextAlign::Right: case TextAlign::BottomRight: return LineAlign::Right;
        default: return LineAlign::Center;
    }
}

float VerticalFactor(TextAlign a) {
    switch (a) {
        case TextAlign::TopLeft: case TextAlign::Top: case TextAlign::TopRight: return 0;
        case TextAlign::BottomLeft: case TextAlign::Bottom: case TextAlign::BottomRight: return 1;
        default: return 0.5f;
    }
}

// Joins a line's neighbouring fragments of one style into runs, each measured as drawn.
std::vector<PlacedRun> JoinFragments(const Line& line, const std::vector<Style>& styles, const Measurer& measure) {
    std::vector<PlacedRun> runs;
    for (const Fragment& f : line.fragments) {
        const Style& s = styles[static_cast<std::size_t>(f.style)];
        // Runs that differ only in alignment look the same: one texture serves them.
        const bool same = !runs.empty() && runs.back().pixelSize == s.pixelSize && runs.back().bold == s.bold &&
                          runs.back().color == s.color && runs.back().fontSize == s.fontSize;
        if (!same) runs.push_back({"", {}, {}, s.fontSize, s.pixelSize, s.bold, s.color});
        runs.back().text += f.text;
    }
    std::vector<PlacedRun> placed;
    for (PlacedRun& run : runs) {
        const Style probe{run.fontSize, run.pixelSize, run.bold, {}, {}};
        run.size = {measure.Width(run.text, probe), measure.LineHeight(probe)};
        if (run.size.x * measure.Scale() <= MAX_RUN_PIXELS) {
            placed.push_back(std::move(run));
            continue;
        }
        auto width = [&](const std::string& piece) { return measure.Width(piece, probe) * measure.Scale(); };
        for (std::size_t at = 0; at < run.text.size();) {
            const std::size_t end = FittingEnd(run.text, at, MAX_RUN_PIXELS, true, width);
            PlacedRun piece = run;
            piece.text = run.text.substr(at, end - at);
            piece.size.x = measure.Width(piece.text, probe);
            placed.push_back(std::move(piece));
            at = end;
        }
    }
    return placed;
}

// The alignment in force where the line ends decides it, so a tag part-way along a line moves it all.
LineAlign LineAlignment(const Line& line, const std::vector<Style>& styles, LineAlign fallback) {
    const int style = line.fragments.empty() ? line.emptyStyle : line.fragments.back().style;
    return styles[static_cast<std::size_t>(style)].align.value_or(fallback);
}

struct Inner {
    Vec2 origin;  // top-left inside the margins, from the rectangle's top-left
    Vec2 size;
};

Inner InnerArea(const Text& text, Vec2 rectSize) {
    const float* m = text.Margins();
    return {{m[0], m[1]}, {std::max(0.f, rectSize.x - m[0] - m[2]), std::max(0.f, rectSize.y - m[1] - m[3])}};
}

void PlaceLines(const std::vector<Line>& lines, const std::vector<Style>& styles, const Measurer& measure,
                const Text& text, const Inner& inner, TextLayoutResult& out) {
    struct Placed { std::vector<PlacedRun> runs; float width = 0, height = 0, ascent = 0; LineAlign align; float above = 0; };
    const float paragraphGap = text.ParagraphSpacing() / 100 * out.fontSize;
    std::vector<Placed> placed;
    for (const Line& line : lines) {
        Placed p{JoinFragments(line, styles, measure), 0, 0, 0, LineAlignment(line, styles, HorizontalPart(text.Alignment())), 0};
        // A line after a break starts a paragraph; the first line has nothing above it.
        if (!placed.empty() && !line.continuation) p.above = paragraphGap;
        const Style& empty = styles[static_cast<std::size_t>(line.emptyStyle)];
        p.height = p.runs.empty() ? measure.LineHeight(empty) : 0;
        p.ascent = p.runs.empty() ? measure.Ascent(empty) : 0;
        for (const PlacedRun& r : p.runs) {
            p.width += r.size.x;
            p.height = std::max(p.height, r.size.y);
            p.ascent = std::max(p.ascent, measure.Ascent({r.fontSize, r.pixelSize, r.bold, {}, {}}));
        }
        out.contentSize.x = std::max(out.contentSize.x, p.width);
        out.contentSize.y += p.above + p.height;
        placed.push_back(std::move(p));
    }
    out.lineCount = static_cast<int>(placed.size());
    float y = inner.origin.y + (inner.size.y - out.contentSize.y) * VerticalFactor(text.Alignment());
    for (Placed& p : placed) {
        y += p.above;
        float x = inner.origin.x + (inner.size.x - p.width) * AlignFactor(p.align);
        for (PlacedRun& r : p.runs) {
            // Runs of different sizes share the line's baseline.
            const float ascent = measure.Ascent({r.fontSize, r.pixelSize, r.bold, {}, {}});
            r.position = {x, y + p.ascent - ascent};
            x += r.size.x;
            out.runs.push_back(std::move(r));
        }
        y += p.height;
    }
}

// ---- One layout at one size -----------------------------------------------------------------------

std::vector<Line> BreakLines(const std::vector<TextRun>& runs, const std::vector<Style>& styles,
                             const Measurer& measure, float maxWidth, bool& brokeWord) {
    LineBreaker breaker(styles, measure, maxWidth);
    std::vector<Fragment> word;
    std::vector<Fragment> pieces;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const int style = static_cast<int>(i);
        if (runs[i].lineBreak) {
            breaker.Word(word);
            breaker.Break(style);
            continue;
        }
        pieces.clear();
        SplitAtSpaces(runs[i].text, style, pieces);
        for (Fragment& piece : pieces) {
            if (piece.space) {
                breaker.Word(word);
                breaker.Space(std::move(piece));
            } else {
                word.push_back(std::move(piece));  // a word may run on across styles
            }
        }
    }
    breaker.Word(word);
    brokeWord = breaker.BrokeWord();
    // The last line, when empty, is as tall as the last style; an empty text's as the text's own size.
    return breaker.Finish(static_cast<int>(runs.empty() ? styles.size() : runs.size()) - 1);
}

struct Request {
    const Text& text;
    const std::vector<TextRun>& runs;
    Vec2 rectSize;
    float pixelScale;
    bool wrap;  // wrap at the inner width (else lines end only at breaks)
    float textScale;  // the player's text size, multiplying the text's own sizes
};

TextLayoutResult LayoutAt(const Request& req, float baseSize) {
    const Measurer measure(req.pixelScale);
    // Tags' absolute sizes follow the base size's ratio to the text's size as built, so they keep
    // their proportion through auto-sizing and the player's text size alike.
    const float nominal = req.text.FontSize() > 0 ? req.text.FontSize() : baseSize;
    std::vector<Style> styles;
    for (const TextRun& run : req.runs) styles.push_back(MakeStyle(run, req.text, baseSize, baseSize / nominal, req.pixelScale));
    // An empty text still has one line, of the text's own size, so a caret-less field keeps its height.
    styles.push_back(MakeStyle(TextRun{}, req.text, baseSize, 1, req.pixelScale));
    const Inner inner = InnerArea(req.text, req.rectSize);
    bool brokeWord = false;
    const std::vector<Line> lines =
        BreakLines(req.runs, styles, measure, req.wrap ? inner.size.x : UNBOUNDED, brokeWord);

    TextLayoutResult out;
    out.fontSize = baseSize;
    PlaceLines(lines, styles, measure, req.text, inner, out);
    out.fits = !brokeWord && out.contentSize.y <= inner.size.y + FIT_TOLERANCE &&
               out.contentSize.x <= inner.size.x + FIT_TOLERANCE;
    return out;
}

struct SizeRange {
    float lower, upper;
};

// Auto-sizing searches between the minimum and the maximum; without a usable maximum the text's own
// size is the ceiling. The minimum always holds, even when the text then overflows. A larger text
// size raises the ceiling only, so a text that fitted its box at the minimum still does.
SizeRange AutoSizeRange(const Text& text, float textScale) {
    const float lower = std::max(0.f, text.MinFontSize());
    const bool maxUsable = text.MaxFontSize() > 0 && text.MaxFontSize() >= lower;
    const float upper = maxUsable ? text.MaxFontSize() : std::max(text.FontSize(), lower);
    return {lower, std::max(upper * textScale, lower)};
}

// The largest size of the range at which the text fits, stepping in whole pixels as the fonts do.
TextLayoutResult AutoSized(const Request& req) {
    const SizeRange range = AutoSizeRange(req.text, req.textScale);
    TextLayoutResult best = LayoutAt(req, range.upper);
    if (best.fits) return best;
    int lo = static_cast<int>(std::ceil(range.lower * req.pixelScale - FIT_TOLERANCE));
    int hi = static_cast<int>(std::floor(range.upper * req.pixelScale + FIT_TOLERANCE));
    if (static_cast<float>(hi) / req.pixelScale >= range.upper - FIT_TOLERANCE) --hi;  // upper was tried
    lo = std::max(lo, 1);
    bool found = false;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        TextLayoutResult attempt = LayoutAt(req, static_cast<float>(mid) / req.pixelScale);
        if (attempt.fits) {
            best = std::move(attempt);
            found = true;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return found ? best : LayoutAt(req, std::max(range.lower, 1.f / req.pixelScale));
}

// The runs as far as the character budget goes, the last one ending in an ellipsis when cut. A
// character is counted at each byte that does not continue one, so stray continuation bytes (damaged
// UTF-8) count as nothing, as everywhere else characters are counted.
std::vector<TextRun> WithinBudget(std::vector<TextRun> runs) {
    std::size_t left = MAX_LAID_OUT_CHARACTERS;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].lineBreak) continue;
        const std::string& text = runs[i].text;
        std::size_t end = 0;
        for (; end < text.size(); ++end) {
            if ((static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) continue;
            if (left == 0) break;
            --left;
        }
        if (end == text.size()) continue;
        runs[i].text.resize(end);
        runs[i].text += ELLIPSIS;
        runs.resize(i + 1);
        break;
    }
    return runs;
}

TextLayoutResult Compute(const Text& text, Vec2 rectSize, float pixelScale, bool wrap, bool autoSize) {
    const std::vector<TextRun> runs = WithinBudget(ParseRichText(text.Content()));
    const Request req{text, runs, rectSize, pixelScale > 0 ? pixelScale : 1, wrap, Text::Scale()};
    if (autoSize) return AutoSized(req);
    return LayoutAt(req, std::max(text.FontSize(), 0.f) * req.textScale);
}

// ---- Keeping the last layout of each text ---------------------------------------------------------

struct CacheKey {
    std::string content;
    float fontSize, minSize, maxSize;
    bool bold, autoSize, wrap;
    TextAlign align;
    float margins[4];
    float paragraphSpacing;
    Vec2 rectSize;
    float pixelScale;
    const FontBackend* fonts;
    float textScale;

    static CacheKey Of(const Text& t, Vec2 rectSize, float pixelScale) {
        const float* m = t.Margins();
        return {t.Content(), t.FontSize(), t.MinFontSize(), t.MaxFontSize(), t.Bold(), t.AutoSize(),
                t.WordWrap(), t.Alignment(), {m[0], m[1], m[2], m[3]}, t.ParagraphSpacing(), rectSize, pixelScale,
                Fonts(), Text::Scale()};
    }
    bool operator==(const CacheKey& o) const {
        return content == o.content && fontSize == o.fontSize && minSize == o.minSize && maxSize == o.maxSize &&
               bold == o.bold && autoSize == o.autoSize && wrap == o.wrap && align == o.align &&
               std::equal(margins, margins + 4, o.margins) && paragraphSpacing == o.paragraphSpacing &&
               rectSize == o.rectSize &&
               pixelScale == o.pixelScale && fonts == o.fonts && textScale == o.textScale;
    }
};

struct CacheEntry {
    CacheKey key;
    std::shared_ptr<const TextLayoutResult> layout;
};

// Keyed by the text's address; the full key guards against a new text taking a dead one's address.
using LayoutCache = std::unordered_map<const Text*, CacheEntry>;
struct LayoutCaches {
    LayoutCache layouts, preferred;
};
// Never destroyed: texts that outlive static destruction (objects torn down at exit) still forget
// themselves here.
LayoutCaches& Caches() {
    static LayoutCaches* caches = new LayoutCaches;
    return *caches;
}

template <class ComputeFn>
std::shared_ptr<const TextLayoutResult> Cached(LayoutCache& cache, const Text& text, const CacheKey& key,
                                               ComputeFn compute) {
    auto it = cache.find(&text);
    if (it != cache.end() && it->second.key == key) return it->second.layout;
    if (cache.size() >= CACHE_LIMIT) cache.clear();
    auto layout = std::make_shared<const TextLayoutResult>(compute());
    cache[&text] = {key, layout};
    return layout;
}

}  // namespace

std::shared_ptr<const TextLayoutResult> LayoutText(const Text& text, Vec2 rectSize, float pixelScale) {
    return Cached(Caches().layouts, text, CacheKey::Of(text, rectSize, pixelScale), [&] {
        return Compute(text, rectSize, pixelScale, text.WordWrap(), text.AutoSize());
    });
}

std::shared_ptr<const TextLayoutResult> UpdateTextLayout(Text& text, Vec2 rectSize, float pixelScale) {
    auto layout = LayoutText(text, rectSize, pixelScale);
    text.RenderedFontSize(layout->fontSize);
    return layout;
}

Vec2 TextPreferredSize(const Text& text, float maxWidth, float pixelScale) {
    const float* m = text.Margins();
    const bool bounded = maxWidth > 0;
    const Vec2 room{bounded ? maxWidth : UNBOUNDED, UNBOUNDED};
    auto layout = Cached(Caches().preferred, text, CacheKey::Of(text, room, pixelScale), [&] {
        // At its largest size an auto-sized text fits any unbounded rectangle, so this lays it out there.
        return Compute(text, room, pixelScale, text.WordWrap() && bounded, text.AutoSize());
    });
    return {layout->contentSize.x + m[0] + m[2], layout->contentSize.y + m[1] + m[3]};
}

void ForgetTextLayout(const Text& text) {
    Caches().layouts.erase(&text);
    Caches().preferred.erase(&text);
}

void ClearTextLayoutCache() {
    Caches().layouts.clear();
    Caches().preferred.clear();
}

}  // namespace platform::engine
