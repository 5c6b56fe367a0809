#pragma once
// The one way the game offers a rewarded advert: a confirmation popup whose yes button stays grey until
// an advert is ready, shows it when pressed, and answers whether the reward was earned. The hint offer,
// the solution reveal and Arcade's second chance all go through it, so they wait, show and guard the
// same way: the answer is dropped once its owner is gone (the advert manager outlives the scene).
//
// Nothing here stops the game: the popup and then the advert are in front of it, and the mode reads
// either as holding play back.
#include <functional>
#include <memory>
#include <string>

class ConfirmationPopup;
class UIManager;

class RewardedAdOffer {
public:
    using Answer = std::function<void(bool earned)>;

    RewardedAdOffer(UIManager& screen, ConfirmationPopup& popup);

    // The yes button's label.
    RewardedAdOffer& YesLabel(std::string label);
    // With adverts off, yes earns the reward without an advert (the reveal, the second chance); the
    // hint always costs one.
    RewardedAdOffer& FreeWithAdsOff();
    // The popup stays open on yes and until the caller hides it; an advert closed early leaves the
    // offer standing, its yes button grey again until the next advert is ready.
    RewardedAdOffer& StayOpen();
    // Runs once after each advert shown from this offer (or a free grant), unless owner has expired.
    RewardedAdOffer& OnAnswer(std::weak_ptr<void> owner, Answer answer);

    // Wires the yes button and the exit action, shows the popup, and enables yes once an advert is
    // ready. The caller has set the message and any no button before.
    void Show();

private:
    struct Shared;
    static void Reply(Shared& offer, bool earned);
    static void Arm(Shared& offer);
    static void ShowAdvert(const std::shared_ptr<Shared>& offer);

    std::shared_ptr<Shared> _shared;
};
