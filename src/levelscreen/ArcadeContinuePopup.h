#pragma once
// Arcade's second-chance question: a confirmation popup whose yes button carries an advert icon
// ("adsIcon", its picture "adsIconImage"), shown only to players who see adverts. The icon greys with
// the button while the rewarded advert is not yet available.
#include "platform/UI.h"
#include "services/ConfirmationPopup.h"
#include "services/PrefabManager.h"

class ArcadeContinuePopup : public ConfirmationPopup {
public:
    static constexpr PrefabRole PREFAB_ROLE = PrefabRole::ArcadeContinuePopup;

    struct Parts : ConfirmationPopup::Parts {
        platform::GameObject* adsIcon = nullptr;
        platform::Image* adsIconImage = nullptr;
    };

    explicit ArcadeContinuePopup(const Parts& parts)
        : ConfirmationPopup(parts), _adsIcon(parts.adsIcon), _adsIconImage(parts.adsIconImage) {}
    const char* KindName() const override { return "ArcadeContinuePopup"; }
    void Awake() override;

    ConfirmationPopup& YesButtonEnabled() override;
    ConfirmationPopup& YesButtonDisabled() override;

    platform::GameObject* AdsIcon();
    platform::Image* AdsIconImage();

private:
    void ShowIconOnce();

    platform::GameObject* _adsIcon = nullptr;
    platform::Image* _adsIconImage = nullptr;
    bool _iconShown = false;
};
