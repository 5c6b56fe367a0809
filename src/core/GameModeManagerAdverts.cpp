// What the mode asks of adverts: the offer of a hint and of the reveal for a rewarded advert, and a
// scene change or another step behind an interstitial. Each waits in a task of this object, so an
// advert that answers after the mode has gone (the advert manager outlives the scene) wakes nothing.
#include <utility>

#include "core/GameModeManager.h"
#include "levelscreen/LevelUIManager.h"
#include "services/AdMobManager.h"
#include "services/ConfirmationPopup.h"
#include "services/S.h"
#include "services/VariableManager.h"

void GameModeManager::Quit() { LoadSceneAfterAd(Scenes::Main); }

void GameModeManager::Restart() { LoadSceneAfterAd(Scenes::Level); }

void GameModeManager::LoadSceneAfterAd(Scenes scene) {
    if (!_levelUIManager) return;
    AfterInterstitial([this, scene] { _levelUIManager->LoadScene(scene); });
}

bool GameModeManager::InterstitialDue() const { return S::VariableManager()->IsTimeToPlayAd(); }

void GameModeManager::AfterInterstitial(std::function<void()> then) {
    if (!InterstitialDue()) {
        then();
        return;
    }
    StartTask(WaitForInterstitial(std::move(then)));
}

platform::Task GameModeManager::WaitForInterstitial(std::function<void()> then) {
    platform::Promise<bool> closed;
    S::AdManager()->ShowInterAd([closed]() mutable { closed.Resolve(true); });
    co_await closed.GetFuture();
    then();
}

RewardedAdOffer GameModeManager::RewardedOffer(ConfirmationPopup& popup) const {
    return RewardedAdOffer(*_levelUIManager, popup);
}

platform::Task GameModeManager::HintOffer(ConfirmationPopup& popup) {
    const platform::Future<bool> earned = RewardedOffer(popup).YesLabel("Sure!").NoLabel("No").Show();
    if (co_await earned) GrantAdvertHint(GetCurrentTimestamp());
}

void GameModeManager::OfferReveal(const std::string& message) {
    ConfirmationPopup* popup = _levelUIManager ? _levelUIManager->SpawnPopup<ConfirmationPopup>() : nullptr;
    if (!popup) return;
    popup->Message(message);
    StartTask(RevealOffer(*popup));
}

platform::Task GameModeManager::RevealOffer(ConfirmationPopup& popup) {
    const platform::Future<bool> earned = RewardedOffer(popup).YesLabel("Sure!").NoLabel("No").FreeWithAdsOff().Show();
    if (co_await earned) RevealSolution();
}
