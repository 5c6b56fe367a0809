#include "services/FadeTransition.h"

#include <vector>

#include "services/LoadingScreen.h"
#include "services/Popup.h"

using platform::GameObject;

namespace {

constexpr const char* FADE_IN = "FadeIn";
constexpr const char* GRAY_OUT = "GrayOut";
constexpr const char* GRAY_IN = "GrayIn";

// Higher layers draw later, so on top: the screens, the loading screen, the popups behind the front
// one, this overlay, then the popup in front, so greying dims every card but the one being read.
int LayerOf(const GameObject& o, const Popup* front) {
    if (const Popup* popup = o.GetComponent<Popup>()) return popup == front ? 4 : 2;
    if (o.GetComponent<FadeTransition>()) return 3;
    if (o.GetComponent<LoadingScreen>()) return 1;
    return 0;
}

// The popup opened last that is not on its way out.
const Popup* FrontPopup(const GameObject& canvas) {
    const Popup* front = nullptr;
    for (const GameObject* child : canvas.Children())
        if (const Popup* popup = child->GetComponent<Popup>(); popup && popup->IsOpen()) front = popup;
    return front;
}

}  // namespace

FadeTransition::FadeTransition() {
    OnAnimationEvent("OnFadedIn", [this] { OnFadedIn(); });
}

void FadeTransition::Awake() { Bind(); }

void FadeTransition::Bind() {
    if (_bound) return;
    _bound = true;
    _animator = gameObject().GetComponent<platform::Animator>();
    if (!_animator) return;
    _animator->OnClipStart([this](const std::string& clip) {
        _state = clip;
        Blocks(clip == FADE_IN || clip == GRAY_OUT);
        // A fade-in starts from the screen as it was; the grey is plain black.
        if (clip == FADE_IN || clip == GRAY_OUT) ShowSnapshot(clip == FADE_IN);
    });
    _animator->OnClipComplete([this](const std::string& clip) {
        if (clip == FADE_IN) Blocks(false);
    });
    Blocks(false);
}

// The picture is what the press test sees; the canvas group says the same for engines that honour it.
void FadeTransition::Blocks(bool blocks) {
    if (auto* group = gameObject().GetComponent<platform::CanvasGroup>()) group->BlocksRaycasts = blocks;
    std::vector<platform::Image*> images;
    gameObject().GetComponentsInChildren(images, true);
    for (platform::Image* image : images) image->RaycastTarget(blocks);
}

void FadeTransition::ShowSnapshot(bool show) {
    std::vector<platform::Image*> images;
    gameObject().GetComponentsInChildren(images, true);
    for (platform::Image* image : images) image->ShowsSnapshot(show);
}

// The overlay starts as a still of the last frame and clears to the new screen. A popup on its way
// out is in that still already, so it goes now instead of playing its exit over the next screen.
void FadeTransition::FadeIn() {
    Bind();
    platform::ScreenSnapshot::Take();
    if (GameObject* canvas = gameObject().Parent()) {
        Popup::FinishExits(*canvas);
        Restack(*canvas);
    }
    if (_animator) _animator->SetTrigger(FADE_IN);
}

// A clear asked for in the same frame is called off too: a popup that opens as another closes keeps
// the screen dimmed.
void FadeTransition::GrayOut() {
    Bind();
    if (!_animator) return;
    _animator->ResetTrigger(GRAY_IN);
    // Restacked even when already grey: a popup opened over another takes the front.
    if (GameObject* canvas = gameObject().Parent()) Restack(*canvas);
    if (_state == GRAY_OUT) return;
    _animator->SetTrigger(GRAY_OUT);
}

// Clearing an overlay that is not grey would flash it grey for a moment, or cut a fade-in short before
// its end had run OnFadedIn; a grey-out that has not begun is simply called off.
void FadeTransition::GrayClear() {
    Bind();
    if (!_animator) return;
    if (_state != GRAY_OUT && _animator->IsTriggerPending(GRAY_OUT)) {
        _animator->ResetTrigger(GRAY_OUT);
        return;
    }
    if (_state == GRAY_OUT) _animator->SetTrigger(GRAY_IN);
}

FadeTransition& FadeTransition::OnLoad(Action action) {
    _onLoad = std::move(action);
    return *this;
}

void FadeTransition::OnFadedIn() {
    if (!_onLoad) return;
    auto run = std::move(_onLoad);
    _onLoad = nullptr;
    run();
}

bool FadeTransition::IsGray() const {
    if (_state == GRAY_OUT) return !(_animator && _animator->IsTriggerPending(GRAY_IN));
    return _animator && _animator->IsTriggerPending(GRAY_OUT);
}

void FadeTransition::Restack(GameObject& canvas) {
    const Popup* front = FrontPopup(canvas);
    const std::vector<GameObject*> children = canvas.Children();
    for (int layer = 1; layer <= 4; ++layer)
        for (GameObject* child : children)
            if (LayerOf(*child, front) == layer) child->SetAsLastSibling();
}
