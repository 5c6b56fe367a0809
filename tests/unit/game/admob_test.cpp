// Advert scheduling against the simulated advertising service: loading and retrying, the interstitial
// and rewarded flows, the adverts switch, the unit ids by platform, and the interstitial timer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "data/SaveSystem.h"
#include "platform/Advertising.h"
#include "platform/AppServices.h"
#include "platform/FrameLoop.h"
#include "platform/Resources.h"
#include "platform/SceneLoading.h"
#include "platform/Storage.h"
#include "platform/engine/AppState.h"
#include "platform/engine/World.h"
#include "services/AdMobManager.h"
#include "services/Bootstrap.h"
#include "services/S.h"
#include "services/SceneLoader.h"
#include "services/VariableManager.h"

#include "GameTestSupport.h"

using platform::ads::Behaviour;
using platform::engine::World;

namespace {

using testsupport::Frames;
using testsupport::LogCapture;
using testsupport::Seconds;

// The managers start in Start, when each test has chosen how the service behaves.
class AdvertTest : public testsupport::GameTest {
protected:
    // Only prepares the engine, the platform and the scene names. No manager exists when this
    // returns, so a test can still set the service's behaviour or save a player file before it
    // calls Start.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartEngine("ads"));
        // Desktop selects the android unit ids, the set whose prefix the retry test searches the
        // log for.
        platform::engine::App().platform = platform::PlatformKind::Desktop;
        // The scenes are registered with empty builders, so a scene change here adds no objects of
        // its own and the tests see only how the managers react to it.
        for (const char* name : {"Main", "Level", "Tutorial"}) platform::SceneManager::Register(name, [] {});
    }
    // The platform is global to the process and the unit id test leaves it at Headless, so it is
    // put back to Desktop for the tests that follow.
    void TearDown() override {
        GameTest::TearDown();
        platform::engine::App().platform = platform::PlatformKind::Desktop;
    }

    // Runs one frame after the request so that the scene change has been handled before the test
    // checks anything.
    static void Go(Scenes scene) {
        SceneLoader::Load(scene);
        Frames(1);
    }
    // The Main scene with its managers; the service starts after 0.1 s and loads take 0.5 s.
    void Start() {
        // The managers come before the Main scene, so they are already there to react when it
        // opens. Anything they read at start, such as the saved adverts switch, must be in place
        // before this call.
        CreateLongLivedManagers();
        Go(Scenes::Main);
        // Fetched on every Start because the unit id test clears the world and starts again, which
        // leaves the earlier pointers stale. Both are null until the first Start.
        ads = S::AdManager();
        variables = S::VariableManager();
    }
    void StartAndLoad() {
        Start();
        // Loads end about 0.6 s after the start (0.1 s for the service, 0.5 s for the load), so
        // one second leaves a margin.
        Seconds(1);
        ASSERT_TRUE(ads->IsRewardedAdLoaded());
        ASSERT_TRUE(ads->InterAd() && ads->InterAd()->IsLoaded());
    }

    AdMobManager* ads = nullptr;
    VariableManager* variables = nullptr;
};

