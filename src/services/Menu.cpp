/*
 * Switches a screen's object on and off and holds two callbacks set from outside, one to show the
 * screen afresh and one to spawn a question popup.
 */
#include "services/Menu.h"

void Menu::Show() {
    if (!gameObject().ActiveSelf()) gameObject().SetActive(true);
}

void Menu::Hide() {
    if (gameObject().ActiveSelf()) gameObject().SetActive(false);
}

bool Menu::IsShowing() const { return gameObject().ActiveSelf(); }

Menu& Menu::ReloadMenu(Action action) {
    _reload = std::move(action);
    return *this;
}

// A copy runs: the reload may rebind this screen while it runs.
void Menu::ReloadMenu() {
    if (!_reload) return;
    const Action reload = _reload;
    reload();
}

Menu& Menu::ConfirmationPopupSpawner(PopupSpawner spawner) {
    _spawnConfirmationPopup = std::move(spawner);
    return *this;
}

// Gives nullptr when no spawner was set, so callers must check.
ConfirmationPopup* Menu::SpawnConfirmationPopup() {
    return _spawnConfirmationPopup ? _spawnConfirmationPopup() : nullptr;
}
