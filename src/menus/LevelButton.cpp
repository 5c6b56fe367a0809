#include "menus/LevelButton.h"

#include <string>

#include "services/AudioManager.h"
#include "services/S.h"

using platform::GameObject;

namespace {
template <class T>
T* PartNamed(GameObject& root, const char* name) {
    GameObject* o = root.FindDescendant(name);
    return o ? o->GetComponent<T>() : nullptr;
}
}  // namespace

void LevelButton::Awake() { Bind(); }

// The pieces may be added after this part (scene data builds the root first), so they are looked up
// again on first use.
void LevelButton::Bind() {
    if (_bound) return;
    GameObject& root = gameObject();
    _text = PartNamed<platform::Text>(root, "text");
    _buttonContainer = PartNamed<platform::Image>(root, "buttonContainer");
    _fastSolveMedal = PartNamed<platform::Image>(root, "fastSolveMedal");
    _flawlessMedal = PartNamed<platform::Image>(root, "flawlessMedal");
    _button = PartNamed<platform::Button>(root, "button");
    _bound = _text && _buttonContainer && _fastSolveMedal && _flawlessMedal && _button;
}

LevelButton& LevelButton::Init(const models::LevelDetails& levelDetails) {
    Bind();
    if (_text) _text->Content(std::to_string(levelDetails.LevelNo() + 1));
    // An unplayed level shows no medal shapes at all; a played one shows each medal lit or as a shadow.
    platform::Color fast = MEDAL_NONE, flawless = MEDAL_NONE;
    platform::Color background = UNPLAYED_BACKGROUND;
    if (levelDetails.IsPlayed()) {
        background = PLAYED_BACKGROUND;
        fast = levelDetails.HasFastSolveMedal() ? MEDAL_EARNED : MEDAL_MISSING;
        flawless = levelDetails.HasFlawlessMedal() ? MEDAL_EARNED : MEDAL_MISSING;
    }
    if (_fastSolveMedal) _fastSolveMedal->Tint(fast);
    if (_flawlessMedal) _flawlessMedal->Tint(flawless);
    if (_buttonContainer) _buttonContainer->Tint(background);
    return *this;
}

LevelButton& LevelButton::OnClick(Action action) {
    Bind();
    if (!_button) return *this;
    _button->RemoveAllListeners();
    _button->AddListener([] {
        S::AudioManager()->PlaySound(Sounds::ButtonPress);
    });
    _button->AddListener([action = std::move(action)] {
        if (action) action();
    });
    return *this;
}

void LevelButton::Show() {
    if (!gameObject().ActiveSelf()) gameObject().SetActive(true);
}

void LevelButton::Hide() {
    if (gameObject().ActiveSelf()) gameObject().SetActive(false);
}