// Follows the retry cycle by the clock. Loads fail at about 0.6 s, wait 5 s, start again at 5.6 s
// and fail at 6.1 s; the next round starts at 11.1 s and would end at 11.6 s. The checks at 0.8,
// 5.8 and 11.3 s fall between these moments.
TEST_F(AdvertTest, failed_loads_are_retried_every_five_seconds_until_they_load) {
    platform::ads::SetBehaviour(Behaviour::Fail);
    LogCapture log;
    Start();
    Seconds(0.8);
    EXPECT_EQ(log.CountMentions("Banner(...0001) failed to load"), 1);
    EXPECT_EQ(log.CountMentions("Interstitial(...0001) failed to load"), 1);
    EXPECT_EQ(log.CountMentions("Rewarded(...0001) failed to load"), 1);
    // One wait for each of the three kinds of advert, as each retries by itself.
    EXPECT_EQ(log.CountMentions("Waiting 5 seconds..."), 3);
    EXPECT_EQ(log.CountMentions("Reloading"), 0);
    EXPECT_FALSE(ads->IsRewardedAdLoaded());
    // The banner still counts as loading while it waits for its retry.
    EXPECT_TRUE(ads->IsBannerLoading());

    Seconds(5);
    EXPECT_EQ(log.CountMentions("Banner Ad Reloading"), 1);
    EXPECT_EQ(log.CountMentions("Rewarded Ad Reloading"), 1);
    Seconds(5.5);
    EXPECT_EQ(log.CountMentions("Banner Ad Reloading"), 2);
    EXPECT_EQ(log.CountMentions("Rewarded Ad Reloading"), 2);
    // Three failures at 0.6 s and three at 6.1 s. The third round has started by 11.3 s but has
    // not ended, so it adds none yet.
    EXPECT_EQ(log.CountMentions("failed to load"), 6);
    // Retries reuse the advert objects: no new request was started meanwhile.
    EXPECT_EQ(log.CountMentions("Rewarded Ad Loading"), 1);
    EXPECT_EQ(log.CountMentions("Interstitial Ad Loading"), 1);
    EXPECT_FALSE(ads->IsRewardedAdLoaded());

    platform::ads::SetBehaviour(Behaviour::Fill);
    // Long enough even if the load in flight still fails at 11.6 s: the next try starts at 16.6 s
    // and ends at 17.1 s, before the check at 17.8 s.
    Seconds(6.5);
    EXPECT_TRUE(ads->IsRewardedAdLoaded());
    EXPECT_TRUE(ads->InterAd()->IsLoaded());
    EXPECT_TRUE(platform::ads::BannerShown());
    EXPECT_TRUE(ads->IsBannerShowing());
    // The unit ids are settings: the log never shows one whole.
    for (const std::string& line : log.lines) EXPECT_EQ(line.find("hueshape-android-"), std::string::npos) << line;
}

