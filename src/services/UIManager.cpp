/*
 * Runs a scene's per-frame back key and save notice checks, and carries a popup from spawning to
 * closing. SpawnPopup raises the popup flag, then Wire ties the popup's events to the fade overlay
 * and that flag and stores its back action. Update reads the flag to choose between popup and
 * scene. Scene loads and advert waits run as tasks held in handles, while the canvas, fade overlay
 * and loading screen are looked up when first needed and cached.
 */
#include "services/UIManager.h"

#include "platform/AppServices.h"
#include "platform/Input.h"
#include "platform/SceneGraph.h"
#include "platform/UI.h"
#include "services/AdMobManager.h"
#include "services/S.h"
#include "services/SaveFailureNotice.h"
#include "services/SceneLoader.h"

using platform::GameObject;

void UIManager::Update() {
    const bool padBack = platform::Input::NavKeyPressed(platform::NavKey::PadB) && (_isPopupShowing || PadBIsBack());
    if (platform::Input::BackKeyPressed() || padBack) {
        if (!_isPopupShowing) {
            OnBack();
        } else if (_popupOnBack) {
            // Moved out and cleared before the call, because the action may spawn another popup
            // whose Wire stores a new back action; clearing afterwards would erase that one.
            Action back = std::move(_popupOnBack);
            _popupOnBack = nullptr;
            back();
        }
    }
    // Comes after the back key, so a popup or scene load started by this frame's press already
    // holds the notice back.
    SaveFailureNotice::ShowIfDue(*this);
}

bool UIManager::ReadyForNotice() {
    const LoadingScreen* loadingScreen = LoadingScreenMenu();
    const bool loading = _sceneLoad.Running() || (loadingScreen && loadingScreen->IsShowing());
    return !_isPopupShowing && !loading && SceneAtRest();
}

void UIManager::LoadScene(Scenes scene) {
    if (_sceneLoad.Running()) {
        platform::Log(std::string("Scene change to ") + ToString(scene) + " refused: another is under way");
        return;
    }
    // Must come before the task starts: LoadAsync leaves a single frame for the loading screen to
    // be drawn before the old scene starts to go.
    ShowMenu(Menus::LoadingScreen, Menus::Unknown, true);
    _sceneLoad = StartTask(SceneLoader::LoadAsync(scene));
}

// SpawnPopup calls this before the popup exists and takes the flag back through PopupClosed if
// spawning fails.
void UIManager::PopupOpened() {
    HideLoadingScreen();
    _isPopupShowing = true;
}

void UIManager::PopupClosed() { _isPopupShowing = false; }

Popup* UIManager::OpenPopup() const {
    return _isPopupShowing ? _lastPopup.Get() : nullptr;
}

void UIManager::GrayOut() {
    if (auto* fade = FadeOverlay()) fade->GrayOut();
}

void UIManager::GrayClear() {
    HideLoadingScreen();
    if (auto* fade = FadeOverlay()) fade->GrayClear();
}

void UIManager::HideLoadingScreen() {
    if (auto* loading = LoadingScreenMenu(); loading && loading->IsShowing()) loading->Hide();
}

GameObject* UIManager::Spawn(PrefabRole role, GameObject* parent) const {
    return S::PrefabManager()->Spawn(role, parent);
}

// The popup's actions outlive neither the manager nor the popup: each checks before it runs.
void UIManager::Wire(Popup& popup) {
    const platform::PartRef<UIManager> manager(*this);
    popup.OnShow([manager] {
        if (UIManager* m = manager.Get()) m->GrayOut();
    });
    popup.OnHide([manager] {
        if (UIManager* m = manager.Get()) m->GrayClear();
    });
    // Hiding clears the grey, but the flag stays up until the popup reports its closing; until
    // then a back press does not reach the scene.
    popup.OnPopupClosed([manager] {
        if (UIManager* m = manager.Get()) m->PopupClosed();
    });
    const platform::PartRef<Popup> self(popup);
    Action back = popup.OnBack();
    _popupOnBack = [back = std::move(back), self] {
        if (self.Get() && back) back();
    };
    _lastPopup = self;
}

FloatingText* UIManager::SpawnFloatingText(platform::Vec3 position) {
    // PartOf destroys an instance that lacks the expected part, so a null here leaves no stray
    // object in the scene.
    FloatingText* text = PartOf<FloatingText>(Spawn(PrefabRole::FloatingText, nullptr));
    if (text) text->WorldPosition({position.x, position.y, 0});
    return text;
}

FloatingTextUI* UIManager::SpawnFloatingTextUI(platform::Vec3 position) {
    GameObject* canvas = Canvas();
    FloatingTextUI* text = canvas ? PartOf<FloatingTextUI>(Spawn(PrefabRole::FloatingTextUI, canvas)) : nullptr;
    if (text) text->transform().Position(position);
    return text;
}

void UIManager::StartWaitingForRewardedAd(Action action) {
    StopWaitingForRewardedAd();
    // Raised before the task starts, since a task's first step runs at once: with an advert
    // already loaded, the wait lowers the flag inside StartTask, and raising it afterwards would
    // leave it stuck.
    _isWaitingForRewardedAd = true;
    _waitForRewardedAd = StartTask(WaitForRewardedAd(std::move(action)));
}

void UIManager::StopWaitingForRewardedAd() {
    if (!_isWaitingForRewardedAd && !_waitForRewardedAd.Running()) return;
    _waitForRewardedAd.Stop();
    _waitForRewardedAd = {};
    _isWaitingForRewardedAd = false;
}

// The wait is over before the action runs, so that the action may start or stop another.
platform::Task UIManager::WaitForRewardedAd(Action action) {
    while (!RewardedAdReady()) co_await platform::WaitSeconds(REWARDED_AD_POLL);
    _isWaitingForRewardedAd = false;
    _waitForRewardedAd = {};
    if (action) action();
}

bool UIManager::RewardedAdReady() const {
    return S::AdManager()->IsRewardedAdLoaded();
}

// Climbs from the manager's own object, so the nearest canvas wins. A failed search is not
// remembered and runs again on the next call.
GameObject* UIManager::Canvas() {
    if (_canvas) return _canvas;
    for (GameObject* o = &gameObject(); o; o = o->Parent())
        if (o->GetComponent<platform::Canvas>()) return _canvas = o;
    return nullptr;
}

// Replaces only the canvas: a fade overlay or loading screen already cached stays as it was.
UIManager& UIManager::Canvas(GameObject& canvas) {
    _canvas = &canvas;
    return *this;
}

FadeTransition* UIManager::FadeOverlay() {
    if (!_fadeTransition)
        if (GameObject* canvas = Canvas()) _fadeTransition = canvas->GetComponentInChildren<FadeTransition>(true);
    return _fadeTransition;
}

UIManager& UIManager::FadeOverlay(FadeTransition& fade) {
    _fadeTransition = &fade;
    return *this;
}

LoadingScreen* UIManager::LoadingScreenMenu() {
    if (!_loadingScreen)
        if (GameObject* canvas = Canvas()) _loadingScreen = canvas->GetComponentInChildren<LoadingScreen>(true);
    return _loadingScreen;
}

UIManager& UIManager::LoadingScreenMenu(LoadingScreen& loadingScreen) {
    _loadingScreen = &loadingScreen;
    return *this;
}
