// The shipped content is complete: every catalogue key resolves to its pictures, every sound and
// track the game plays has its clip, and every pack has its level file.
#include <gtest/gtest.h>

#include "data/Metadata.h"
#include "data/MetadataLoader.h"
#include "data/ResourceLoader.h"
#include "platform/Audio.h"
#include "platform/Resources.h"
#include "core/vocabulary/AudioTypes.h"

namespace {

// The resource root and the loaded tables outlive a single test, so each test sets them up afresh
// and puts the root back for whatever runs next in the same process.
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = platform::Resources::Root();
        platform::Resources::Root(HUESHAPE_TEST_RESOURCES);
        // Comes after the root change, so that tables are read from the test resources rather than
        // kept from an earlier root.
        MetadataLoader::Unload();
    }
    void TearDown() override {
        MetadataLoader::Unload();
        platform::Resources::Root(previous);
    }
    // The pointer is tested first, since && stops before the dereferences when a load gave
    // nothing. A picture with no file name or a zero side counts as missing.
    static bool Present(const platform::Picture& p) { return p && !p->file.empty() && p->width > 0 && p->height > 0; }
    std::string previous;
};

TEST_F(ContentTest, every_shape_theme_has_its_seven_shapes_and_outlines) {
    const auto* themes = MetadataLoader::LoadTable(MetadataTypes::ShapeThemes);
    ASSERT_NE(themes, nullptr);
    ASSERT_GE(themes->size(), 3u);
    for (const auto& [key, record] : *themes)
        for (int s = 0; s <= static_cast<int>(Shapes::G); ++s) {
            SCOPED_TRACE(key + " shape " + std::to_string(s));
            EXPECT_TRUE(Present(ResourceLoader::LoadShape(key, static_cast<Shapes>(s))));
            EXPECT_TRUE(Present(ResourceLoader::LoadShapeOutline(key, static_cast<Shapes>(s))));
        }
    EXPECT_TRUE(Present(ResourceLoader::LoadShape("default", Shapes::Node)));
}

TEST_F(ContentTest, every_colour_theme_has_its_background_and_preview) {
    const auto* themes = MetadataLoader::LoadTable(MetadataTypes::ColorThemes);
    ASSERT_NE(themes, nullptr);
    EXPECT_NE(MetadataLoader::ColorTheme("colorblind"), nullptr);
    // Counts the themes that reach the file checks below; expecting at least one at the end keeps
    // those checks from being skipped unnoticed.
    int withOwnBackground = 0;
    for (const auto& [key, record] : *themes) {
        SCOPED_TRACE(key);
        const auto theme = MetadataLoader::ColorTheme(key);
        ASSERT_NE(theme, nullptr);
        if (theme->HasBackground()) {
            ++withOwnBackground;
            EXPECT_TRUE(platform::Resources::Exists("Backgrounds/" + key));
            EXPECT_TRUE(platform::Resources::Exists("Backgrounds/" + key + "_Preview"));
        }
        // Asked of every theme, so one without a background of its own must still yield a usable
        // picture.
        EXPECT_TRUE(Present(ResourceLoader::LoadBackground(key, false)));
        EXPECT_TRUE(Present(ResourceLoader::LoadBackgroundPreview(key, false)));
    }
    EXPECT_GE(themes->size(), 4u);
    EXPECT_GE(withOwnBackground, 1);
}

TEST_F(ContentTest, every_pack_has_its_level_file) {
    const auto keys = MetadataLoader::AllLevelPackKeys();
    // Without a minimum, an empty key list would let the loop pass with nothing checked.
    ASSERT_GE(keys.size(), 10u);
    for (const auto& key : keys) EXPECT_TRUE(ResourceLoader::LoadLevelPack(key).has_value()) << key;
}

TEST_F(ContentTest, every_sound_and_track_has_a_clip) {
    for (Sounds s : AllSounds()) EXPECT_NE(platform::LoadAudioClip(std::string("Sounds/") + SoundName(s)), nullptr) << SoundName(s);
    for (Music m : AllMusic()) {
        const auto clip = platform::LoadAudioClip(std::string("Music/") + MusicName(m));
        // Fatal, so the length is never asked of a null clip; the first missing track therefore
        // ends the test, while missing sounds are all reported.
        ASSERT_NE(clip, nullptr) << MusicName(m);
        EXPECT_GT(platform::ClipLength(clip), 10.f) << MusicName(m);
    }
}

}  // namespace
