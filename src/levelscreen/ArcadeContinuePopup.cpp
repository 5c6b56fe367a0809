#include "levelscreen/ArcadeContinuePopup.h"

#include "data/Colors.h"
#include "levelscreen/LevelScreenParts.h"
#include "services/VariableManager.h"

void ArcadeContinuePopup::Awake() {
    ConfirmationPopup::Awake();
    BindIcon();
}

// A player without adverts gets the second chance free, so the icon would promise an advert that
// never comes.
void ArcadeContinuePopup::BindIcon() {
    if (_iconBound) return;
    _iconBound = true;
    _adsIcon = levelscreen::ObjectNamed(gameObject(), "adsIcon");
    _adsIconImage = levelscreen::PartNamed<platform::Image>(gameObject(), "adsIconImage");
    levelscreen::SetShown(_adsIcon, S::VariableManager()->PlayerData().AdsEnabled());
}

ConfirmationPopup& ArcadeContinuePopup::YesButtonEnabled() {
    BindIcon();
    if (_adsIconImage) _adsIconImage->Tint(Colors::TextOn(Colors::BUTTON_GREEN));
    return ConfirmationPopup::YesButtonEnabled();
}

ConfirmationPopup& ArcadeContinuePopup::YesButtonDisabled() {
    BindIcon();
    if (_adsIconImage) _adsIconImage->Tint(Colors::BACKGROUND_GRAY);
    return ConfirmationPopup::YesButtonDisabled();
}

platform::GameObject* ArcadeContinuePopup::AdsIcon() {
    BindIcon();
    return _adsIcon;
}

platform::Image* ArcadeContinuePopup::AdsIconImage() {
    BindIcon();
    return _adsIconImage;
}
