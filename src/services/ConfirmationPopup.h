#pragma once
// The general message box: a message, a "yes" button and an optional "no" button. Every part of the
// game uses it for questions and notices.
//
// The scene data hands it its objects: "message", "yesButton" (the button) with its label
// "yesButtonText" and background "yesButtonContainer" (or the button's own picture), "noButton" with
// its label "noButtonText".
// Flags that change what "yes" does are read when YesButton wires the button, so they come first.
#include <string>
#include <vector>

#include "platform/UI.h"
#include "services/PrefabManager.h"
#include "services/Popup.h"

class ConfirmationPopup : public Popup {
public:
    static constexpr PrefabRole PREFAB_ROLE = PrefabRole::ConfirmationPopup;

    struct Parts {
        platform::Text* message = nullptr;
        platform::Button* yesButton = nullptr;
        platform::Text* yesButtonText = nullptr;
        platform::Image* yesButtonContainer = nullptr;  // nullptr: the yes button's own picture
        platform::Button* noButton = nullptr;
        platform::Text* noButtonText = nullptr;
    };

    explicit ConfirmationPopup(const Parts& parts);
    const char* KindName() const override { return "ConfirmationPopup"; }
    void Awake() override;

    ConfirmationPopup& Message(const std::string& message);
    platform::Text* MessageUi();
    // Adds the yes handlers: hide (or switch off), the button sound, then action. An empty message
    // keeps the template's label.
    ConfirmationPopup& YesButton(const std::string& message, Action action);
    // Shows the no button and adds its handlers: the button sound, hide, then action. The label is
    // always replaced, even by an empty message.
    ConfirmationPopup& NoButton(const std::string& message, Action action);
    // Green and usable, or grey and not (while a rewarded advert is not yet available).
    virtual ConfirmationPopup& YesButtonEnabled();
    virtual ConfirmationPopup& YesButtonDisabled();
    // "Yes" leaves the popup open.
    ConfirmationPopup& HideOnYesDisabled();
    // "Yes" switches the popup off at once: no exit action, no exit animation, no closing report.
    ConfirmationPopup& DisableExitAnimation();

    // Presses "no" when it is shown; otherwise closes with the button sound, without the yes action.
    Action OnBack() override;

    // What the player sees, for the driver's state line.
    std::string MessageText() const;
    // The message, then each shown button.
    std::string Announcement() const override;
    // The labels of the buttons shown, yes first.
    std::vector<std::string> ButtonLabels() const;
    bool NoButtonEnabled() const { return _noButtonEnabled; }
    platform::Button* YesButtonUi() const { return _yesButton; }
    platform::Button* NoButtonUi() const { return _noButton; }

protected:
    void OnHiding() override;

private:
    void SetUpOnce();
    static void PlayButtonSound();

    platform::Text* _message = nullptr;
    platform::Button* _yesButton = nullptr;
    platform::Text* _yesButtonText = nullptr;
    platform::Image* _yesButtonContainer = nullptr;
    platform::Button* _noButton = nullptr;
    platform::Text* _noButtonText = nullptr;
    bool _noButtonEnabled = false;
    bool _hasExitAnimation = true;
    bool _hideOnYes = true;
    bool _setUp = false;
};
