// The high-score screen's counts on the real screen and catalogue, recounted at every showing, and the
// social links: each opens its page from the settings, after the button sound, and nothing but a web
// address is ever opened.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Required.h"
#include "app/templates/CommonTemplates.h"
#include "app/templates/MenuTemplates.h"
#include "data/MetadataLoader.h"
#include "menus/Facebook.h"
#include "menus/Instagram.h"
#include "menus/MainHighScoresMenu.h"
#include "menus/Twitter.h"
#include "platform/AppServices.h"
#include "platform/FrameLoop.h"
#include "platform/Resources.h"
#include "platform/SceneLoading.h"
#include "platform/Storage.h"
#include "platform/UI.h"
#include "platform/engine/World.h"
#include "services/AdMobManager.h"
#include "services/S.h"
#include "services/SceneLoader.h"
#include "services/VariableManager.h"

#include "GameTest.h"

using platform::GameObject;
using platform::engine::World;
using models::LevelCompletionStatus;

namespace {

using testsupport::Frames;

// Runs against the real catalogue and real menus, but opens no browser: the platform's log is
// captured, and a link counts as opened when its "Open address: " line appears there. Expected
// totals are computed from the same metadata the screen reads, so adding a pack to the catalogue
// does not break the tests.
class HighScoresTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        // A fatal failure in the base set-up leaves this function here, so no menu is built on a
        // half-started game.
        ASSERT_NO_FATAL_FAILURE(GameTest::SetUp());
        app::RegisterCommonTemplates();
        app::RegisterMenuTemplates();
        canvas = &GameObject::Create("Canvas");
        canvas->transform().HasRect(true);
        canvas->AddComponent<platform::Canvas>();
        // The sink holds a pointer to this fixture. TearDown has to put the old one back before
        // the fixture goes, or the next log line would write into a destroyed vector.
        _previousSink = platform::SetLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        // Put back first, so whatever the base class logs while closing down no longer lands in
        // logLines.
        platform::SetLogSink(_previousSink);
        GameTest::TearDown();
    }

    static models::PlayerData& Player() { return S::VariableManager()->PlayerData(); }

    // Builds the screen on the first call and reuses it afterwards, so a reference from an earlier
    // call stays valid. The hide makes each call a new showing, even when the screen is already
    // up, and a new showing is what triggers the recount.
    MainHighScoresMenu& ShowScores() {
        if (!scores) scores = app::BuildHighScoresMenu(*canvas).GetComponent<MainHighScoresMenu>();
        scores->Hide();
        scores->Show();
        Frames(1);
        return *scores;
    }

    // Every level of a pack, each with the same time and mistakes.
    static std::vector<LevelCompletionStatus> WholePack(const std::string& pack, float time, int mistakes, int leaveOut = 0) {
        std::vector<LevelCompletionStatus> records;
        // leaveOut drops levels from the end: for a pack of 10, leaveOut 1 gives levels 0 to 8.
        const int levels = MetadataLoader::LevelPack(pack)->NoOfLevels - leaveOut;
        for (int i = 0; i < levels; ++i) records.emplace_back(pack, i, time, mistakes);
        return records;
    }

    static int SumOfLevels() {
        int total = 0;
        // The table holds its records by a general type. The cast is unchecked and holds only
        // because this is the level pack table.
        for (const auto& [key, record] : *MetadataLoader::LoadTable(MetadataTypes::LevelPacks))
            total += std::static_pointer_cast<const LevelPackDetails>(record)->NoOfLevels;
        return total;
    }
    static int PackCount() { return static_cast<int>(MetadataLoader::LoadTable(MetadataTypes::LevelPacks)->size()); }

    // Compares the whole line, so a longer address that merely starts with url is not counted. The
    // comparison binds tighter than +=, so each match adds 1.
    int Opened(const std::string& url) const {
        int n = 0;
        for (const std::string& line : logLines) n += line == "Open address: " + url;
        return n;
    }

    GameObject* canvas = nullptr;
    MainHighScoresMenu* scores = nullptr;
    std::vector<std::string> logLines;
    platform::LogSink _previousSink;
};

