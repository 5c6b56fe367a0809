/*
 * Turns a write failure held by the save system into one message box, polled until a screen can
 * take it.
 */
#include "services/SaveFailureNotice.h"

#include "data/SaveSystem.h"
#include "platform/AppServices.h"
#include "services/ConfirmationPopup.h"
#include "services/UIManager.h"

std::string SaveFailureNotice::Message(platform::WriteFailure failure) {
    switch (failure) {
        case platform::WriteFailure::None: return "";
        case platform::WriteFailure::StorageFull: return FULL_MESSAGE;
        case platform::WriteFailure::NoPermission: return PERMISSION_MESSAGE;
        // Leaves the switch for the shared return, which also answers a value matching no case.
        case platform::WriteFailure::Other: break;
    }
    return OTHER_MESSAGE;
}

bool SaveFailureNotice::ShowIfDue(UIManager& screen) {
    const platform::WriteFailure failure = SaveSystem::UnsavedBecause();
    if (_told || failure == platform::WriteFailure::None || !screen.ReadyForNotice()) return false;
    ConfirmationPopup* popup = screen.SpawnPopup<ConfirmationPopup>();
    if (!popup) return false;
    // Set only once a popup exists, so a screen that could not spawn one leaves the notice due for
    // a later frame.
    _told = true;
    const std::string message = Message(failure);
    platform::Log("Told the player: " + message);
    popup->Message(message).YesButton("OK", nullptr);
    popup->Show();
    return true;
}