TEST_F(AdvertTest, a_closed_interstitial_continues_the_caller_and_loads_the_next_one) {
    StartAndLoad();
    // Capturing starts after the first loads, so the single "Interstitial Ad Loading" counted
    // below can only be the replacement.
    LogCapture log;
    // A weak pointer, because a shared one would keep the advert alive and the check that it is
    // released after closing could not pass.
    std::weak_ptr<platform::ads::Ad> shown = ads->InterAd()->weak_from_this();
    int closed = 0;
    ads->ShowInterAd([&] { ++closed; });
    EXPECT_EQ(platform::ads::ShowingAdKind(), "Interstitial");
    EXPECT_TRUE(ads->IsShowingAd());
    EXPECT_TRUE(ads->IsWaitingForAdComplete());
    EXPECT_EQ(closed, 0);
    Seconds(platform::ads::INTERSTITIAL_SHOW_TIME + 0.1);
    EXPECT_FALSE(ads->IsShowingAd());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(log.CountMentions("Interstitial(...0001) closed"), 1);
    EXPECT_EQ(log.CountMentions("Interstitial Ad Loading"), 1);
    EXPECT_TRUE(shown.expired());
    EXPECT_FALSE(ads->IsWaitingForAdComplete());
    // Closing the interstitial also starts the wait for the next one, which is why none is due
    // straight away.
    EXPECT_TRUE(variables->HasAdTimerStarted());
    EXPECT_FALSE(variables->IsTimeToPlayAd());
    Seconds(1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(ads->InterAd()->IsLoaded());
}

// With every load failing there is nothing to show, so the callback runs inside ShowInterAd itself
// and the game is not held up. The timer stays unstarted because no advert was seen.
TEST_F(AdvertTest, no_interstitial_loaded_lets_the_caller_continue_at_once) {
    platform::ads::SetBehaviour(Behaviour::Fail);
    Start();
    Seconds(1);
    int closed = 0;
    ads->ShowInterAd([&] { ++closed; });
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(platform::ads::ShowingAdKind(), "");
    // Retries go on in the background; the callback must not run a second time because of them.
    Seconds(3);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(variables->HasAdTimerStarted());
}

TEST_F(AdvertTest, a_watched_rewarded_advert_grants_once_and_restarts_the_timer) {
    StartAndLoad();
    // The first call for a fresh player sets the 300 s interval, so the later check for the 180 s
    // one proves that the reward restarted the timer.
    variables->StartTimerForNextAd();
    Seconds(100);
    LogCapture log;
    int granted = 0, skipped = 0;
    ads->ShowRewardedAd([&] { ++granted; }, [&] { ++skipped; });
    EXPECT_EQ(platform::ads::ShowingAdKind(), "Rewarded");
    EXPECT_TRUE(ads->IsShowingAd());
    Seconds(platform::ads::REWARDED_SHOW_TIME + 0.1);
    EXPECT_FALSE(ads->IsShowingAd());
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(skipped, 0);
    EXPECT_EQ(log.CountMentions("Rewarded(...0001) completed with reward"), 1);
    EXPECT_EQ(log.CountMentions("Rewarded(...0001) closed"), 1);
    EXPECT_EQ(log.CountMentions("On Complete action"), 1);
    EXPECT_EQ(log.CountMentions("Rewarded Ad Loading"), 1);
    // The first interval (300 s) would end 200 s from the start of the advert; the restarted one 180 s
    // after its end.
    EXPECT_FLOAT_EQ(variables->TimeBetweenAds(), VariableManager::TIME_BETWEEN_ADS);
    EXPECT_FALSE(variables->IsTimeToPlayAd());
    Seconds(179);
    EXPECT_FALSE(variables->IsTimeToPlayAd());
    // The wait began when the advert ended, about 0.1 s before the earlier checks, so 179 s falls
    // just short of 180 s and 1.5 s more passes it.
    Seconds(1.5);
    EXPECT_TRUE(variables->IsTimeToPlayAd());
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(ads->IsRewardedAdLoaded());
}

TEST_F(AdvertTest, a_rewarded_advert_closed_early_grants_nothing) {
    StartAndLoad();
    int granted = 0, skipped = 0;
    ads->ShowRewardedAdBypass([&] { ++granted; }, [&] { ++skipped; });
    ASSERT_TRUE(ads->IsWaitingForAdComplete());
    // The player closes it before the end: the caller hears of it once, and no reward follows.
    ads->RewardedAdObject()->Closed(false);
    EXPECT_FALSE(ads->IsShowingAd());
    EXPECT_EQ(skipped, 1);
    EXPECT_FALSE(ads->IsWaitingForAdComplete());
    EXPECT_FALSE(ads->IsRewardedAdLoaded());  // the next one is on its way
    // Runs past the moment the advert would have ended by itself, so a reward still pending in the
    // service would show up here. The same time lets the replacement load.
    Seconds(platform::ads::REWARDED_SHOW_TIME + 1);
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(skipped, 1);
    // Only a completed advert restarts the timer; a skipped one leaves it as it was.
    EXPECT_FALSE(variables->HasAdTimerStarted());
    EXPECT_TRUE(ads->IsRewardedAdLoaded());
}

TEST_F(AdvertTest, a_rewarded_advert_not_loaded_shows_nothing) {
    platform::ads::SetBehaviour(Behaviour::Slow);
    Start();
    Seconds(1);
    ASSERT_FALSE(ads->IsRewardedAdLoaded());
    int granted = 0, skipped = 0;
    ads->ShowRewardedAdBypass([&] { ++granted; }, [&] { ++skipped; });
    EXPECT_EQ(platform::ads::ShowingAdKind(), "");
    EXPECT_FALSE(ads->IsShowingAd());
    EXPECT_FALSE(ads->IsWaitingForAdComplete());
    // Nothing was shown, and the caller knows at once that no reward is coming.
    EXPECT_EQ(skipped, 1);
    // Covers the slow load and a whole showing after it: an advert that arrives late must not be
    // shown for the earlier request, nor call either callback again.
    Seconds(platform::ads::SLOW_LOAD_TIME + platform::ads::REWARDED_SHOW_TIME);
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(skipped, 1);
}

TEST_F(AdvertTest, with_adverts_off_the_reward_is_free_and_no_banner_or_interstitial_shows) {
    // The switch is saved to the player file before Start, so the managers find adverts off from
    // their first frame.
    models::PlayerData record;
    record.AdsEnabled(false);
    ASSERT_TRUE(SaveSystem::SaveData(record));
    LogCapture log;
    Start();
    Seconds(2);
    EXPECT_FALSE(platform::ads::BannerShown());
    EXPECT_EQ(log.CountMentions("Banner Ad Loading"), 0);
    // Interstitial and rewarded adverts load all the same: the hint offer still uses one.
    EXPECT_EQ(log.CountMentions("Interstitial Ad Loading"), 1);
    EXPECT_TRUE(ads->IsRewardedAdLoaded());

    int granted = 0, closed = 0;
    // With adverts off the plain call grants at once without showing anything, while the Bypass
    // call further down ignores the switch and shows a real advert.
    ads->ShowRewardedAd([&] { ++granted; });
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(platform::ads::ShowingAdKind(), "");
    ads->ShowInterAd([&] { ++closed; });
    EXPECT_EQ(platform::ads::ShowingAdKind(), "");
    Seconds(3);
    // With adverts off the callback is not run at all, unlike the case where no interstitial is
    // loaded and it runs at once.
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(granted, 1);

    ads->ShowRewardedAdBypass([&] { ++granted; });
    EXPECT_EQ(platform::ads::ShowingAdKind(), "Rewarded");
    Seconds(platform::ads::REWARDED_SHOW_TIME + 0.1);
    // One grant from the free reward and one from the advert watched through the Bypass call.
    EXPECT_EQ(granted, 2);

    // Leaving for a level and coming back asks for no banner either.
    Go(Scenes::Level);
    Go(Scenes::Main);
    Seconds(1);
    EXPECT_FALSE(platform::ads::BannerShown());
    EXPECT_EQ(log.CountMentions("Banner Ad Loading"), 0);
}

TEST_F(AdvertTest, a_banner_that_loads_after_the_menus_were_left_goes_at_once) {
    platform::ads::SetBehaviour(Behaviour::Slow);
    Start();
    Seconds(1);
    ASSERT_TRUE(ads->IsBannerLoading());
    Go(Scenes::Level);
    LogCapture log;
    // The load began about 0.1 s after the start and a second has passed since, so it ends within
    // this wait, while the Level scene is open.
    Seconds(platform::ads::SLOW_LOAD_TIME);
    EXPECT_EQ(log.CountMentions("Banner(...0001) is loaded"), 1);
    EXPECT_FALSE(platform::ads::BannerShown());
    EXPECT_FALSE(ads->IsBannerShowing());
    EXPECT_FALSE(ads->IsBannerLoading());
    // The late banner is dropped, not kept hidden, so returning to Main has to request a new one.
    EXPECT_EQ(ads->BannerAd(), nullptr);

    platform::ads::SetBehaviour(Behaviour::Fill);
    Go(Scenes::Main);
    EXPECT_EQ(log.CountMentions("Banner Ad Loading"), 1);
    Seconds(1);
    EXPECT_TRUE(platform::ads::BannerShown());
}

TEST_F(AdvertTest, the_platform_chooses_the_set_of_unit_ids) {
    struct Case {
        platform::PlatformKind kind;
        const char* prefix;
    };
    const Case cases[] = {
        {platform::PlatformKind::IPhone, "ios"},
        {platform::PlatformKind::OSXPlayer, "ios"},
        {platform::PlatformKind::Android, "android"},
        {platform::PlatformKind::Desktop, "android"},
        {platform::PlatformKind::Headless, "android"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        // Removes the previous case's managers so that Start builds new ones, which choose their
        // ids under the platform set next.
        World::Get().Clear(false);
        platform::engine::App().platform = c.kind;
        EXPECT_EQ(VariableManager::IsIOS(), std::string(c.prefix) == "ios");
        Start();
        Seconds(1);
        const std::string p = c.prefix;
        ASSERT_NE(ads->BannerAd(), nullptr);
        EXPECT_EQ(ads->BannerAd()->UnitId(), AdMobManager::Setting(p + "BannerId"));
        EXPECT_EQ(ads->InterAd()->UnitId(), AdMobManager::Setting(p + "InterstitialId"));
        EXPECT_EQ(ads->RewardedAdObject()->UnitId(), AdMobManager::Setting(p + "RewardedId"));
        // A missing setting reads as an empty string, so the comparisons above would also hold for
        // two missing ids; this rules that out for the rewarded one.
        EXPECT_FALSE(ads->RewardedAdObject()->UnitId().empty());
    }
}

TEST_F(AdvertTest, settings_hold_every_id_and_the_social_pages) {
    LogCapture log;
    for (const char* key : {"iosBannerId", "iosInterstitialId", "iosRewardedId", "androidBannerId",
                            "androidInterstitialId", "androidRewardedId", "testDeviceId"})
        EXPECT_FALSE(AdMobManager::Setting(key).empty()) << key;
    // rfind with position 0 can match only at the start of the text, so a result of 0 means the
    // address begins with https.
    for (const char* key : {"facebookUrl", "instagramUrl", "twitterUrl"})
        EXPECT_EQ(AdMobManager::Setting(key).rfind("https://", 0), 0u) << key;
    // A missing key is logged, so an empty log confirms that all the keys above were found.
    EXPECT_EQ(log.lines.size(), 0u);
    EXPECT_EQ(AdMobManager::Setting("noSuchSetting"), "");
    EXPECT_EQ(log.CountMentions("Metadata/Settings.json: missing text value \"noSuchSetting\""), 1);
}

TEST_F(AdvertTest, a_fresh_player_waits_three_hundred_seconds_then_one_hundred_eighty) {
    Start();
    ASSERT_TRUE(variables->PlayerData().IsFirstPlay());
    EXPECT_FALSE(variables->HasAdTimerStarted());
    LogCapture log;
    variables->StartTimerForNextAd();
    EXPECT_TRUE(variables->HasAdTimerStarted());
    EXPECT_FLOAT_EQ(variables->TimeBetweenAds(), VariableManager::FIRST_TIME_BETWEEN_ADS);
    // The flag is cleared for good: the file says so too.
    EXPECT_FALSE(variables->PlayerData().IsFirstPlay());
    EXPECT_FALSE(SaveSystem::LoadData().IsFirstPlay());
    EXPECT_EQ(log.CountMentions("Time to play Ad False"), 1);

    // The timer lives in the run-time state and keeps counting across scenes.
    Seconds(150);
    Go(Scenes::Level);
    // 150 s and 149.8 s make 299.8 s, just short of the 300 s wait; the next 0.3 s carries it
    // over.
    Seconds(149.8);
    EXPECT_FALSE(variables->IsTimeToPlayAd());
    Seconds(0.3);
    EXPECT_TRUE(variables->IsTimeToPlayAd());
    EXPECT_EQ(log.CountMentions("Time to play Ad True"), 1);

    variables->StartTimerForNextAd();
    EXPECT_FLOAT_EQ(variables->TimeBetweenAds(), VariableManager::TIME_BETWEEN_ADS);
    EXPECT_FALSE(variables->IsTimeToPlayAd());
    Seconds(179.8);
    EXPECT_FALSE(variables->IsTimeToPlayAd());
    Seconds(0.3);
    EXPECT_TRUE(variables->IsTimeToPlayAd());
}

// The first call waits 300 s and the second, made at 250 s, waits 180 s. At 350 s the first wait
// would be 50 s past its end, yet no advert is due; it becomes due only at about 430 s, from the
// second.
TEST_F(AdvertTest, restarting_the_timer_drops_the_running_wait) {
    Start();
    variables->StartTimerForNextAd();
    Seconds(250);
    variables->StartTimerForNextAd();
    // The first wait would have ended here.
    Seconds(100);
    EXPECT_FALSE(variables->IsTimeToPlayAd());
    Seconds(80.2);
    EXPECT_TRUE(variables->IsTimeToPlayAd());
}

// An interstitial is due when the wait has run out and adverts are on. The switch only masks the
// elapsed wait, so turning adverts on again makes it due without a new wait, while
// TimeToPlayAd(false) clears it.
TEST_F(AdvertTest, an_interstitial_is_due_only_with_adverts_on) {
    Start();
    variables->StartTimerForNextAd();
    Seconds(VariableManager::FIRST_TIME_BETWEEN_ADS + 0.2);
    ASSERT_TRUE(variables->IsTimeToPlayAd());
    variables->PlayerData().AdsEnabled(false);
    EXPECT_FALSE(variables->IsTimeToPlayAd());
    variables->PlayerData().AdsEnabled(true);
    EXPECT_TRUE(variables->IsTimeToPlayAd());
    variables->TimeToPlayAd(false);
    EXPECT_FALSE(variables->IsTimeToPlayAd());
}

}  // namespace
