#pragma once
// The mobile advertising service: banner, interstitial and rewarded adverts. This machine has no such
// service, so adverts come from a simulated one that behaves like the real kind: loads take time and may
// fail, shown adverts cover the screen and close by themselves, and every event arrives on the main
// thread between frames. The driver's "ads fill|fail|slow|off" sets how it behaves.
#include <functional>
#include <memory>
#include <string>

#include "platform/Math.h"

namespace platform::ads {

enum class Behaviour { Fill, Fail, Slow, Off };
void SetBehaviour(Behaviour b);
Behaviour CurrentBehaviour();

// Delays of the simulation in game seconds.
constexpr float LOAD_TIME = 0.5f;
constexpr float SLOW_LOAD_TIME = 8.0f;
constexpr float INTERSTITIAL_SHOW_TIME = 2.0f;
constexpr float REWARDED_SHOW_TIME = 3.0f;

struct AdRequest {
    std::string testDeviceId;
};

class MobileAds {
public:
    static void Initialize(std::function<void()> onInitialized);
    static void SetiOSAppPauseOnBackground(bool pause);
    static bool Initialized();
};

enum class AdKind { Banner, Interstitial, Rewarded };

// The common part of the three kinds: one unit id, one load at a time, events by kind.
class Ad : public std::enable_shared_from_this<Ad> {
public:
    Ad(AdKind kind, std::string unitId);
    virtual ~Ad() = default;
    AdKind Kind() const { return _kind; }
    const std::string& UnitId() const { return _unitId; }
    // The text log lines use for this advert, e.g. "Rewarded(unit-id)".
    std::string Describe() const;
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return _loaded; }
    void Destroy();
    bool Destroyed() const { return _destroyed; }

    std::function<void(Ad&)> OnAdLoaded;
    std::function<void(Ad&)> OnAdFailedToLoad;
    std::function<void(Ad&)> OnAdClosed;
    std::function<void(Ad&)> OnUserEarnedReward;

    // Used by the simulation.
    void Deliver(int generation, bool success);
    void Closed(bool rewarded);
    bool Showing() const { return _showing; }
    void Showing(bool v) { _showing = v; }
    int Generation() const { return _generation; }

protected:
    AdKind _kind;
    std::string _unitId;
    bool _loaded = false;
    bool _destroyed = false;
    bool _showing = false;
    int _generation = 0;
};

// A full-width banner at the bottom of the screen while loaded.
class BannerView : public Ad {
public:
    explicit BannerView(std::string unitId) : Ad(AdKind::Banner, std::move(unitId)) {}
};

class InterstitialAd : public Ad {
public:
    explicit InterstitialAd(std::string unitId) : Ad(AdKind::Interstitial, std::move(unitId)) {}
    void Show();
};

class RewardedAd : public Ad {
public:
    explicit RewardedAd(std::string unitId) : Ad(AdKind::Rewarded, std::move(unitId)) {}
    void Show();
};

// While an advert covers the screen it takes every press: returns true when it took this one (a
// release on its close button closes it early, without a reward). Window pixels, y down.
bool TakePress(Vec2 windowPixel, Vec2 windowSize, bool released);

// What is on the screen now (for drawing and for the driver's state): "" when nothing covers it.
std::string ShowingAdKind();
bool BannerShown();

}  // namespace platform::ads
