#include "services/AdMobManager.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/AppServices.h"
#include "platform/FrameLoop.h"
#include "platform/Resources.h"
#include "services/S.h"
#include "services/SceneLoader.h"
#include "services/SoleInstance.h"
#include "services/VariableManager.h"

using platform::Log;
using platform::ads::Ad;
using platform::ads::AdKind;

namespace {

// Unit ids are account settings: the log shows enough of one to tell adverts apart, never all of it.
std::string ShortId(const std::string& unitId) {
    constexpr std::size_t SHOWN = 4;
    if (unitId.size() <= SHOWN) return "...";
    return "..." + unitId.substr(unitId.size() - SHOWN);
}

std::string Label(const Ad& ad) {
    const char* kind = ad.Kind() == AdKind::Banner ? "Banner" : ad.Kind() == AdKind::Interstitial ? "Interstitial" : "Rewarded";
    return std::string(kind) + "(" + ShortId(ad.UnitId()) + ")";
}

bool AdsEnabled() {
    return S::VariableManager()->PlayerData().AdsEnabled();
}

// Runs a one-shot action, cleared before it runs so that it can set a new one.
void RunOnce(std::function<void()>& action) {
    auto run = std::move(action);
    action = nullptr;
    if (run) run();
}

// Read once; a resource that is missing or broken is logged and tried again on the next look-up.
const nlohmann::json& Settings() {
    static std::optional<nlohmann::json> settings;
    static const nlohmann::json NONE = nlohmann::json::object();
    if (settings) return *settings;
    const auto text = platform::Resources::LoadText(AdMobManager::SETTINGS_RESOURCE);
    if (!text) return NONE;
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (!parsed.is_object()) {
        Log(std::string(AdMobManager::SETTINGS_RESOURCE) + ".json is not a JSON object");
        return NONE;
    }
    settings = std::move(parsed);
    return *settings;
}

}  // namespace

std::string AdMobManager::Setting(const std::string& key) {
    const nlohmann::json& settings = Settings();
    auto it = settings.find(key);
    if (it == settings.end() || !it->is_string()) {
        Log(std::string(SETTINGS_RESOURCE) + ".json: missing text value \"" + key + "\"");
        return "";
    }
    return it->get<std::string>();
}

AdMobManager::AdMobManager() = default;

AdMobManager::~AdMobManager() = default;

void AdMobManager::Awake() {
    // The start-up reads the player record: VariableManager is created first.
    if (!ClaimSoleInstance(_instance, *this)) return;
    _sceneChangeListener = SceneLoader::OnSceneChange([this](const SceneChange& change) { OnSceneChange(change); });
    StartUp();
}

void AdMobManager::OnSceneChange(const SceneChange& change) {
    if (change.loaded == Scenes::Main) ShowBannerAd();
    else HideBannerAd();
}

void AdMobManager::OnDestroy() {
    if (!ReleaseSoleInstance(_instance, *this)) return;
    SceneLoader::RemoveListener(_sceneChangeListener);
    for (Ad* ad : {static_cast<Ad*>(_bannerAd.get()), static_cast<Ad*>(_interAd.get()), static_cast<Ad*>(_rewardedAd.get())})
        if (ad) ad->Destroy();
}

void AdMobManager::StartUp() {
    ChooseUnitIds();
    platform::ads::MobileAds::SetiOSAppPauseOnBackground(true);
    platform::ads::MobileAds::Initialize([self = platform::PartRef<AdMobManager>(*this)] {
        AdMobManager* manager = self.Get();
        if (!manager) return;
        manager->ShowBannerAd();
        // These two load whatever the adverts switch says: the hint offer always uses a rewarded advert.
        manager->LoadInterAd();
        manager->LoadRewardedAd();
    });
}

void AdMobManager::ChooseUnitIds() {
    IOS_BANNER_ID = Setting("iosBannerId");
    IOS_INTER_ID = Setting("iosInterstitialId");
    IOS_REWARDED_ID = Setting("iosRewardedId");
    ANDROID_BANNER_ID = Setting("androidBannerId");
    ANDROID_INTER_ID = Setting("androidInterstitialId");
    ANDROID_REWARDED_ID = Setting("androidRewardedId");
    _testDeviceId = Setting("testDeviceId");
    const bool ios = VariableManager::IsIOS();
    BANNER_ID = ios ? IOS_BANNER_ID : ANDROID_BANNER_ID;
    INTER_ID = ios ? IOS_INTER_ID : ANDROID_INTER_ID;
    REWARDED_ID = ios ? IOS_REWARDED_ID : ANDROID_REWARDED_ID;
}

