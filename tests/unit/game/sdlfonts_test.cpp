// The SDL font back end keeps one font per weight and changes its size on demand, remembering widths
// and line metrics; these cases check that no answer ever comes from the size asked for before.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/sdl/SdlText.h"

namespace {

using platform::sdl::SdlFonts;

struct Ask {
    std::string text;
    int size;
    bool bold;
};

const std::vector<Ask> ASKS = {
    {"Level 12", 20, false}, {"Level 12", 56, false}, {"Level 12", 20, true},  {"Best: 0:42", 33, false},
    {"Best: 0:42", 90, true}, {"Wm", 4, false},       {"Wm", 400, false},       {"Level 12", 56, true},
};

TEST(SdlFontsTest, AnswersDoNotDependOnWhatWasAskedBefore) {
    SdlFonts mixed(HUESHAPE_TEST_RESOURCES);
    ASSERT_TRUE(mixed.Loaded());
    // Every question twice over, interleaved, against a fresh back end asked each question alone.
    for (int round = 0; round < 2; ++round)
        for (const Ask& a : ASKS) {
            SdlFonts alone(HUESHAPE_TEST_RESOURCES);
            SCOPED_TRACE(a.text + " at " + std::to_string(a.size) + (a.bold ? " bold" : ""));
            EXPECT_EQ(mixed.MeasureRun(a.text, a.size, a.bold), alone.MeasureRun(a.text, a.size, a.bold));
            EXPECT_EQ(mixed.LineHeight(a.size), alone.LineHeight(a.size));
            EXPECT_EQ(mixed.Ascent(a.size), alone.Ascent(a.size));
        }
}

TEST(SdlFontsTest, RenderedRunsHaveTheMeasuredWidthAtTheirOwnSize) {
    SdlFonts fonts(HUESHAPE_TEST_RESOURCES);
    const int small = fonts.MeasureRun("Hueshape", 18, false);
    const int large = fonts.MeasureRun("Hueshape", 72, true);
    EXPECT_GT(large, 3 * small);
    for (auto [size, bold, width] : {std::tuple{18, false, small}, std::tuple{72, true, large}}) {
        SDL_Surface* run = fonts.RenderRun("Hueshape", size, bold);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->w, width) << size;
        EXPECT_GE(run->h, fonts.Ascent(size)) << size;
        SDL_FreeSurface(run);
    }
}

TEST(SdlFontsTest, BoldIsWiderAndLinesGrowWithTheSize) {
    SdlFonts fonts(HUESHAPE_TEST_RESOURCES);
    EXPECT_GT(fonts.MeasureRun("Crossroads", 40, true), fonts.MeasureRun("Crossroads", 40, false));
    EXPECT_LT(fonts.LineHeight(20), fonts.LineHeight(40));
    EXPECT_EQ(fonts.MeasureRun("", 40, false), 0);
}

}  // namespace
