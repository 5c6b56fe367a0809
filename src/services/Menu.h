#pragma once
// The base of every screen of every scene. A screen keeps nothing between showings: what it shows is
// refreshed when it becomes visible (OnEnable), so Show only acts on a real hidden-to-visible change.
#include <functional>

#include "platform/Behaviour.h"

class ConfirmationPopup;

class Menu : public platform::Behaviour {
public:
    using Action = std::function<void()>;
    using PopupSpawner = std::function<ConfirmationPopup*()>;

    const char* KindName() const override { return "Menu"; }

    void Show();
    void Hide();
    bool IsShowing() const;

    // How to show this screen again from scratch (after a setting changed what it lists).
    Menu& ReloadMenu(Action action);
    void ReloadMenu();
    // Lets a screen ask a question without knowing the scene's screen manager.
    Menu& ConfirmationPopupSpawner(PopupSpawner spawner);
    ConfirmationPopup* SpawnConfirmationPopup();

private:
    PopupSpawner _spawnConfirmationPopup;
    Action _reload;
};
