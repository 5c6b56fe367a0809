// The SDL font back end keeps one font per weight and changes its size on demand, remembering widths
// and line metrics; these cases check that no answer ever comes from the size asked for before.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sdl/SdlText.h"
#include "LogCapture.h"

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

TEST(SdlFontsTest, answers_do_not_depend_on_what_was_asked_before) {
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

// A bundled font that is a link out of the resources folder is not read; the system's copy serves.
TEST(SdlFontsTest, a_font_linked_from_outside_the_resources_is_refused) {
    std::string pattern = ::testing::TempDir() + "/fonts-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::string root = pattern + "/resources";
    ASSERT_EQ(::mkdir(root.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((root + "/Fonts").c_str(), 0700), 0);
    const std::string outside = std::string(HUESHAPE_TEST_RESOURCES) + "/Fonts/DejaVuSans.ttf";
    ASSERT_EQ(::symlink(outside.c_str(), (root + "/Fonts/DejaVuSans.ttf").c_str()), 0);
    LogCapture log;
    SdlFonts fonts(root);
    EXPECT_TRUE(log.Mentions("Refused font " + root + "/Fonts/DejaVuSans.ttf: it leads outside the resources folder"));
    EXPECT_TRUE(fonts.Loaded());
    EXPECT_GT(fonts.MeasureRun("Hueshape", 20, false), 0);
    std::system(("rm -rf '" + pattern + "'").c_str());
}

TEST(SdlFontsTest, rendered_runs_have_the_measured_width_at_their_own_size) {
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

TEST(SdlFontsTest, bold_is_wider_and_lines_grow_with_the_size) {
    SdlFonts fonts(HUESHAPE_TEST_RESOURCES);
    EXPECT_GT(fonts.MeasureRun("Crossroads", 40, true), fonts.MeasureRun("Crossroads", 40, false));
    EXPECT_LT(fonts.LineHeight(20), fonts.LineHeight(40));
    EXPECT_EQ(fonts.MeasureRun("", 40, false), 0);
}

// A bundled font that is there but damaged is logged with its file and reason, and the system's copy
// (here: the intact files of the shipped resources) serves instead, measuring exactly as it does.
TEST(SdlFontsTest, a_damaged_bundled_font_falls_back_to_the_system_font) {
    const std::string good = std::string(HUESHAPE_TEST_RESOURCES) + "/Fonts";
    std::ifstream in(good + "/DejaVuSans.ttf", std::ios::binary);
    const std::string font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(font.size(), 300000u);
    struct Case {
        const char* name;
        std::string bytes;
        const char* problem;
    };
    const Case cases[] = {
        {"empty", "", "is empty"},
        {"cut in its header", font.substr(0, 100), "is not a font that can be opened ("},
        {"cut after its tables", font.substr(0, 65536), "is not a font that can be opened ("},
        {"not a font", std::string(5000, 'x'), "is not a font that can be opened ("},
    };
    SdlFonts intact(HUESHAPE_TEST_RESOURCES);
    std::string pattern = ::testing::TempDir() + "/fonts-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::string resources = pattern;
    std::system(("mkdir -p '" + resources + "/Fonts'").c_str());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
            std::ofstream(resources + "/Fonts/" + file, std::ios::binary) << c.bytes;
        LogCapture log;
        SdlFonts fonts(resources, good);
        EXPECT_TRUE(fonts.Loaded());
        EXPECT_EQ(fonts.MeasureRun("Hueshape", 40, false), intact.MeasureRun("Hueshape", 40, false));
        EXPECT_EQ(fonts.MeasureRun("Hueshape", 40, true), intact.MeasureRun("Hueshape", 40, true));
        for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
            const std::string bundled = resources + "/Fonts/" + file;
            EXPECT_EQ(log.CountMentions("Font " + bundled + " " + c.problem), 1) << file;
            EXPECT_EQ(log.CountMentions("; using the system font " + good + "/" + file), 1) << file;
        }
    }
    // Without a system copy either, nothing can be shown: said once per weight, and nothing measures.
    LogCapture log;
    SdlFonts none(resources, resources + "/nowhere");
    EXPECT_FALSE(none.Loaded());
    EXPECT_EQ(none.MeasureRun("Hueshape", 40, false), 0);
    EXPECT_EQ(log.CountMentions("is not there either: texts in this weight cannot be shown"), 2);
    std::system(("rm -rf '" + resources + "'").c_str());
}

}  // namespace
