// What leaves the game: the simulated advertising service (loads that answer, fail or never answer,
// adverts that cover the screen and close) and opening web addresses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/Advertising.h"
#include "platform/AppServices.h"
#include "platform/FrameLoop.h"
#include "platform/engine/AppState.h"
#include "platform/engine/World.h"

namespace {

using namespace platform;
using engine::World;

// Each call moves Time::FrameCount() on by one, which is what lets the tests below predict the
// exact frame of an answer.
void Frame() { World::Get().RunFrame(Time::FIXED_STEP, false); }
void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}
int FramesFor(float seconds) { return static_cast<int>(seconds * 60 + 0.5f); }

// Every event an advert raises, in order, with the frame and the thread it came on.
struct EventLog {
    std::vector<std::string> events;
    // Runs parallel to events: frames[i] is the frame on which events[i] came. A test that clears
    // one must clear the other.
    std::vector<long long> frames;
    // Once false it stays false: clearing events and frames does not reset it, so a check at the
    // end of a test covers every event noted before.
    bool allOnMainThread = true;
    // The thread that creates the log, here the one running the test and its frames.
    std::thread::id main = std::this_thread::get_id();

    // The handlers keep a pointer to this log, so it must stay in place and outlive the advert or
    // whatever could still call them. One log may listen to several adverts, but the entries do
    // not tell which advert spoke.
    void Listen(ads::Ad& ad) {
        ad.OnAdLoaded = [this](ads::Ad&) { Note("loaded"); };
        ad.OnAdFailedToLoad = [this](ads::Ad&) { Note("failed"); };
        ad.OnAdClosed = [this](ads::Ad&) { Note("closed"); };
        ad.OnUserEarnedReward = [this](ads::Ad&) { Note("reward"); };
    }
    void Note(const char* e) {
        events.push_back(e);
        frames.push_back(Time::FrameCount());
        if (std::this_thread::get_id() != main) allOnMainThread = false;
    }
};

// The advert behaviour and the world are shared by the whole process, so both are put back around
// each test. The log is a member of the fixture, which gtest builds anew for each test, so it
// starts empty.
class AdsTest : public ::testing::Test {
protected:
    void SetUp() override { ads::SetBehaviour(ads::Behaviour::Fill); }
    void TearDown() override {
        World::Get().Clear(false);
        ads::SetBehaviour(ads::Behaviour::Fill);
    }
    EventLog _log;
};

using Events = std::vector<std::string>;

TEST_F(AdsTest, load_answers_after_its_delay_by_behaviour) {
    struct Case {
        ads::Behaviour behaviour;
        int frames;  // when the answer comes
        const char* event;
        bool loaded;
    };
    const Case cases[] = {{ads::Behaviour::Fill, FramesFor(ads::LOAD_TIME), "loaded", true},
                          {ads::Behaviour::Fail, FramesFor(ads::LOAD_TIME), "failed", false},
                          {ads::Behaviour::Slow, FramesFor(ads::SLOW_LOAD_TIME), "loaded", true}};
    for (const Case& c : cases) {
        ads::SetBehaviour(c.behaviour);
        // Declared before the advert, so that it is destroyed after it: the advert's handlers
        // point into this log.
        EventLog log;
        auto ad = std::make_shared<ads::InterstitialAd>("unit");
        log.Listen(*ad);
        const long long start = Time::FrameCount();
        ad->LoadAd({});
        // Stops one frame short of the due time. Together with the single frame below this pins
        // the answer to one exact frame: for an answer due after 30 frames, 29 must be silent and
        // the 30th must bring it.
        Frames(c.frames - 1);
        EXPECT_TRUE(log.events.empty()) << c.event << " came early";
        EXPECT_FALSE(ad->IsLoaded());
        Frame();
        // An ASSERT, because the next check reads frames[0], which does not exist if nothing came.
        ASSERT_EQ(log.events, Events{c.event});
        EXPECT_EQ(log.frames[0], start + c.frames);
        EXPECT_EQ(ad->IsLoaded(), c.loaded);
        EXPECT_TRUE(log.allOnMainThread);
        Frames(60);
        EXPECT_EQ(log.events.size(), 1u) << "one answer per load";
    }
}

TEST_F(AdsTest, off_never_answers) {
    ads::SetBehaviour(ads::Behaviour::Off);
    auto ad = std::make_shared<ads::RewardedAd>("unit");
    _log.Listen(*ad);
    ad->LoadAd({});
    // Three times the longest delay that any mode is tested with, so a merely late answer would
    // show up here.
    Frames(FramesFor(ads::SLOW_LOAD_TIME) * 3);
    EXPECT_TRUE(_log.events.empty());
    EXPECT_FALSE(ad->IsLoaded());
    // The behaviour applies per request: a later load in another mode answers.
    ads::SetBehaviour(ads::Behaviour::Fill);
    ad->LoadAd({});
    Frames(FramesFor(ads::LOAD_TIME));
    EXPECT_EQ(_log.events, Events{"loaded"});
}