platform::ads::AdRequest AdMobManager::NewRequest() const { return platform::ads::AdRequest{_testDeviceId}; }

std::function<void(Ad&)> AdMobManager::Bind(void (AdMobManager::*handler)(Ad&)) {
    return [this, handler](Ad& ad) {
        // A handler may replace the advert that raised the event: keep it alive until the call returns.
        auto keep = ad.shared_from_this();
        (this->*handler)(ad);
    };
}

// --- Showing and hiding the banner -------------------------------------------------------------------

void AdMobManager::ShowBannerAd() {
    if (AdsEnabled() && SceneLoader::CurrentScene() == Scenes::Main) LoadBannerAd();
}

void AdMobManager::HideBannerAd() {
    if (!_isBannerShowing) return;
    if (_bannerAd) _bannerAd->Destroy();
    _bannerAd.reset();
    _isBannerShowing = false;
}

// --- Loading -------------------------------------------------------------------------------------------

void AdMobManager::LoadBannerAd() {
    if (_isBannerLoading) return;
    HideBannerAd();
    _isBannerLoading = true;
    Log("Banner Ad Loading");
    _bannerAd = std::make_shared<platform::ads::BannerView>(BANNER_ID);
    _bannerAd->OnAdLoaded = Bind(&AdMobManager::OnAdLoaded);
    _bannerAd->OnAdFailedToLoad = Bind(&AdMobManager::OnAdFailedToLoad);
    _bannerAd->LoadAd(NewRequest());
}

void AdMobManager::LoadInterAd() {
    if (_isInterLoading) return;
    _isInterLoading = true;
    Log("Interstitial Ad Loading");
    _interAd = std::make_shared<platform::ads::InterstitialAd>(INTER_ID);
    _interAd->OnAdFailedToLoad = Bind(&AdMobManager::OnAdFailedToLoad);
    _interAd->OnAdClosed = Bind(&AdMobManager::OnInterClosed);
    _interAd->OnAdLoaded = Bind(&AdMobManager::OnAdLoaded);
    _interAd->LoadAd(NewRequest());
}

void AdMobManager::LoadRewardedAd() {
    if (_isRewardedLoading) return;
    _isRewardedLoading = true;
    Log("Rewarded Ad Loading");
    _rewardedAd = std::make_shared<platform::ads::RewardedAd>(REWARDED_ID);
    _rewardedAd->OnAdFailedToLoad = Bind(&AdMobManager::OnAdFailedToLoad);
    _rewardedAd->OnAdClosed = Bind(&AdMobManager::OnRewardedClosed);
    _rewardedAd->OnUserEarnedReward = Bind(&AdMobManager::OnRewardEarned);
    _rewardedAd->OnAdLoaded = Bind(&AdMobManager::OnAdLoaded);
    _rewardedAd->LoadAd(NewRequest());
}

// A reload asks again with the same advert object. Should the object be gone, the next load starts over.
void AdMobManager::ReloadBannerAd() {
    Log("Banner Ad Reloading");
    if (_bannerAd && !_bannerAd->Destroyed()) _bannerAd->LoadAd(NewRequest());
    else _isBannerLoading = false;
}

void AdMobManager::ReloadInterAd() {
    if (_interAd && !_interAd->Destroyed()) _interAd->LoadAd(NewRequest());
    else _isInterLoading = false;
}

void AdMobManager::ReloadRewardedAd() {
    Log("Rewarded Ad Reloading");
    if (_rewardedAd && !_rewardedAd->Destroyed()) _rewardedAd->LoadAd(NewRequest());
    else _isRewardedLoading = false;
}

// --- Events --------------------------------------------------------------------------------------------

