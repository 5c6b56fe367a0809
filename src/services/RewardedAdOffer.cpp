#include "services/RewardedAdOffer.h"

#include <utility>

#include "services/AdMobManager.h"
#include "services/ConfirmationPopup.h"
#include "services/S.h"
#include "services/UIManager.h"
#include "services/VariableManager.h"

// What the yes button, the advert's answers and the wait for an advert share. The popup is used only
// while its life lasts; the screen lives at least as long as its popup.
struct RewardedAdOffer::Shared {
    UIManager* screen = nullptr;
    ConfirmationPopup* popup = nullptr;
    std::weak_ptr<void> popupLife;
    std::string yesLabel = "Sure!";
    bool freeWithAdsOff = false;
    bool stayOpen = false;
    std::weak_ptr<void> owner;
    Answer answer;
};

namespace {

bool AdsOff() {
    return !S::VariableManager()->PlayerData().AdsEnabled();
}

}  // namespace

RewardedAdOffer::RewardedAdOffer(UIManager& screen, ConfirmationPopup& popup) : _shared(std::make_shared<Shared>()) {
    _shared->screen = &screen;
    _shared->popup = &popup;
    _shared->popupLife = popup.Life();
}

RewardedAdOffer& RewardedAdOffer::YesLabel(std::string label) {
    _shared->yesLabel = std::move(label);
    return *this;
}

RewardedAdOffer& RewardedAdOffer::FreeWithAdsOff() {
    _shared->freeWithAdsOff = true;
    return *this;
}

RewardedAdOffer& RewardedAdOffer::StayOpen() {
    _shared->stayOpen = true;
    return *this;
}

RewardedAdOffer& RewardedAdOffer::OnAnswer(std::weak_ptr<void> owner, Answer answer) {
    _shared->owner = std::move(owner);
    _shared->answer = std::move(answer);
    return *this;
}

void RewardedAdOffer::Reply(Shared& offer, bool earned) {
    if (offer.owner.expired() || !offer.answer) return;
    offer.answer(earned);
}

// Yes is usable at once when no advert is needed or one is ready; otherwise it waits, grey, for one.
void RewardedAdOffer::Arm(Shared& offer) {
    if (offer.popupLife.expired()) return;
    if (AdsOff() || S::AdManager()->IsRewardedAdLoaded()) {
        offer.popup->YesButtonEnabled();
        return;
    }
    offer.popup->YesButtonDisabled();
    ConfirmationPopup* popup = offer.popup;
    offer.screen->StartWaitingForRewardedAd([popup, life = offer.popupLife] {
        if (!life.expired()) popup->YesButtonEnabled();
    });
}

void RewardedAdOffer::ShowAdvert(const std::shared_ptr<Shared>& offer) {
    if (offer->freeWithAdsOff && AdsOff()) {
        Reply(*offer, true);
        return;
    }
    AdMobManager* ads = S::AdManager();
    // One advert at a time: an offer that stays open is grey while its advert plays.
    if (offer->stayOpen && !offer->popupLife.expired()) offer->popup->YesButtonDisabled();
    auto earned = [offer] { Reply(*offer, true); };
    auto skipped = [offer] {
        if (offer->stayOpen) Arm(*offer);
        Reply(*offer, false);
    };
    if (offer->freeWithAdsOff) ads->ShowRewardedAd(std::move(earned), std::move(skipped));
    else ads->ShowRewardedAdBypass(std::move(earned), std::move(skipped));
}

void RewardedAdOffer::Show() {
    std::shared_ptr<Shared> offer = _shared;
    ConfirmationPopup& popup = *offer->popup;
    UIManager* screen = offer->screen;
    popup.YesButtonDisabled();
    if (offer->stayOpen) popup.HideOnYesDisabled();
    popup.YesButton(offer->yesLabel, [offer] { ShowAdvert(offer); });
    popup.ExitAction([screen] { screen->StopWaitingForRewardedAd(); });
    popup.Show();
    Arm(*offer);
}