TEST_F(AdsTest, rewarded_advert_earns_its_reward_then_closes) {
    auto ad = std::make_shared<ads::RewardedAd>("unit");
    _log.Listen(*ad);
    ad->LoadAd({});
    Frames(FramesFor(ads::LOAD_TIME));
    ASSERT_TRUE(ad->IsLoaded());
    // Drops the "loaded" entry from both lists, so that index 0 below is the reward.
    _log.events.clear();
    _log.frames.clear();

    const long long shown = Time::FrameCount();
    ad->Show();
    EXPECT_EQ(ads::ShowingAdKind(), "Rewarded");
    EXPECT_FALSE(ad->IsLoaded()) << "a shown advert is used up";
    ad->Show();  // showing again while on screen does nothing
    Frames(FramesFor(ads::REWARDED_SHOW_TIME) - 1);
    EXPECT_TRUE(_log.events.empty());
    EXPECT_EQ(ads::ShowingAdKind(), "Rewarded");
    Frame();
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces. Both events belong to this one frame, the reward first.
    ASSERT_EQ(_log.events, (Events{"reward", "closed"}));
    EXPECT_EQ(_log.frames[0], shown + FramesFor(ads::REWARDED_SHOW_TIME));
    EXPECT_EQ(ads::ShowingAdKind(), "");
    EXPECT_TRUE(_log.allOnMainThread);

    // Used up: no second showing without a new load.
    ad->Show();
    Frames(FramesFor(ads::REWARDED_SHOW_TIME) + 1);
    EXPECT_EQ(_log.events.size(), 2u);
}

TEST_F(AdsTest, closing_a_covering_advert_early_earns_nothing_and_it_takes_every_press) {
    auto ad = std::make_shared<ads::RewardedAd>("unit");
    _log.Listen(*ad);
    ad->LoadAd({});
    Frames(FramesFor(ads::LOAD_TIME));
    _log.events.clear();
    ad->Show();
    // The presses at {270, 480} are the middle of this window. {500, 40} lies 40 in from its right
    // edge and 40 from its top.
    const Vec2 window{540, 960};
    // Presses anywhere are the advert's while it shows; only a release on its close button ends it.
    EXPECT_TRUE(ads::TakePress({270, 480}, window, false));
    EXPECT_TRUE(ads::TakePress({270, 480}, window, true));
    EXPECT_EQ(ads::ShowingAdKind(), "Rewarded");
    EXPECT_TRUE(ads::TakePress({500, 40}, window, true));  // the top-right close button
    // No frame has run since the release, so the close is reported from within TakePress itself.
    EXPECT_EQ(_log.events, (Events{"closed"}));
    EXPECT_EQ(ads::ShowingAdKind(), "");
    // Its own timer runs out later and must not grant the reward after all.
    Frames(FramesFor(ads::REWARDED_SHOW_TIME) + 1);
    EXPECT_EQ(_log.events, (Events{"closed"}));
    EXPECT_FALSE(ads::TakePress({270, 480}, window, false)) << "nothing covers the screen any more";
}

TEST_F(AdsTest, interstitial_closes_without_reward) {
    auto ad = std::make_shared<ads::InterstitialAd>("unit");
    _log.Listen(*ad);
    ad->Show();  // not loaded: nothing happens
    EXPECT_EQ(ads::ShowingAdKind(), "");
    ad->LoadAd({});
    Frames(FramesFor(ads::LOAD_TIME));
    ad->Show();
    EXPECT_EQ(ads::ShowingAdKind(), "Interstitial");
    Frames(FramesFor(ads::INTERSTITIAL_SHOW_TIME));
    EXPECT_EQ(_log.events, (Events{"loaded", "closed"}));
    EXPECT_EQ(ads::ShowingAdKind(), "");
}

