#pragma once
// Keeps one advert of each kind loaded (a banner for the main menus, an interstitial between games, a
// rewarded advert the player chooses to watch), reloads after failures, shows them, and reports when an
// advert has been watched to the end. Every event arrives on the main thread, between frames.
//
// The advert unit ids and the test-device id are settings (Metadata/Settings), not built into the code.
// Log lines name an advert by its kind and a shortened unit id only.
#include <functional>
#include <memory>
#include <string>

#include "platform/Advertising.h"
#include "platform/Behaviour.h"

struct SceneChange;

class AdMobManager : public platform::Behaviour {
public:
    static constexpr float RETRY_DELAY = 5;
    static constexpr const char* SETTINGS_RESOURCE = "Metadata/Settings";

    static AdMobManager* Instance() { return _instance; }
    const char* KindName() const override { return "AdMobManager"; }

    AdMobManager();
    ~AdMobManager() override;
    void Awake() override;
    void OnDestroy() override;

    // Loads and shows a banner, only in the Main scene and with adverts on.
    void ShowBannerAd();
    // Destroys the banner if one is showing.
    void HideBannerAd();
    // Shows the loaded interstitial and runs onAdClosed after it; with none loaded, runs it at once.
    // With adverts off nothing runs (callers ask VariableManager::IsTimeToPlayAd first).
    void ShowInterAd(std::function<void()> onAdClosed);
    // With adverts off the reward is granted at once; otherwise as ShowRewardedAdBypass.
    void ShowRewardedAd(std::function<void()> onCompleteAction, std::function<void()> onSkipAction = nullptr);
    // Shows the loaded rewarded advert whatever the adverts switch says, and runs onCompleteAction once
    // it has been watched to the end. onSkipAction runs instead when it is closed before the end, or at
    // once when none is loaded (then nothing is shown): exactly one of the two runs for each call.
    void ShowRewardedAdBypass(std::function<void()> onCompleteAction, std::function<void()> onSkipAction = nullptr);
    // No rewarded request is under way.
    bool IsRewardedAdLoaded() const { return !_isRewardedLoading; }
    // An interstitial or a rewarded advert covers the screen, from its showing until it closes.
    bool IsShowingAd() const { return _isShowingAd; }

    bool IsBannerLoading() const { return _isBannerLoading; }
    bool IsBannerShowing() const { return _isBannerShowing; }
    bool IsInterLoading() const { return _isInterLoading; }
    bool IsWaitingForAdComplete() const { return _waitingForAdComplete; }
    // The current advert objects, or nullptr: what the driver and the tests look at.
    platform::ads::BannerView* BannerAd() const { return _bannerAd.get(); }
    platform::ads::InterstitialAd* InterAd() const { return _interAd.get(); }
    platform::ads::RewardedAd* RewardedAdObject() const { return _rewardedAd.get(); }

    // A value of the settings resource, "" (and a log line naming the file and key) when absent. The
    // social page addresses live there too.
    static std::string Setting(const std::string& key);

private:
    // The banner shows on the Main scene only.
    void OnSceneChange(const SceneChange& change);
    void StartUp();
    void ChooseUnitIds();
    platform::ads::AdRequest NewRequest() const;

    void LoadBannerAd();
    void LoadInterAd();
    void LoadRewardedAd();
    void ReloadBannerAd();
    void ReloadInterAd();
    void ReloadRewardedAd();

    void OnAdLoaded(platform::ads::Ad& ad);
    void OnAdFailedToLoad(platform::ads::Ad& ad);
    void OnInterClosed(platform::ads::Ad& ad);
    void OnRewardedClosed(platform::ads::Ad& ad);
    void OnRewardEarned(platform::ads::Ad& ad);
    platform::Task RetryLater(platform::ads::AdKind kind);

    // Waits until the advert on screen has been watched to the end, runs action and restarts the
    // interstitial timer. A new wait replaces a running one.
    void WaitForAdComplete(std::function<void()> action);
    void StopWaitForAdComplete();
    platform::Task WaitForAdCompleteTask(std::function<void()> action);

    // An event handler that calls one of ours.
    std::function<void(platform::ads::Ad&)> Bind(void (AdMobManager::*handler)(platform::ads::Ad&));

    static inline AdMobManager* _instance = nullptr;

    std::shared_ptr<platform::ads::BannerView> _bannerAd;
    std::shared_ptr<platform::ads::InterstitialAd> _interAd;
    std::shared_ptr<platform::ads::RewardedAd> _rewardedAd;

    // The unit ids in use, chosen at start-up from the platform's set of three.
    std::string BANNER_ID, INTER_ID, REWARDED_ID;
    std::string IOS_BANNER_ID, IOS_INTER_ID, IOS_REWARDED_ID;
    std::string ANDROID_BANNER_ID, ANDROID_INTER_ID, ANDROID_REWARDED_ID;
    std::string _testDeviceId;

    bool _isBannerLoading = false;
    bool _isBannerShowing = false;
    bool _isInterLoading = false;
    bool _isRewardedLoading = false;

    std::function<void()> _onAdClosed;
    std::function<void()> _onCompleteAction;
    std::function<void()> _onSkipAction;
    bool _isShowingAd = false;
    bool _isAdCompleted = false;
    platform::TaskHandle _waitForAdComplete;
    bool _waitingForAdComplete = false;

    int _sceneChangeListener = 0;
};
