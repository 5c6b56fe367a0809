/*
 * Settles once whether the popup's advert icon shows, then tints it along with the yes button.
 * Each method here goes through ShowIconOnce, so the icon is decided whichever comes first, Awake
 * or a call from outside.
 */
#include "levelscreen/ArcadeContinuePopup.h"

#include "data/Colors.h"
#include "levelscreen/LevelScreenParts.h"
#include "services/VariableManager.h"

void ArcadeContinuePopup::Awake() {
    ConfirmationPopup::Awake();
    ShowIconOnce();
}

// A player without adverts gets the second chance free, so the icon would promise an advert that
// never comes.
void ArcadeContinuePopup::ShowIconOnce() {
    if (_iconShown) return;
    // The advert setting is read on the first call only; a later change of it leaves this popup's
    // icon as it is.
    _iconShown = true;
    levelscreen::SetShown(_adsIcon, S::VariableManager()->PlayerData().AdsEnabled());
}

ConfirmationPopup& ArcadeContinuePopup::YesButtonEnabled() {
    ShowIconOnce();
    // The icon takes the colour that TextOn gives for the green button; the base class then
    // handles the button itself.
    if (_adsIconImage) _adsIconImage->Tint(Colors::TextOn(Colors::BUTTON_GREEN));
    return ConfirmationPopup::YesButtonEnabled();
}

ConfirmationPopup& ArcadeContinuePopup::YesButtonDisabled() {
    ShowIconOnce();
    if (_adsIconImage) _adsIconImage->Tint(Colors::BACKGROUND_GRAY);
    return ConfirmationPopup::YesButtonDisabled();
}

platform::GameObject* ArcadeContinuePopup::AdsIcon() {
    ShowIconOnce();
    return _adsIcon;
}

platform::Image* ArcadeContinuePopup::AdsIconImage() {
    ShowIconOnce();
    return _adsIconImage;
}
