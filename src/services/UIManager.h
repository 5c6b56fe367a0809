#pragma once
// The base of each scene's screen manager. It owns what the three scenes share: popups spawned from
// templates with the screen greyed behind them, the back key (to the popup in front, else to the
// scene), the fade overlay, the loading screen of a scene change, floating texts, and the wait for a
// rewarded advert.
//
// The manager lives on the scene's UI root or under it; the fade overlay and the loading screen are
// found under that root unless the scene binds them. The creation step of a subclass is its Awake.
//
// State: _isPopupShowing is one flag, not a count: any popup opening sets it and any popup's
// self-destruction clears it. _popupOnBack is the back action of the popup spawned last, used once.
#include <functional>
#include <memory>
#include <type_traits>

#include "core/vocabulary/GameEnums.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Tasks.h"
#include "services/FadeTransition.h"
#include "services/FloatingText.h"
#include "services/FloatingTextUI.h"
#include "services/LoadingScreen.h"
#include "core/vocabulary/Menus.h"
#include "services/Popup.h"
#include "services/PrefabManager.h"

class UIManager : public platform::Behaviour {
public:
    using Action = std::function<void()>;
    // How often the wait for a rewarded advert asks again.
    static constexpr double REWARDED_AD_POLL = 0.1;

    const char* KindName() const override { return "UIManager"; }
    // Each frame: the back key, then a save failure the player has not been told of.
    void Update() override;

    // Shows one screen, hiding the others, and starts a fade-in when asked.
    virtual void ShowMenu(Menus menu, Menus previousMenu, bool fadeIn) = 0;
    // Shows the loading screen with a fade-in, then changes scene in the background. A second request
    // while one is under way is refused.
    virtual void LoadScene(Scenes scene);
    // The scene's own back handling, when no popup is open.
    virtual void OnBack() = 0;

    // A new popup of that kind under the UI root, wired to grey the screen while it shows and to
    // report its closing; the caller sets it up and calls Show(). Nothing for a kind without a
    // template.
    template <class T>
    T* SpawnPopup();
    void PopupOpened();
    void PopupClosed();
    bool IsPopupShowing() const { return _isPopupShowing; }
    // The popup spawned last, while it still exists and a popup is showing (for the driver).
    Popup* OpenPopup() const;
    // Whether a notice of the game's own (SaveFailureNotice) may open now: no popup open and no scene
    // change under way, and the scene at rest (see SceneAtRest).
    bool ReadyForNotice();

    void GrayOut();
    // Also hides the loading screen if it is showing.
    void GrayClear();

    // A floating text over a world point (its depth is dropped).
    FloatingText* SpawnFloatingText(platform::Vec3 position);
    // A floating text on the UI root, its pivot at a point of the canvas's world space (window pixels,
    // y up: what Transform::Position gives for canvas elements; 50 canvas units below an element is
    // its Position() minus 50 * Canvas::ScaleFactor() in y).
    FloatingTextUI* SpawnFloatingTextUI(platform::Vec3 position);

    // Runs action once a rewarded advert is available, asking every REWARDED_AD_POLL seconds until
    // then; a new wait replaces one still running.
    void StartWaitingForRewardedAd(Action action);
    void StopWaitingForRewardedAd();
    bool IsWaitingForRewardedAd() const { return _isWaitingForRewardedAd; }

    // The UI root: parent of every popup and screen-layer floating text.
    platform::GameObject* Canvas();
    UIManager& Canvas(platform::GameObject& canvas);
    FadeTransition* FadeOverlay();
    UIManager& FadeOverlay(FadeTransition& fade);
    LoadingScreen* LoadingScreenMenu();
    UIManager& LoadingScreenMenu(LoadingScreen& loadingScreen);

protected:
    // Whether the advertising service has a rewarded advert ready.
    virtual bool RewardedAdReady() const;
    // Whether the gamepad's B button is the back key now (it always is while a popup is open); a scene
    // that gives B its own meaning during play says no then.
    virtual bool PadBIsBack() const { return true; }
    // Whether the scene can take a notice that nobody asked for: a scene where the clock runs says no
    // while it does.
    virtual bool SceneAtRest() const { return true; }

private:
    platform::GameObject* Spawn(PrefabRole role, platform::GameObject* parent) const;
    void Wire(Popup& popup);
    platform::Task WaitForRewardedAd(Action action);
    void HideLoadingScreen();

    template <class T>
    static T* PartOf(platform::GameObject* instance) {
        if (!instance) return nullptr;
        if (T* part = instance->GetComponent<T>()) return part;
        instance->Destroy();
        return nullptr;
    }

    FadeTransition* _fadeTransition = nullptr;
    platform::GameObject* _canvas = nullptr;
    LoadingScreen* _loadingScreen = nullptr;
    Action _popupOnBack;
    bool _isPopupShowing = false;
    platform::TaskHandle _waitForRewardedAd;
    bool _isWaitingForRewardedAd = false;

    platform::TaskHandle _sceneLoad;
    platform::PartRef<Popup> _lastPopup;
};

// A popup kind names its template's role as PREFAB_ROLE; a kind that inherits another's role gets
// that template, lacks its own part there, and is refused.
template <class T>
T* UIManager::SpawnPopup() {
    static_assert(std::is_base_of_v<Popup, T>, "popups derive from Popup");
    // A card still on its way out goes first, so the new one is read alone and opens the flag last.
    if (platform::GameObject* canvas = Canvas()) Popup::FinishExits(*canvas);
    PopupOpened();
    T* popup = nullptr;
    if constexpr (requires { T::PREFAB_ROLE; })
        if (platform::GameObject* canvas = Canvas()) popup = PartOf<T>(Spawn(T::PREFAB_ROLE, canvas));
    if (!popup) {
        PopupClosed();
        return nullptr;
    }
    Wire(*popup);
    return popup;
}
