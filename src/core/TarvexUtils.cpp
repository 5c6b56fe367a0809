/*
 * Holds helpers for time text, for filtering text by what the font can draw and for growing a
 * line. CleanText decodes UTF-8 one character at a time, asks the font about it and encodes the
 * kept ones again. Decoding advances the shared index on failure as well as on success, which is
 * what lets the loop end on broken input.
 */
#include "core/TarvexUtils.h"

#include <cstdint>

#include "platform/UI.h"
#include "services/TimeText.h"

std::string TarvexUtils::FormatTime(float time) { return TimeText::Format(time); }

namespace {

// One code point from UTF-8 at text[i], advancing i; false (and one byte skipped) for a malformed one.
bool DecodeUtf8(const std::string& text, std::size_t& i, char32_t& out) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        // A continuation byte with no lead, or a byte from 0xF8 up, cannot start a character.
        ++i;
        return false;
    }
    // The last continuation byte sits at i + extra, which must be inside the text. For E2 82 at
    // the very end, 0 + 2 >= 2, so E2 is skipped and 82 is then dropped as a stray.
    if (i + static_cast<std::size_t>(extra) >= text.size() && extra > 0) {
        ++i;
        return false;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char c = byte(i + static_cast<std::size_t>(k));
        if ((c & 0xC0) != 0x80) {
            // Just the lead is skipped, so the offending byte gets its own turn: C3 41 loses C3
            // but keeps the letter A.
            ++i;
            return false;
        }
        // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 0xE9.
        cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    // UTF-8 never carries UTF-16 halves, nor anything past the last plane.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
    out = cp;
    return true;
}

// Picks the shortest form by size: up to 0x7F one byte, 0x7FF two, 0xFFFF three, and four beyond
// that.
void EncodeUtf8(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string TarvexUtils::CleanText(const std::string& text) { return CleanText(text, platform::Text::FontHasGlyph); }

std::string TarvexUtils::CleanText(const std::string& text, const std::function<bool(char32_t)>& fontHasGlyph) {
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        if (!DecodeUtf8(text, i, cp)) continue;
        if (cp < 0x10000) {
            if (fontHasGlyph(cp)) EncodeUtf8(cp, kept);
            continue;
        }
        // Outside the basic plane a character is two UTF-16 units; a lone half cannot be written back.
        const char32_t v = cp - 0x10000;
        // The 20 bits left are split in two tens: for U+1F600, v is 0xF600, giving 0xD83D and
        // 0xDE00.
        const char32_t high = 0xD800 + (v >> 10), low = 0xDC00 + (v & 0x3FF);
        if (fontHasGlyph(high) && fontHasGlyph(low)) EncodeUtf8(cp, kept);
    }
    return kept;
}

void TarvexUtils::AddVertex(platform::LineRenderer& lineRenderer) {
    const int count = lineRenderer.PositionCount() + 1;
    lineRenderer.PositionCount(count);
    // The new point is count - 1 and its predecessor count - 2; a first point has none to copy.
    if (count >= 2) lineRenderer.SetPosition(count - 1, lineRenderer.GetPosition(count - 2));
}