void AdMobManager::OnAdLoaded(Ad& ad) {
    Log(Label(ad) + " is loaded");
    switch (ad.Kind()) {
        case AdKind::Banner:
            _isBannerLoading = false;
            _isBannerShowing = true;
            // The player may have left the menus, or turned adverts off, while it loaded.
            if (!AdsEnabled() || SceneLoader::CurrentScene() != Scenes::Main) HideBannerAd();
            break;
        case AdKind::Interstitial: _isInterLoading = false; break;
        case AdKind::Rewarded: _isRewardedLoading = false; break;
    }
}

// The loading flag stays set while the retry waits, so a failing advert is asked for again every five
// seconds and nobody starts a second request meanwhile.
void AdMobManager::OnAdFailedToLoad(Ad& ad) {
    Log(Label(ad) + " failed to load");
    StartTask(RetryLater(ad.Kind()));
}

platform::Task AdMobManager::RetryLater(AdKind kind) {
    Log("Waiting 5 seconds...");
    co_await platform::WaitSeconds(RETRY_DELAY);
    Log("Reloading");
    switch (kind) {
        case AdKind::Banner: ReloadBannerAd(); break;
        case AdKind::Interstitial: ReloadInterAd(); break;
        case AdKind::Rewarded: ReloadRewardedAd(); break;
    }
}

void AdMobManager::OnInterClosed(Ad& ad) {
    Log(Label(ad) + " closed");
    _isShowingAd = false;
    ad.Destroy();
    LoadInterAd();
    _isAdCompleted = true;
}

void AdMobManager::OnRewardEarned(Ad& ad) {
    Log(Label(ad) + " completed with reward");
    _isAdCompleted = true;
}

void AdMobManager::OnRewardedClosed(Ad& ad) {
    Log(Label(ad) + " closed");
    _isShowingAd = false;
    LoadRewardedAd();
    if (_isAdCompleted) return;
    // Closed before the end: no reward, and the interstitial timer is not restarted either.
    StopWaitForAdComplete();
    _onCompleteAction = nullptr;
    RunOnce(_onSkipAction);
}

// --- Showing -------------------------------------------------------------------------------------------

void AdMobManager::ShowInterAd(std::function<void()> onAdClosed) {
    if (!AdsEnabled()) return;
    _onAdClosed = std::move(onAdClosed);
    if (_interAd && _interAd->IsLoaded()) {
        WaitForAdComplete([this] { RunOnce(_onAdClosed); });
        _isShowingAd = true;
        _interAd->Show();
        return;
    }
    // Nothing to show: the caller carries on, and the timer stays run out so the next chance tries again.
    RunOnce(_onAdClosed);
}

void AdMobManager::ShowRewardedAd(std::function<void()> onCompleteAction, std::function<void()> onSkipAction) {
    if (!AdsEnabled()) {
        if (onCompleteAction) onCompleteAction();
        return;
    }
    ShowRewardedAdBypass(std::move(onCompleteAction), std::move(onSkipAction));
}

void AdMobManager::ShowRewardedAdBypass(std::function<void()> onCompleteAction, std::function<void()> onSkipAction) {
    if (!_rewardedAd || !_rewardedAd->IsLoaded()) {
        if (onSkipAction) onSkipAction();
        return;
    }
    _onCompleteAction = std::move(onCompleteAction);
    _onSkipAction = std::move(onSkipAction);
    WaitForAdComplete([this] {
        Log("On Complete action");
        _onSkipAction = nullptr;
        RunOnce(_onCompleteAction);
    });
    _isShowingAd = true;
    _rewardedAd->Show();
}

// --- Waiting for the end of an advert ------------------------------------------------------------------

void AdMobManager::WaitForAdComplete(std::function<void()> action) {
    StopWaitForAdComplete();
    _isAdCompleted = false;
    _waitForAdComplete = StartTask(WaitForAdCompleteTask(std::move(action)));
}

void AdMobManager::StopWaitForAdComplete() {
    _waitForAdComplete.Stop();
    _waitingForAdComplete = false;
}

platform::Task AdMobManager::WaitForAdCompleteTask(std::function<void()> action) {
    _waitingForAdComplete = true;
    const auto completed = [this] { return _isAdCompleted; };  // named: see WaitUntil
    co_await platform::WaitUntil(completed);
    action();
    S::VariableManager()->StartTimerForNextAd();
    _waitingForAdComplete = false;
}
