#include "services/RewardedAdOffer.h"

#include <utility>

#include "services/AdMobManager.h"
#include "services/ConfirmationPopup.h"
#include "services/S.h"
#include "services/UIManager.h"
#include "services/VariableManager.h"

// What the yes button, the advert's answers and the wait for an advert share. The popup is used only
// while it is there; the screen lives at least as long as its popup.
struct RewardedAdOffer::Shared {
    UIManager* screen = nullptr;
    platform::PartRef<ConfirmationPopup> popup;
    std::string yesLabel = "Sure!";
    std::string noLabel;
    bool hasNo = false;
    bool freeWithAdsOff = false;
    bool stayOpen = false;
    platform::Promise<bool> answer;
};

namespace {

bool AdsOff() {
    return !S::VariableManager()->PlayerData().AdsEnabled();
}

}  // namespace

RewardedAdOffer::RewardedAdOffer(UIManager& screen, ConfirmationPopup& popup) : _shared(std::make_shared<Shared>()) {
    _shared->screen = &screen;
    _shared->popup = platform::PartRef<ConfirmationPopup>(popup);
}

RewardedAdOffer& RewardedAdOffer::YesLabel(std::string label) {
    _shared->yesLabel = std::move(label);
    return *this;
}

RewardedAdOffer& RewardedAdOffer::NoLabel(std::string label) {
    _shared->noLabel = std::move(label);
    _shared->hasNo = true;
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

// An offer that stays open takes a reward only while the player can still see it.
void RewardedAdOffer::Answer(Shared& offer, bool earned) {
    const ConfirmationPopup* popup = offer.popup.Get();
    if (earned && offer.stayOpen && (!popup || !popup->IsOpen())) return;
    offer.answer.Resolve(earned);
}

// Yes is usable at once when no advert is needed or one is ready; otherwise it waits, grey, for one.
void RewardedAdOffer::Arm(Shared& offer) {
    ConfirmationPopup* popup = offer.popup.Get();
    if (!popup) return;
    if (AdsOff() || S::AdManager()->IsRewardedAdLoaded()) {
        popup->YesButtonEnabled();
        return;
    }
    popup->YesButtonDisabled();
    offer.screen->StartWaitingForRewardedAd([ref = offer.popup] {
        if (ConfirmationPopup* waiting = ref.Get()) waiting->YesButtonEnabled();
    });
}

void RewardedAdOffer::ShowAdvert(const std::shared_ptr<Shared>& offer) {
    if (offer->freeWithAdsOff && AdsOff()) {
        Answer(*offer, true);
        return;
    }
    AdMobManager* ads = S::AdManager();
    // One advert at a time: an offer that stays open is grey while its advert plays.
    if (ConfirmationPopup* popup = offer->popup.Get(); popup && offer->stayOpen) popup->YesButtonDisabled();
    auto earned = [offer] { Answer(*offer, true); };
    auto skipped = [offer] {
        if (offer->stayOpen) Arm(*offer);
        else Answer(*offer, false);
    };
    if (offer->freeWithAdsOff) ads->ShowRewardedAd(std::move(earned), std::move(skipped));
    else ads->ShowRewardedAdBypass(std::move(earned), std::move(skipped));
}

platform::Future<bool> RewardedAdOffer::Show() {
    std::shared_ptr<Shared> offer = _shared;
    ConfirmationPopup& popup = *offer->popup.Get();
    UIManager* screen = offer->screen;
    popup.YesButtonDisabled();
    if (offer->stayOpen) popup.HideOnYesDisabled();
    popup.YesButton(offer->yesLabel, [offer] { ShowAdvert(offer); });
    if (offer->hasNo) popup.NoButton(offer->noLabel, [offer] { Answer(*offer, false); });
    popup.ExitAction([screen] { screen->StopWaitingForRewardedAd(); });
    popup.Show();
    Arm(*offer);
    return offer->answer.GetFuture();
}
