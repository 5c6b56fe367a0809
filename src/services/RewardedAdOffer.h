#pragma once
// The one way the game offers a rewarded advert: a confirmation popup whose yes button stays grey until
// an advert is ready, shows it when pressed, and answers once whether the reward was earned. The hint
// offer, the solution reveal and Arcade's second chance all go through it, so they wait and show the
// same way; each awaits the answer in a task of its own mode, so an answer that comes after the mode
// has gone (the advert manager outlives the scene) reaches nobody.
//
// Nothing here stops the game: the popup and then the advert are in front of it, and the mode reads
// either as holding play back.
#include <memory>
#include <string>

#include "platform/Tasks.h"

class ConfirmationPopup;
class UIManager;

class RewardedAdOffer {
public:
    RewardedAdOffer(UIManager& screen, ConfirmationPopup& popup);

    // The yes button's label.
    RewardedAdOffer& YesLabel(std::string label);
    // Shows the no button with this label; pressing it (or the back key) answers false.
    RewardedAdOffer& NoLabel(std::string label);
    // With adverts off, yes earns the reward without an advert (the reveal, the second chance); the
    // hint always costs one.
    RewardedAdOffer& FreeWithAdsOff();
    // The popup stays open on yes and until the caller hides it; an advert closed early leaves the
    // offer standing, its yes button grey again until the next advert is ready.
    RewardedAdOffer& StayOpen();

    // Wires the buttons and the exit action, shows the popup, and enables yes once an advert is ready.
    // The caller has set the message before. The answer is true once a reward is earned (for an offer
    // that stays open, only while it is still open), false on no or on an advert closed early (an
    // offer that stays open answers nothing then: it stands again).
    platform::Future<bool> Show();

private:
    struct Shared;
    static void Answer(Shared& offer, bool earned);
    static void Arm(Shared& offer);
    static void ShowAdvert(const std::shared_ptr<Shared>& offer);

    std::shared_ptr<Shared> _shared;
};
