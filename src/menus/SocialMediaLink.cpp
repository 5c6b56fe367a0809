/*
 * Wires a button to a click sound and to opening the address its subclass supplies. Without a
 * Button on the object, nothing is wired.
 */
#include "menus/SocialMediaLink.h"

#include "platform/AppServices.h"
#include "services/AudioManager.h"
#include "core/vocabulary/AudioTypes.h"
#include "services/S.h"

void SocialMediaLink::Awake() {
    _button = gameObject().GetComponent<platform::Button>();
    if (!_button) return;
    _button->AddListener([] {
        S::AudioManager()->PlaySound(Sounds::ButtonPress);
    });
    _button->AddListener([this] { OpenLink(); });
}

bool SocialMediaLink::OpenLink() const {
    const std::string link = Link();
    // A settings file could name anything; a page of ours is always a web address.
    const bool web = link.rfind("https://", 0) == 0 || link.rfind("http://", 0) == 0;
    if (!web) {
        platform::Log(std::string(KindName()) + ": not a web address, not opened: \"" + link + "\"");
        return false;
    }
    return platform::Application::OpenURL(link);
}
