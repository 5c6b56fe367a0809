/*
 * Looks up a list row's own components, names the row and handles its taps and its enabled or
 * greyed look. Methods that need a component call Bind first, so they work even before Awake has
 * run.
 */
#include "menus/ListViewButton.h"

#include "data/Colors.h"
#include "services/AudioManager.h"
#include "core/vocabulary/AudioTypes.h"

void ListViewButton::Bind() {
    // The lookup happens once, even if it finds nothing: a component added to the row later stays
    // unseen.
    if (_bound) return;
    _bound = true;
    platform::GameObject& self = gameObject();
    _buttonContainer = self.GetComponent<platform::Image>();
    _button = self.GetComponent<platform::Button>();
    _layout = self.GetComponent<platform::HorizontalLayoutGroup>();
}

ListViewButton& ListViewButton::Id(std::string id) {
    _id = std::move(id);
    if (!_id.empty()) gameObject().Name(_id);
    return *this;
}

ListViewButton& ListViewButton::OnClick(std::function<void()> action) {
    Bind();
    if (!_button) return *this;
    // Sound and action share one listener, so a row given two actions plays the sound twice per
    // tap.
    _button->AddListener([action = std::move(action)] {
        S::AudioManager()->PlaySound(Sounds::ButtonPress);
        if (action) action();
    });
    return *this;
}

ListViewButton& ListViewButton::RemoveOnClickListeners() {
    Bind();
    if (_button) _button->RemoveAllListeners();
    return *this;
}

ListViewButton& ListViewButton::Disabled() {
    Bind();
    if (_button) _button->Interactable(false);
    if (_buttonContainer) _buttonContainer->Tint(Colors::BACKGROUND_GRAY);
    return *this;
}

ListViewButton& ListViewButton::Enable() {
    Bind();
    if (_button) _button->Interactable(true);
    if (_buttonContainer) _buttonContainer->Tint(Colors::LISTVEWBUTTON_BACKGROUND);
    return *this;
}
