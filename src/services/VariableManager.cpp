/*
 * Loads the player record at start-up, feeds its settings to the rest of the game and times the
 * interstitials. Awake claims the single slot, and only the copy that gets it runs StartUp, which
 * hands out callbacks reading the live record; OnDestroy withdraws them. The timer task ends by
 * raising the flag that IsTimeToPlayAd combines with the player's advert setting.
 */
#include "services/VariableManager.h"

#include <vector>

#include "data/PlayerDataUpgrade.h"
#include "data/ResourceLoader.h"
#include "data/SaveSystem.h"
#include "platform/AppServices.h"
#include "platform/FrameLoop.h"
#include "platform/UI.h"
#include "platform/Motion.h"
#include "services/SoleInstance.h"

using platform::Application;

void VariableManager::Awake() {
    if (ClaimSoleInstance(_instance, *this)) StartUp();
}

void VariableManager::OnDestroy() {
    if (!ReleaseSoleInstance(_instance, *this)) return;
    // Both sources are lambdas that capture this manager, so they must not outlast it.
    ResourceLoader::ColorblindSource(nullptr);
    platform::ReducedMotionSource(nullptr);
    platform::Text::Scale(1);
}

void VariableManager::StartUp() {
    Application::VSync(false);
    Application::TargetFrameRate(TARGET_FRAME_RATE);
    _playerData = SaveSystem::LoadData();
    platform::Log(std::string("Ads enabled? ") + (_playerData.AdsEnabled() ? "True" : "False"));
    // Only a record without an advert history gets the zero-filled slots; an existing history is
    // kept.
    if (!_playerData.AdsWatchedTimestamps())
        _playerData.AdsWatchedTimestamps(std::vector<std::int64_t>(AD_HISTORY_SLOTS, 0));
    UpdatePlayerData();
    // Backgrounds follow the live setting, so a switch in the settings reaches the next screen drawn.
    ResourceLoader::ColorblindSource([this] { return _playerData.IsColorblindModeOn(); });
    platform::ReducedMotionSource(
        [this] { return _playerData.IsReducedMotionOn(platform::SystemPrefersReducedMotion()); });
    ApplyTextScale();
}

void VariableManager::ApplyTextScale() const {
    // The setting is a percentage: 125 becomes a scale of 1.25.
    platform::Text::Scale(static_cast<float>(_playerData.TextScale()) / 100.f);
}

bool VariableManager::IsIOS() {
    const platform::PlatformKind kind = Application::Platform();
    return kind == platform::PlatformKind::IPhone || kind == platform::PlatformKind::OSXPlayer;
}

void VariableManager::UpdatePlayerData() { UpgradePlayerData(_playerData); }

VariableManager& VariableManager::TimeToPlayAd(bool value) {
    platform::Log(std::string("Time to play Ad ") + (value ? "True" : "False"));
    _timeToPlayAd = value;
    return *this;
}

void VariableManager::StartTimerForNextAd() {
    _hasAdTimerStarted = true;
    float interval = TIME_BETWEEN_ADS;
    if (_playerData.IsFirstPlay()) {
        _playerData.IsFirstPlay(false);
        interval = FIRST_TIME_BETWEEN_ADS;
    }
    // WaitForNextAd reads this field when it starts, so it has to be set before StartTask.
    _timeBetweenAds = interval;
    // An earlier wait left running would raise the flag before the new interval is over.
    _adTimer.Stop();
    TimeToPlayAd(false);
    // Hosted here rather than by the scene that asked, so the wait keeps counting across scenes.
    _adTimer = StartTask(WaitForNextAd());
}

platform::Task VariableManager::WaitForNextAd() {
    co_await platform::WaitSeconds(_timeBetweenAds);
    TimeToPlayAd(true);
}
