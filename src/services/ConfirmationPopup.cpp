#include "services/ConfirmationPopup.h"

#include "data/Colors.h"
#include "services/AudioManager.h"
#include "core/vocabulary/AudioTypes.h"
#include "services/S.h"
#include "services/Spoken.h"

using platform::GameObject;

ConfirmationPopup::ConfirmationPopup(const Parts& parts)
    : _message(parts.message),
      _yesButton(parts.yesButton),
      _yesButtonText(parts.yesButtonText),
      _yesButtonContainer(parts.yesButtonContainer),
      _noButton(parts.noButton),
      _noButtonText(parts.noButtonText) {
    // Keys land on "No" first: leaving, restarting or watching an advert takes a deliberate move.
    if (_noButton) _noButton->FocusFirst(true);
}

void ConfirmationPopup::Awake() {
    Popup::Awake();
    SetUpOnce();
}

// The setters may run before Awake when the popup was built under a hidden parent.
void ConfirmationPopup::SetUpOnce() {
    if (_setUp) return;
    _setUp = true;
    // A button usually carries its own background.
    if (!_yesButtonContainer && _yesButton) _yesButtonContainer = _yesButton->gameObject().GetComponent<platform::Image>();
    // Until NoButton is called there is only "yes".
    if (_noButton && !_noButtonEnabled) _noButton->gameObject().SetActive(false);
}

void ConfirmationPopup::PlayButtonSound() {
    S::AudioManager()->PlaySound(Sounds::ButtonPress);
}

ConfirmationPopup& ConfirmationPopup::Message(const std::string& message) {
    SetUpOnce();
    if (_message) _message->Content(message);
    return *this;
}

platform::Text* ConfirmationPopup::MessageUi() {
    SetUpOnce();
    return _message;
}

ConfirmationPopup& ConfirmationPopup::YesButton(const std::string& message, Action action) {
    SetUpOnce();
    if (!_yesButton) return *this;
    if (!_hasExitAnimation) {
        _yesButton->AddListener([this] { gameObject().SetActive(false); });
    } else if (_hideOnYes) {
        _yesButton->AddListener([this] { Hide(); });
    }
    _yesButton->AddListener(&ConfirmationPopup::PlayButtonSound);
    if (action) _yesButton->AddListener(std::move(action));
    if (!message.empty() && _yesButtonText) _yesButtonText->Content(message);
    return *this;
}

ConfirmationPopup& ConfirmationPopup::NoButton(const std::string& message, Action action) {
    SetUpOnce();
    _noButtonEnabled = true;
    if (!_noButton) return *this;
    _noButton->gameObject().SetActive(true);
    _noButton->AddListener(&ConfirmationPopup::PlayButtonSound);
    _noButton->AddListener([this] { Hide(); });
    if (action) _noButton->AddListener(std::move(action));
    if (_noButtonText) _noButtonText->Content(message);
    return *this;
}

ConfirmationPopup& ConfirmationPopup::YesButtonEnabled() {
    SetUpOnce();
    if (_yesButtonContainer) _yesButtonContainer->Tint(Colors::BUTTON_GREEN);
    if (_yesButtonText) _yesButtonText->Tint(Colors::TextOn(Colors::BUTTON_GREEN));
    if (_yesButton) _yesButton->Interactable(true);
    return *this;
}

ConfirmationPopup& ConfirmationPopup::YesButtonDisabled() {
    SetUpOnce();
    if (_yesButtonContainer) _yesButtonContainer->Tint(Colors::BUTTON_GRAY);
    if (_yesButtonText) _yesButtonText->Tint(Colors::BACKGROUND_GRAY);
    if (_yesButton) _yesButton->Interactable(false);
    return *this;
}

ConfirmationPopup& ConfirmationPopup::HideOnYesDisabled() {
    _hideOnYes = false;
    return *this;
}

ConfirmationPopup& ConfirmationPopup::DisableExitAnimation() {
    _hasExitAnimation = false;
    return *this;
}

// Whether "no" is shown is read when the key is pressed: the screen manager asks for this action as
// soon as the popup is spawned, before the caller has wired its buttons. Once the popup has gone
// (hidden, or switched off by "yes") the key is too late to answer it.
Popup::Action ConfirmationPopup::OnBack() {
    return [this] {
        if (!IsOpen()) return;
        if (_noButtonEnabled && _noButton) {
            _noButton->Click();
            return;
        }
        PlayButtonSound();
        Hide();
    };
}

// A popup on its way out takes no second answer: a double tap must not run an action twice.
void ConfirmationPopup::OnHiding() {
    if (_yesButton) _yesButton->Interactable(false);
    if (_noButton) _noButton->Interactable(false);
}

std::string ConfirmationPopup::MessageText() const { return _message ? _message->Content() : ""; }

std::string ConfirmationPopup::Announcement() const { return spoken::Popup(MessageText(), ButtonLabels()); }

std::vector<std::string> ConfirmationPopup::ButtonLabels() const {
    std::vector<std::string> labels;
    if (_yesButton && _yesButton->gameObject().ActiveSelf())
        labels.push_back(_yesButtonText ? _yesButtonText->Content() : "");
    if (_noButton && _noButton->gameObject().ActiveSelf())
        labels.push_back(_noButtonText ? _noButtonText->Content() : "");
    return labels;
}
