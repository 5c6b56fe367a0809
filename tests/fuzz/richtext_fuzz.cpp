// Rich text: the markup of every text the game shows, then its layout in a rectangle. The first bytes
// choose the text's settings (within what scene data uses), the rest is the markup. Whatever the
// markup, the parser's runs are well formed and the layout places every visible character exactly
// once: wrapping may drop the spaces it breaks at, never a letter.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/UI.h"
#include "platform/engine/Backends.h"
#include "platform/engine/RichText.h"
#include "platform/engine/TextLayout.h"

namespace {

using platform::engine::TextRun;

fuzz::FakeFonts fonts;

void CheckRuns(const std::vector<TextRun>& runs) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const TextRun& run = runs[i];
        if (run.lineBreak) {
            FUZZ_CHECK(run.text.empty());
            continue;
        }
        FUZZ_CHECK(!run.text.empty());
        FUZZ_CHECK(run.text.find('\n') == std::string::npos);
        FUZZ_CHECK(run.size.value > 0);
        if (i > 0 && !runs[i - 1].lineBreak) {
            const TextRun& last = runs[i - 1];
            const bool sameStyle = last.color == run.color && last.bold == run.bold && last.size == run.size &&
                                   last.align == run.align;
            FUZZ_CHECK(!sameStyle);  // adjacent runs of one style are joined
        }
    }
}

std::string WithoutBlanks(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ' && c != '\n') out += c;
    return out;
}

std::size_t Characters(const std::string& s) {
    std::size_t n = 0;
    for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// What the layout keeps of a text: its characters up to the budget (line breaks not counted), then
// an ellipsis in place of the rest.
std::string WithinBudget(const std::string& plain) {
    std::size_t left = platform::engine::MAX_LAID_OUT_CHARACTERS;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (plain[i] == '\n' || (static_cast<unsigned char>(plain[i]) & 0xC0) == 0x80) continue;
        if (left-- == 0) return plain.substr(0, i) + "\xE2\x80\xA6";
    }
    return plain;
}

platform::TextAlign Alignment(FuzzedDataProvider& in) {
    static const platform::TextAlign ALL[] = {
        platform::TextAlign::TopLeft, platform::TextAlign::Top,    platform::TextAlign::TopRight,
        platform::TextAlign::Left,    platform::TextAlign::Center, platform::TextAlign::Right,
        platform::TextAlign::BottomLeft, platform::TextAlign::Bottom, platform::TextAlign::BottomRight};
    return ALL[in.ConsumeIntegralInRange<std::size_t>(0, std::size(ALL) - 1)];
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::engine::SetFonts(&fonts);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    platform::Text text;
    text.FontSize(in.ConsumeFloatingPointInRange<float>(0, 200));
    text.Bold(in.ConsumeBool()).AutoSize(in.ConsumeBool()).WordWrap(in.ConsumeBool()).Alignment(Alignment(in));
    text.MinFontSize(in.ConsumeFloatingPointInRange<float>(0, 100));
    text.MaxFontSize(in.ConsumeFloatingPointInRange<float>(0, 200));
    const float margin = in.ConsumeFloatingPointInRange<float>(0, 50);
    text.Margins(margin, margin / 2, margin, margin / 2);
    const platform::Vec2 rect{in.ConsumeFloatingPointInRange<float>(0, 2000), in.ConsumeFloatingPointInRange<float>(0, 2000)};
    const float pixelScale = in.ConsumeFloatingPointInRange<float>(0.25f, 4);
    text.Content(in.ConsumeRemainingBytesAsString());

    const std::vector<TextRun> runs = platform::engine::ParseRichText(text.Content());
    CheckRuns(runs);
    const std::string plain = platform::engine::StripRichText(text.Content());
    FUZZ_CHECK(plain.size() <= text.Content().size());

    platform::engine::ClearTextLayoutCache();
    const auto layout = platform::engine::LayoutText(text, rect, pixelScale);
    FUZZ_CHECK(layout != nullptr);
    FUZZ_CHECK(layout->lineCount >= 1);
    std::string placed;
    for (const auto& run : layout->runs) {
        placed += run.text;
        FUZZ_CHECK(run.pixelSize >= 1);
        FUZZ_CHECK(std::isfinite(run.position.x) && std::isfinite(run.position.y));
        // One texture is at most so wide, unless a single character is wider.
        FUZZ_CHECK(run.size.x * pixelScale <= platform::engine::MAX_RUN_PIXELS + 1 || Characters(run.text) == 1);
    }
    FUZZ_CHECK(WithoutBlanks(placed) == WithoutBlanks(WithinBudget(plain)));
    // The same text laid out again gives the kept layout.
    FUZZ_CHECK(platform::engine::LayoutText(text, rect, pixelScale) == layout);
    (void)platform::engine::TextPreferredSize(text, rect.x, pixelScale);
    return 0;
}