TEST_F(AdsTest, newer_load_supersedes_the_older_one) {
    auto ad = std::make_shared<ads::InterstitialAd>("unit");
    _log.Listen(*ad);
    // The first request is set to fail and the second to fill, so the event's name tells which of
    // the two answered.
    ads::SetBehaviour(ads::Behaviour::Fail);
    ad->LoadAd({});
    Frames(10);
    ads::SetBehaviour(ads::Behaviour::Fill);
    const long long second = Time::FrameCount();
    ad->LoadAd({});
    // Runs 30 frames past the second answer's due time, which covers both due times and would
    // catch an extra answer.
    Frames(FramesFor(ads::LOAD_TIME) + 30);
    // The first request's failure, due 10 frames before the second answer, is dropped.
    ASSERT_EQ(_log.events, Events{"loaded"});
    EXPECT_EQ(_log.frames[0], second + FramesFor(ads::LOAD_TIME));
    EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(AdsTest, destroyed_or_freed_advert_hears_nothing) {
    auto ad = std::make_shared<ads::RewardedAd>("unit");
    _log.Listen(*ad);
    ad->LoadAd({});
    // Short of the load time, so the request is still pending when the advert is destroyed.
    Frames(5);
    ad->Destroy();
    Frames(FramesFor(ads::LOAD_TIME));
    EXPECT_TRUE(_log.events.empty());
    EXPECT_FALSE(ad->IsLoaded());
    ad->LoadAd({});  // a destroyed advert loads no more
    Frames(FramesFor(ads::LOAD_TIME));
    EXPECT_TRUE(_log.events.empty());

    // An advert freed while its load is on the way: the answer finds nobody and harms nothing.
    auto gone = std::make_shared<ads::InterstitialAd>("unit");
    _log.Listen(*gone);
    gone->LoadAd({});
    // This is the test's only reference. If the pending load kept the advert alive, "loaded" would
    // still reach the log.
    gone.reset();
    Frames(FramesFor(ads::LOAD_TIME) + 1);
    EXPECT_TRUE(_log.events.empty());
}

TEST_F(AdsTest, banner_is_shown_while_loaded_and_not_destroyed) {
    auto banner = std::make_shared<ads::BannerView>("banner");
    banner->LoadAd({});
    EXPECT_FALSE(ads::BannerShown());
    Frames(FramesFor(ads::LOAD_TIME));
    EXPECT_TRUE(ads::BannerShown());
    banner->Destroy();
    EXPECT_FALSE(ads::BannerShown());
    auto another = std::make_shared<ads::BannerView>("banner");
    another->LoadAd({});
    Frames(FramesFor(ads::LOAD_TIME));
    EXPECT_TRUE(ads::BannerShown());
    // Freeing a banner without calling Destroy must hide it as well.
    another.reset();
    EXPECT_FALSE(ads::BannerShown());
}

TEST_F(AdsTest, service_starts_after_a_short_delay) {
    bool started = false;
    ads::MobileAds::Initialize([&] { started = true; });
    EXPECT_FALSE(started);
    // Six frames. The callback writes to a local by reference, so it has to run before the test
    // returns.
    Frames(FramesFor(0.1f));
    EXPECT_TRUE(started);
    EXPECT_TRUE(ads::MobileAds::Initialized());
}

// ---- web addresses ----

class OpenUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A full copy, taken before any change, so that TearDown can restore everything at once.
        _saved = engine::App();
        engine::App().headless = false;
        engine::App().openUrl = [this](const std::string& url) { _opened.push_back(url); };
        _previousSink = SetLogSink([this](const std::string& line) { _logged.push_back(line); });
    }
    // Both hooks capture this fixture, so they must be gone before it is destroyed.
    void TearDown() override {
        SetLogSink(_previousSink);
        engine::App() = _saved;
    }
    engine::AppState _saved;
    LogSink _previousSink;
    std::vector<std::string> _opened, _logged;
};

TEST_F(OpenUrlTest, only_web_addresses_leave_the_game) {
    struct Case {
        const char* url;
        bool opens;
    };
    // Besides other schemes, the list holds near misses: no slashes after the colon, a leading
    // space, and a scheme that merely begins with "https".
    const Case cases[] = {
        {"https://example.org/page", true},
        {"http://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"ftp://example.org/file", false},
        {"", false},
        {"https:example.org", false},
        {" https://example.org", false},
        {"/usr/bin/xterm", false},
        {"httpsx://example.org", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
    };
    for (const Case& c : cases) {
        _opened.clear();
        _logged.clear();
        EXPECT_EQ(Application::OpenURL(c.url), c.opens) << '"' << c.url << '"';
        if (c.opens) {
            // Opened exactly once, with the address unchanged.
            EXPECT_EQ(_opened, std::vector<std::string>{c.url});
        } else {
            EXPECT_TRUE(_opened.empty()) << '"' << c.url << '"';
            ASSERT_EQ(_logged.size(), 1u) << "a refusal is logged";
            EXPECT_NE(_logged[0].find(c.url), std::string::npos);
        }
    }
}

TEST_F(OpenUrlTest, headless_runs_only_log_the_address) {
    engine::App().headless = true;
    // True means the address was accepted, not that anything was opened.
    EXPECT_TRUE(Application::OpenURL("https://example.org"));
    EXPECT_TRUE(_opened.empty());
    ASSERT_EQ(_logged.size(), 1u);
    EXPECT_NE(_logged[0].find("https://example.org"), std::string::npos);
    // The refusal of other schemes holds in headless runs too.
    EXPECT_FALSE(Application::OpenURL("file:///tmp/x"));
    EXPECT_TRUE(_opened.empty());
}

}  // namespace
