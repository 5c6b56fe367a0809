// Finding a part by name where nobody can hand it over: found parts come back, a missing one is
// logged once per object path and name, and the caller gets nullptr.
#include <gtest/gtest.h>

#include <string>

#include "LogCapture.h"
#include "platform/PartLookup.h"
#include "platform/UI.h"
#include "platform/engine/World.h"

namespace {

using platform::GameObject;

// Each test builds a small tree of named objects in the one shared World, looks names up from an
// object in it, and checks both the returned pointer and the lines a LogCapture collected
// meanwhile. The fixture clears that World before and after each test, so a lookup meets only the
// objects its own test created.
class PartLookupTest : public ::testing::Test {
protected:
    void SetUp() override { platform::engine::World::Get().Clear(false); }
    void TearDown() override { platform::engine::World::Get().Clear(false); }
};

TEST_F(PartLookupTest, finds_the_part_on_a_descendant_without_a_word) {
    LogCapture log;
    GameObject& root = GameObject::Create("Canvas");
    GameObject& row = GameObject::Create("row", &root);
    platform::Text& text = GameObject::Create("label", &row).AddComponent<platform::Text>();

    EXPECT_EQ(platform::RequiredDescendant(root, "row"), &row);
    // The label sits two levels below root, so this passes only if the search goes deeper than
    // direct children.
    EXPECT_EQ(platform::RequiredPart<platform::Text>(root, "label"), &text);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PartLookupTest, a_missing_part_is_logged_once_by_path_and_name) {
    LogCapture log;
    GameObject& root = GameObject::Create("Canvas");
    GameObject& menu = GameObject::Create("pauseMenu", &root);
    GameObject::Create("title", &menu);  // an object of that name, but without the part asked for

    // Six failing lookups over two passes come down to two path and name pairs. Both functions
    // miss "resumeButton" yet must share one line.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(platform::RequiredDescendant(menu, "resumeButton"), nullptr);
        EXPECT_EQ(platform::RequiredPart<platform::Button>(menu, "resumeButton"), nullptr);
        EXPECT_EQ(platform::RequiredPart<platform::Text>(menu, "title"), nullptr);
    }
    EXPECT_EQ(log.CountExact("Canvas/pauseMenu: no part named \"resumeButton\""), 1);
    EXPECT_EQ(log.CountExact("Canvas/pauseMenu: no part named \"title\""), 1);
    // The total catches extra lines in other wording, which the exact counts would miss.
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(PartLookupTest, the_same_name_missing_under_another_object_is_its_own_fault) {
    LogCapture log;
    GameObject& root = GameObject::Create("Canvas");
    GameObject& first = GameObject::Create("topOverlay", &root);
    GameObject& second = GameObject::Create("bottomOverlay", &root);

    // Only the path differs here; remembering misses by name alone would silence the second
    // lookup.
    EXPECT_EQ(platform::RequiredDescendant(first, "timer"), nullptr);
    EXPECT_EQ(platform::RequiredDescendant(second, "timer"), nullptr);
    EXPECT_TRUE(log.Mentions("Canvas/topOverlay: no part named \"timer\""));
    EXPECT_TRUE(log.Mentions("Canvas/bottomOverlay: no part named \"timer\""));
}

}  // namespace