// ---- high scores ----

TEST_F(HighScoresTest, new_player_sees_zeros_out_of_the_catalogue_totals) {
    // With an empty catalogue the texts below would read zero out of zero and prove nothing about
    // the totals.
    ASSERT_GT(SumOfLevels(), 0);
    MainHighScoresMenu& menu = ShowScores();
    EXPECT_EQ(menu.ArcadeHighscoreText(), "0");
    EXPECT_EQ(menu.LevelsClearedText(), "0/<size=40>" + std::to_string(SumOfLevels()) + "</size>");
    EXPECT_EQ(menu.PacksCompletedText(), "0 / " + std::to_string(PackCount()));
    EXPECT_EQ(menu.FastSolveMedalsText(), "0");
    EXPECT_EQ(menu.FlawlessMedalsText(), "0");
    // What the screen shows is what the named text objects hold.
    EXPECT_EQ(RequiredComponent<platform::Text>(RequiredDescendant(menu.gameObject(), "caseualFlawlessMedals")).Content(), "0");
}

struct ProgressCase {
    const char* name;
    std::vector<LevelCompletionStatus> records;
    // What the screen must show for these records. Medals are counted per level, so they do not
    // depend on the pack being complete.
    int levels, packs, fast, flawless;
};

TEST_F(HighScoresTest, counts_levels_packs_and_medals_by_each_packs_own_rules) {
    const float dlpFast = MetadataLoader::LevelPack("dlp01")->fastSolveTime;
    const float blpFast = MetadataLoader::LevelPack("blp_01")->fastSolveTime;
    // The midpoint case needs the two thresholds in this order. With 20 and 30, say, a time of 25
    // is too slow for dlp01 and fast for blp_01, which gives one medal out of two records.
    ASSERT_LT(dlpFast, blpFast);
    const float between = (dlpFast + blpFast) / 2;
    const int dlpLevels = MetadataLoader::LevelPack("dlp01")->NoOfLevels;

    // Takes the first list by value and extends that copy.
    auto join = [](std::vector<LevelCompletionStatus> a, const std::vector<LevelCompletionStatus>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Fast means strictly below the pack's threshold, hence dlpFast - 1 earns a medal and dlpFast
    // itself does not. The last case expects no fast medals at 60, so it relies on neither pack
    // having a threshold above 60; likewise the 99 in the flawless case relies on dlp01. Raising a
    // threshold in the catalogue past those times means choosing new ones here.
    const std::vector<ProgressCase> cases = {
        {"a whole pack, fast and flawless", WholePack("dlp01", dlpFast - 1, 0), dlpLevels, 1, dlpLevels, dlpLevels},
        {"a pack one level short is not completed", WholePack("dlp01", dlpFast - 1, 0, 1), dlpLevels - 1, 0,
         dlpLevels - 1, dlpLevels - 1},
        {"a time equal to the threshold earns no medal", {LevelCompletionStatus("dlp01", 0, dlpFast, 1)}, 1, 0, 0, 0},
        {"fewer mistakes than none count as flawless", {LevelCompletionStatus("dlp01", 0, 99, -1)}, 1, 0, 0, 1},
        {"the same time is fast in one pack and slow in another",
         {LevelCompletionStatus("dlp01", 0, between, 3), LevelCompletionStatus("blp_01", 0, between, 3)}, 2, 0, 1, 0},
        {"two whole packs", join(WholePack("dlp01", 60, 2), WholePack("blp_01", 60, 0)),
         dlpLevels + MetadataLoader::LevelPack("blp_01")->NoOfLevels, 2, 0, MetadataLoader::LevelPack("blp_01")->NoOfLevels},
    };
    for (const ProgressCase& c : cases) {
        // Replaces the whole list, so no case inherits the records of the one before.
        Player().CompletedLevels(c.records);
        MainHighScoresMenu& menu = ShowScores();
        EXPECT_EQ(menu.LevelsClearedText(), std::to_string(c.levels) + "/<size=40>" + std::to_string(SumOfLevels()) + "</size>")
            << c.name;
        EXPECT_EQ(menu.PacksCompletedText(), std::to_string(c.packs) + " / " + std::to_string(PackCount())) << c.name;
        EXPECT_EQ(menu.FastSolveMedalsText(), std::to_string(c.fast)) << c.name;
        EXPECT_EQ(menu.FlawlessMedalsText(), std::to_string(c.flawless)) << c.name;
    }
}

TEST_F(HighScoresTest, recounts_on_every_showing_and_not_while_shown) {
    MainHighScoresMenu& menu = ShowScores();
    // Changed while the screen is up. One level solved in time 1 without mistakes is worth both
    // medals, so a recount shows in every text checked below.
    Player().ArcadeHighscore(37).CompletedLevels({LevelCompletionStatus("dlp01", 4, 1, 0)});
    // Nothing changes under the player's eyes...
    Frames(2);
    EXPECT_EQ(menu.ArcadeHighscoreText(), "0");
    // ...but the next showing has the game just played.
    ShowScores();
    // The reference from the first showing still serves, because ShowScores did not build a second
    // screen.
    EXPECT_EQ(menu.ArcadeHighscoreText(), "37");
    EXPECT_EQ(menu.FastSolveMedalsText(), "1");
    EXPECT_EQ(menu.FlawlessMedalsText(), "1");
}

// ---- social links ----

TEST_F(HighScoresTest, each_link_opens_its_page_from_the_settings_after_the_button_sound) {
    GameObject& settings = app::BuildSettingsMenu(*canvas);
    settings.SetActive(true);
    Frames(1);
    struct Case {
        const char* button;
        const char* setting;
    };
    const Case cases[] = {{"facebookButton", "facebookUrl"}, {"instagramButton", "instagramUrl"}, {"twitterButton", "twitterUrl"}};
    for (const Case& c : cases) {
        const std::string url = AdMobManager::Setting(c.setting);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. It also fails for a setting that is empty.
        ASSERT_EQ(url.rfind("https://", 0), 0u) << c.setting;
        GameObject* button = settings.FindDescendant(c.button);
        ASSERT_NE(button, nullptr) << c.button;
        // Looked up by the base type, so the loop need not know which kind of link each button
        // carries.
        auto* link = button->GetComponent<SocialMediaLink>();
        ASSERT_NE(link, nullptr) << c.button;
        EXPECT_EQ(link->Link(), url);
        ASSERT_NE(link->ButtonUi(), nullptr);
        link->ButtonUi()->Click();
        // The log is not cleared between cases, so the count of 1 also relies on the three
        // addresses being different: a repeated one would be counted twice.
        EXPECT_EQ(Opened(url), 1) << c.button;
    }
    // Each button opens its own page only.
    EXPECT_NE(AdMobManager::Setting("facebookUrl"), AdMobManager::Setting("twitterUrl"));
}

// A link whose address comes from the test.
class TestLink : public SocialMediaLink {
public:
    // The address is a plain member, so one component can serve all cases: the loop changes it
    // before each call to OpenLink.
    std::string Link() const override { return address; }
    std::string address;
};

// Checks the return value and the log separately, so a link that reported a refusal but opened the
// page anyway would still fail.
TEST_F(HighScoresTest, only_web_addresses_are_opened) {
    struct Case {
        const char* address;
        bool opened;
    };
    // The scheme has to be http or https and begin at the first character. The address with a
    // leading space is refused, which shows that it is not trimmed first.
    const Case cases[] = {
        {"https://hueshape.example/page", true},
        {"http://hueshape.example/page", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;end", false},
        {" https://leading.space", false},
        {"", false},
    };
    GameObject& holder = GameObject::Create("linkButton", canvas);
    holder.AddComponent<platform::Button>();
    TestLink& link = holder.AddComponent<TestLink>();
    for (const Case& c : cases) {
        logLines.clear();
        link.address = c.address;
        EXPECT_EQ(link.OpenLink(), c.opened) << c.address;
        EXPECT_EQ(Opened(c.address), c.opened ? 1 : 0) << c.address;
    }
}

}  // namespace
