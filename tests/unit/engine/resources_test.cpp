/*
 * Checks how a resource name becomes a file below a root folder, how a picture's size is read from
 * that file, and what is logged when a name is refused or nothing is found. The fixture makes a
 * fresh temporary folder, points Resources at it, and writes small files there; a test then loads
 * by name and compares the result and the captured log lines. The root is static state shared by
 * the tests, so SetUp sets it anew for each fixture test. A LogCapture has to exist before the
 * call whose lines it should catch.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/AppServices.h"
#include "platform/Resources.h"
#include "LogCapture.h"

using platform::Resources;

namespace {

std::string MakeTempFolder() {
    std::string pattern = ::testing::TempDir() + "/resources-XXXXXX";
    // mkdtemp replaces the six X's in place, so the string must be writable, and after the call it
    // holds the real folder name. EXPECT is used because ASSERT cannot stand in a function that
    // returns a value.
    EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
    return pattern;
}

// The 24 bytes a PNG reader looks at first: signature, IHDR length and tag, width and height.
std::string PngHeader(std::uint32_t w, std::uint32_t h) {
    // The length is given because the text contains zero bytes, at which a plain C string would
    // end. The 16 bytes are the signature (8), the length (4) and the tag (4).
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // Writes the highest byte first, as PNG stores its numbers: 1920 is 0x780 and becomes 00 00 07
    // 80.
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<char>((v >> shift) & 0xff));
    // The rest of the header's fields, again with an explicit length for the zeros. No picture
    // data follows, so a size read from such a file can have come from the header alone.
    b += std::string("\x08\x06\0\0\0", 5);
    return b;
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = MakeTempFolder();
        Resources::Root(root);
    }
    // rm removes a symbolic link itself and not what it points to, so links left in the folder do
    // no harm elsewhere.
    void TearDown() override { std::system(("rm -rf '" + root + "'").c_str()); }
    void Put(const std::string& relative, const std::string& bytes) {
        const auto slash = relative.find_last_of('/');
        // Creates the folders above the file first, since ofstream does not create them; folders
        // that already exist are no error for mkdir -p.
        if (slash != std::string::npos) std::system(("mkdir -p '" + root + "/" + relative.substr(0, slash) + "'").c_str());
        // The stream is a temporary and closes at the end of this statement, so the bytes are on
        // file before a test loads them. Binary mode keeps them unchanged.
        std::ofstream(root + "/" + relative, std::ios::binary) << bytes;
    }
    std::string root;
};

TEST(ResourcePathTest, is_safe_path_table) {
    struct Case {
        // A std::string, because two of the paths contain a zero byte that a C string would cut
        // off.
        std::string path;
        bool safe;
    };
    // Only a whole part equal to ".." counts as a parent step, and it is refused even where it
    // would end at the root itself, as in "Levels/..". An absolute path, a backslash, a zero byte
    // and an empty path are refused too.
    const Case cases[] = {
        {"Levels/blp_01", true},
        {"Metadata/LevelPacks", true},
        {"a..b", true},          // dots inside a name are not a parent step
        {"..a/b", true},
        {"a/.../b", true},
        {"", false},
        {"/etc/passwd", false},
        {"..", false},
        {"../secret", false},
        {"Levels/../../secret", false},
        {"Levels/..", false},
        {"Levels\\blp_01", false},
        {"..\\secret", false},
        {std::string("Levels/blp\0/../x", 16), false},
        {std::string("ok\0", 3), false},
    };
    for (const Case& c : cases) EXPECT_EQ(Resources::IsSafePath(c.path), c.safe) << '"' << c.path << '"';
}

TEST_F(ResourcesTest, load_text_tries_txt_then_json_then_exact) {
    struct Case {
        std::vector<std::string> present;  // extensions written for the name
        std::optional<std::string> expected;
    };
    // The empty extension stands for the exact name. With all three files present .txt wins, and
    // the exact name is used when neither of the others exists.
    const Case cases[] = {
        {{".txt", ".json", ""}, ".txt"},
        {{".json", ""}, ".json"},
        {{""}, ""},
        {{".txt"}, ".txt"},
        {{}, std::nullopt},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The cases share one folder, so a new name for each keeps the files of earlier cases out
        // of the search.
        const std::string name = "Texts/item" + std::to_string(n++);
        // The text names its own extension, so the result tells which file was read.
        for (const auto& ext : c.present) Put(name + ext, "content of " + ext);
        LogCapture log;
        auto text = Resources::LoadText(name);
        if (c.expected) {
            EXPECT_EQ(text, "content of " + *c.expected) << name;
        } else {
            EXPECT_EQ(text, std::nullopt) << name;
            EXPECT_FALSE(log.lines.empty());
        }
    }
}

TEST_F(ResourcesTest, load_text_skips_folder_of_the_same_name) {
    Put("Levels/pack/readme", "x");  // makes "Levels/pack" a folder
    Put("Levels/pack.txt", "puzzles");
    EXPECT_EQ(Resources::LoadText("Levels/pack"), "puzzles");
}

TEST_F(ResourcesTest, unsafe_paths_are_refused_with_a_log_line) {
    // A real file just outside the root, which a ".." path would reach.
    std::ofstream(root + "/../outside-" + root.substr(root.size() - 6) + ".txt") << "secret";
    // Takes the six characters mkdtemp chose for the root, so the outside file's name belongs to
    // this folder. The file really exists, which means the empty result comes from the refusal and
    // not from a missing file.
    const std::string escape = "../outside-" + root.substr(root.size() - 6);
    LogCapture log;
    EXPECT_EQ(Resources::LoadText(escape), std::nullopt);
    EXPECT_EQ(log.CountExact("Refused resource path: " + escape), 1);
    auto picture = Resources::LoadPicture("/abs/picture");
    // A refused picture is an object with an empty file name and not a null pointer, whereas a
    // refused text is nullopt.
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->file.empty());
    EXPECT_EQ(log.CountExact("Refused resource path: /abs/picture"), 1);
    EXPECT_FALSE(Resources::Exists(escape));
    // The file lies beside the root, where TearDown does not reach it.
    std::remove((root + "/" + escape + ".txt").c_str());
}

TEST_F(ResourcesTest, missing_picture_is_empty_and_logged_once) {
    LogCapture log;
    auto first = Resources::LoadPicture("Themes/default/A");
    auto second = Resources::LoadPicture("Themes/default/A");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->path, "Themes/default/A");
    EXPECT_TRUE(first->file.empty());
    EXPECT_EQ(first->width, 0);
    // Both requests give the same object: the first result is remembered even though nothing was
    // found, and the log has its line once.
    EXPECT_EQ(first, second);
    EXPECT_EQ(log.CountExact("Missing picture: Themes/default/A"), 1);
}

TEST_F(ResourcesTest, picture_found_after_root_change) {
    // Makes the empty result a remembered one, so the load after the root change shows that it is
    // not kept for the new folder.
    EXPECT_TRUE(Resources::LoadPicture("Nodes/node")->file.empty());
    const std::string other = MakeTempFolder();
    std::system(("mkdir -p '" + other + "/Nodes'").c_str());
    std::ofstream(other + "/Nodes/node.png", std::ios::binary) << PngHeader(3, 4);
    // The trailing slash is given on purpose; the path expected below has a single slash after the
    // folder.
    Resources::Root(other + "/");
    EXPECT_EQ(Resources::LoadPicture("Nodes/node")->file, other + "/Nodes/node.png");
    std::system(("rm -rf '" + other + "'").c_str());
}

TEST_F(ResourcesTest, svg_is_preferred_over_png) {
    Put("Nodes/node.png", PngHeader(64, 32));
    Put("Nodes/node.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="20"/>)");
    auto picture = Resources::LoadPicture("Nodes/node");
    EXPECT_EQ(picture->file, root + "/Nodes/node.svg");
    EXPECT_TRUE(picture->vector);
    // A second load gives back the same picture object.
    EXPECT_EQ(Resources::LoadPicture("Nodes/node"), picture);
}

TEST_F(ResourcesTest, png_size_comes_from_its_header) {
    // The zeros after the header are no valid picture data, so the test also shows that the data
    // is not needed for the size.
    Put("Backgrounds/wide.png", PngHeader(1920, 1080) + std::string(100, '\0'));
    auto picture = Resources::LoadPicture("Backgrounds/wide");
    EXPECT_EQ(picture->file, root + "/Backgrounds/wide.png");
    EXPECT_FALSE(picture->vector);
    EXPECT_EQ(picture->width, 1920);
    EXPECT_EQ(picture->height, 1080);
}

TEST_F(ResourcesTest, broken_png_keeps_file_without_size) {
    // The text is longer than the 24 bytes of a header, so it fails by its content and not by its
    // length. The file name is kept, unlike for a missing picture, but the size is 0 x 0.
    Put("Backgrounds/broken.png", "not a png at all, but long enough to read");
    LogCapture log;
    auto picture = Resources::LoadPicture("Backgrounds/broken");
    EXPECT_EQ(picture->file, root + "/Backgrounds/broken.png");
    EXPECT_EQ(picture->width, 0);
    EXPECT_EQ(picture->height, 0);
    EXPECT_FALSE(log.lines.empty());
}

TEST_F(ResourcesTest, svg_natural_size_table) {
    struct Case {
        std::string tag;
        int width, height;
    };
    // Where one side is missing it follows from the view box: width 60 with 300 x 200 gives 60 *
    // 200 / 300 = 40, and height 50 gives 75. Percentages are passed over for the view box. At 96
    // pixels an inch, 72pt and 1in are both 96. Text inside another attribute's value and a nested
    // svg tag do not count.
    const Case cases[] = {
        {R"(<svg width="120" height="80">)", 120, 80},
        {R"(<svg width="120px" height='80px'>)", 120, 80},
        {R"(<svg viewBox="0 0 256 128">)", 256, 128},
        {R"(<svg viewBox="10,10,50,25">)", 50, 25},
        {R"(<svg width="100%" height="100%" viewBox="0 0 300 200">)", 300, 200},
        {R"(<svg width="60" viewBox="0 0 300 200">)", 60, 40},  // height from the view box's ratio
        {R"(<svg height="50" viewBox="0 0 300 200">)", 75, 50},
        {R"(<svg stroke-width="3" viewBox="0 0 40 30">)", 40, 30},  // not mistaken for width
        {R"(<svg data-x="width=&quot;9&quot;" width="12" height="7">)", 12, 7},
        {R"(<svg width="72pt" height="1in">)", 96, 96},
        {"<?xml version=\"1.0\"?>\n<!-- drawn by hand -->\n<svg\n  width = \"33\"\n  height=\"44\"\n>", 33, 44},
        {R"(<svg width="10" height="10" viewBox="0 0 99 99"><svg width="5" height="5"/>)", 10, 10},
        {R"(<svg>)", 0, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "Themes/t/s" + std::to_string(n++);
        // The rect has a width and height of its own, which must not be taken for the picture's
        // size, least of all in the case that expects 0 x 0.
        Put(name + ".svg", c.tag + "<rect width=\"1\" height=\"1\"/></svg>");
        LogCapture quiet;
        auto picture = Resources::LoadPicture(name);
        EXPECT_EQ(picture->file, root + "/" + name + ".svg") << c.tag;
        EXPECT_EQ(picture->width, c.width) << c.tag;
        EXPECT_EQ(picture->height, c.height) << c.tag;
    }
}

// A size that is no int (1e30, inf, nan, a view box whose proportions overflow) would be undefined to
// convert: the picture keeps its file, has no size, and the log says why.
TEST_F(ResourcesTest, svg_sizes_out_of_range_are_refused_with_the_reason) {
    struct Case {
        std::string tag;
        const char* reason;
    };
    // The reasons show how the values arise: 2000000in * 96 is 1.92e+08, 1e999 reads as infinity,
    // and 1e300 scaled by a view box of 1e-300 x 1e300 overflows to infinity.
    const Case cases[] = {
        {R"(<svg width="1e30" height="10">)", "its size 1e+30 x 10 is beyond 1048576 pixels a side"},
        {R"(<svg width="10" height="1e999">)", "its size 10 x inf is beyond"},
        {R"(<svg width="2000000in" height="1">)", "its size 1.92e+08 x 1 is beyond"},
        {R"(<svg width="nan" height="10">)", "its width or height is not a number"},
        {R"(<svg width="1e300" viewBox="0 0 1e-300 1e300">)", "its size 1e+300 x inf is beyond"},
        {R"(<svg viewBox="0 0 1e30 5">)", "its size 1e+30 x 5 is beyond"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const std::string name = "Themes/t/huge" + std::to_string(n++);
        Put(name + ".svg", c.tag + "</svg>");
        LogCapture log;
        auto picture = Resources::LoadPicture(name);
        EXPECT_EQ(picture->file, root + "/" + name + ".svg");
        EXPECT_EQ(picture->width, 0);
        EXPECT_EQ(picture->height, 0);
        // The expected text is only the start of the line, since some reasons in the table stop at
        // "is beyond". The file is named so that the line can be traced, and on a failure the last
        // captured line is printed.
        EXPECT_EQ(log.CountMentions("Picture without a readable size: " + root + "/" + name + ".svg (" + c.reason), 1)
            << (log.lines.empty() ? "" : log.lines.back());
    }
    // The largest side still taken.
    Put("Themes/t/wide.svg", R"(<svg width="1048576" height="1"></svg>)");
    // The limit itself is accepted; only sizes above it are refused.
    EXPECT_EQ(Resources::LoadPicture("Themes/t/wide")->width, 1048576);
}

TEST_F(ResourcesTest, exists_and_file_path) {
    Put("Metadata/Colors.json", "{}");
    Put("Sounds/Beep.wav", "RIFF");
    EXPECT_TRUE(Resources::Exists("Metadata/Colors"));
    EXPECT_TRUE(Resources::Exists("Metadata/Colors.json"));
    EXPECT_TRUE(Resources::Exists("Sounds/Beep"));
    EXPECT_FALSE(Resources::Exists("Metadata/Missing"));
    EXPECT_FALSE(Resources::Exists("Metadata"));  // a folder is not a resource
    // No such file was written, so this shows that FilePath joins the names without looking
    // whether the file exists.
    EXPECT_EQ(Resources::FilePath("Fonts/DejaVuSans.ttf"), root + "/Fonts/DejaVuSans.ttf");
}

// A path can be safe by its text and still leave the folder through a link inside it. Links that stay
// inside (one theme sharing another's pictures, a resources folder that is itself a link) are fine.
TEST_F(ResourcesTest, links_that_lead_out_of_the_folder_are_refused_once_and_links_inside_are_followed) {
    const std::string outside = MakeTempFolder();
    std::ofstream(outside + "/secret.txt") << "3|RA|RB|RC|";
    std::ofstream(outside + "/A.svg") << "<svg width='10' height='10'/>";
    Put("Levels/inside.txt", "puzzles");
    Put("Themes/default/B.svg", "<svg width='10' height='10'/>");
    // The links are asserted because without them the loads below would fail for want of a file,
    // and the empty results would prove nothing about refusal.
    ASSERT_EQ(::symlink((outside + "/secret.txt").c_str(), (root + "/Levels/dlp01.txt").c_str()), 0);
    ASSERT_EQ(::symlink((outside + "/A.svg").c_str(), (root + "/Themes/default/A.svg").c_str()), 0);
    // Here a folder is linked, so the file asked for is an ordinary one and it is the step above
    // it that leads out.
    ASSERT_EQ(::symlink(outside.c_str(), (root + "/Themes/evil").c_str()), 0);
    ASSERT_EQ(::symlink((root + "/Themes/default").c_str(), (root + "/Themes/alias").c_str()), 0);
    // A relative target is resolved from the link's own folder, so this points to
    // Levels/inside.txt.
    ASSERT_EQ(::symlink("inside.txt", (root + "/Levels/again.txt").c_str()), 0);

    LogCapture log;
    // Loaded twice so that the count below can show that the refusal is logged once per file, not
    // once per request.
    EXPECT_EQ(Resources::LoadText("Levels/dlp01"), std::nullopt);
    EXPECT_EQ(Resources::LoadText("Levels/dlp01"), std::nullopt);
    const std::string refusal = "Refused resource " + root + "/Levels/dlp01.txt: it leads outside the resources folder (to ";
    EXPECT_EQ(log.CountMentions(refusal), 1) << "once per file";
    EXPECT_TRUE(log.Mentions("secret.txt)"));
    EXPECT_FALSE(log.Mentions("Missing text resource")) << "it is there, and refused";
    EXPECT_FALSE(Resources::Exists("Levels/dlp01"));
    EXPECT_EQ(Resources::Locate("Levels/dlp01.txt"), std::nullopt);
    EXPECT_TRUE(Resources::LoadPicture("Themes/default/A")->file.empty());
    EXPECT_TRUE(Resources::LoadPicture("Themes/evil/A")->file.empty());
    EXPECT_TRUE(log.Mentions("Refused resource " + root + "/Themes/evil/A.svg"));
    EXPECT_FALSE(log.Mentions("Missing picture"));

    EXPECT_EQ(Resources::LoadText("Levels/again"), "puzzles");
    // The file keeps the path by which it was asked for; the link is followed for the check but
    // not written into the result.
    EXPECT_EQ(Resources::LoadPicture("Themes/alias/B")->file, root + "/Themes/alias/B.svg");
    EXPECT_EQ(Resources::Locate("Levels/inside.txt"), root + "/Levels/inside.txt");
    EXPECT_TRUE(Resources::LiesInside(root + "/Levels/again.txt", root));
    EXPECT_FALSE(Resources::LiesInside(root + "/Levels/dlp01.txt", root));

    // The whole folder reached through a link of its own.
    const std::string linkedRoot = outside + "/resources-link";
    // The link lies outside the real folder, so the check has to compare resolved paths on both
    // sides; against the link's own text, files in the folder would seem to lie elsewhere.
    ASSERT_EQ(::symlink(root.c_str(), linkedRoot.c_str()), 0);
    Resources::Root(linkedRoot);
    EXPECT_EQ(Resources::LoadText("Levels/inside"), "puzzles");
    EXPECT_EQ(Resources::LoadText("Levels/dlp01"), std::nullopt);
    // Points back to the real folder before the link to it is deleted along with the outside
    // folder.
    Resources::Root(root);
    std::system(("rm -rf '" + outside + "'").c_str());
}

}  // namespace
