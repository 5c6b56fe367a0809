// The simulated advertising service. Loads answer after a delay according to the chosen behaviour,
// shown adverts cover the screen for a few seconds and then close, and all events arrive through
// deferred tasks, that is on the main thread between frames.
#include <algorithm>
#include <vector>

#include "platform/Advertising.h"
#include "platform/AppServices.h"
#include "platform/Tasks.h"
#include "platform/engine/Backends.h"
#include "platform/FrameLoop.h"
#include "platform/engine/AdStandIns.h"
#include "platform/engine/RenderPass.h"

namespace platform::ads {

namespace {
struct PixelRectF {
    float x, y, w, h;
};

Behaviour behaviour = Behaviour::Fill;
bool initialized = false;
std::vector<std::weak_ptr<Ad>> liveBanners;
std::weak_ptr<Ad> covering;  // the interstitial or rewarded advert on screen
double coverEnds = 0;        // game time at which the covering advert closes by itself

// The close button of a covering advert, in window pixels (y down): the top-right corner.
PixelRectF CloseButton(float w, float h) {
    const float size = std::max(44.f, std::min(w, h) * 0.11f);
    return {w - size * 1.3f, size * 0.3f, size, size};
}

Task After(double seconds, std::function<void()> then) {
    co_await WaitSeconds(seconds);
    then();
}

void DrawAds(engine::GraphicsDevice& g) {
    const float w = static_cast<float>(g.Width()), h = static_cast<float>(g.Height());
    engine::AdStandInView view;
    view.banner = BannerShown();
    view.bannerHeight = std::max(40.f, h * 0.065f);
    if (auto ad = covering.lock(); ad && ad->Showing()) {
        const bool rewarded = ad->Kind() == AdKind::Rewarded;
        view.cover = rewarded ? engine::AdStandInView::Cover::Rewarded : engine::AdStandInView::Cover::Interstitial;
        view.secondsLeft = static_cast<float>(std::max(0.0, coverEnds - Time::Now()));
        view.showTime = rewarded ? REWARDED_SHOW_TIME : INTERSTITIAL_SHOW_TIME;
        const PixelRectF b = CloseButton(w, h);
        view.closeButton = {b.x, b.y, b.w, b.h};
    }
    engine::DrawAdStandIns(g, view);
}

void EnsureOverlay() {
    static int id = engine::AddOverlayDrawer(DrawAds);
    (void)id;
}

void Cover(Ad& ad, float seconds, bool rewarded) {
    EnsureOverlay();
    ad.Showing(true);
    covering = ad.weak_from_this();
    coverEnds = Time::Now() + seconds;
    std::weak_ptr<Ad> weak = ad.weak_from_this();
    const int generation = ad.Generation();
    StartTask(After(seconds, [weak, rewarded, generation] {
        // Closed early by the player, or shown again since: this timer no longer speaks for it.
        if (auto a = weak.lock(); a && a->Showing() && a->Generation() == generation) a->Closed(rewarded);
    }));
}
}  // namespace

void SetBehaviour(Behaviour b) { behaviour = b; }
Behaviour CurrentBehaviour() { return behaviour; }

void MobileAds::Initialize(std::function<void()> onInitialized) {
    StartTask(After(0.1, [cb = std::move(onInitialized)] {
        initialized = true;
        Log("Advertising service started");
        if (cb) cb();
    }));
}
void MobileAds::SetiOSAppPauseOnBackground(bool) {}
bool MobileAds::Initialized() { return initialized; }

Ad::Ad(AdKind kind, std::string unitId) : _kind(kind), _unitId(std::move(unitId)) {}

std::string Ad::Describe() const {
    const char* kind = _kind == AdKind::Banner ? "Banner" : _kind == AdKind::Interstitial ? "Interstitial" : "Rewarded";
    return std::string(kind) + "(" + _unitId + ")";
}

void Ad::LoadAd(const AdRequest&) {
    if (_destroyed) return;
    ++_generation;
    _loaded = false;
    if (_kind == AdKind::Banner) {
        EnsureOverlay();
        liveBanners.push_back(weak_from_this());
    }
    if (behaviour == Behaviour::Off) return;  // the service never answers
    const double delay = behaviour == Behaviour::Slow ? SLOW_LOAD_TIME : LOAD_TIME;
    const bool success = behaviour != Behaviour::Fail;
    std::weak_ptr<Ad> weak = weak_from_this();
    const int generation = _generation;
    StartTask(After(delay, [weak, generation, success] {
        if (auto a = weak.lock()) a->Deliver(generation, success);
    }));
}

void Ad::Deliver(int generation, bool success) {
    if (_destroyed || generation != _generation) return;  // a newer request or a destroy wins
    _loaded = success;
    auto& handler = success ? OnAdLoaded : OnAdFailedToLoad;
    if (handler) handler(*this);
}

void Ad::Closed(bool rewarded) {
    _showing = false;
    if (rewarded && OnUserEarnedReward) OnUserEarnedReward(*this);
    if (OnAdClosed) OnAdClosed(*this);
}

void Ad::Destroy() {
    _destroyed = true;
    _loaded = false;
    _showing = false;
}

void InterstitialAd::Show() {
    if (!_loaded || _destroyed || _showing) return;
    _loaded = false;
    Cover(*this, INTERSTITIAL_SHOW_TIME, false);
}

void RewardedAd::Show() {
    if (!_loaded || _destroyed || _showing) return;
    _loaded = false;
    Cover(*this, REWARDED_SHOW_TIME, true);
}

bool TakePress(Vec2 windowPixel, Vec2 windowSize, bool released) {
    auto ad = covering.lock();
    if (!ad || !ad->Showing()) return false;
    // A covering advert takes every press; a release on its close button ends it early, unrewarded.
    const PixelRectF b = CloseButton(windowSize.x, windowSize.y);
    const bool onClose = windowPixel.x >= b.x && windowPixel.x <= b.x + b.w && windowPixel.y >= b.y && windowPixel.y <= b.y + b.h;
    if (released && onClose) ad->Closed(false);
    return true;
}

std::string ShowingAdKind() {
    auto ad = covering.lock();
    if (!ad || !ad->Showing()) return "";
    return ad->Kind() == AdKind::Rewarded ? "Rewarded" : "Interstitial";
}

bool BannerShown() {
    liveBanners.erase(std::remove_if(liveBanners.begin(), liveBanners.end(), [](auto& w) { return w.expired(); }),
                      liveBanners.end());
    for (auto& w : liveBanners)
        if (auto b = w.lock(); b && b->IsLoaded() && !b->Destroyed()) return true;
    return false;
}

}  // namespace platform::ads
