#pragma once
// The base of every popup. A popup comes in with its "Enter" animation and goes out with "Exit", whose
// end calls DestroySelf; the screen manager hooks its greying and its open-popup flag onto the show,
// hide and closed actions when it spawns the popup.
//
// Each popup kind names the role of its template (PREFAB_ROLE), so that the screen manager can spawn
// it by kind; a kind without one cannot be spawned.
#include <functional>
#include <memory>
#include <string>

#include "platform/Animation.h"
#include "services/AnimationCallback.h"

class Popup : public AnimationCallback {
public:
    using Action = std::function<void()>;

    const char* KindName() const override { return "Popup"; }
    void Awake() override;

    // Plays "Enter", runs the show action and tells a screen reader what the popup says.
    virtual void Show();
    // The popup's texts and buttons as a screen reader speaks them, read when it is shown.
    virtual std::string Announcement() const { return ""; }
    // What the back key does while this popup is the one in front.
    virtual Action OnBack() = 0;
    // Runs the exit action, plays "Exit", then runs the hide action. Only the first call after Show
    // counts: a popup already on its way out is not sent out again.
    void Hide();
    // Shown, and not yet hidden or switched off.
    bool IsOpen() const;
    // Hidden and still playing its exit.
    bool IsLeaving() const;
    // Ends an exit under way now, as the end of its animation would: the screen is about to change,
    // and a card going out must not play over the next one.
    void FinishExit();
    // FinishExit on every popup of a canvas.
    static void FinishExits(platform::GameObject& canvas);

    Popup& OnShow(Action action);
    Popup& OnHide(Action action);
    // Runs whenever the popup is hidden, whatever hid it.
    Popup& ExitAction(Action action);
    // Runs when the popup destroys itself at the end of its exit animation.
    Popup& OnPopupClosed(Action action);

protected:
    // Called by Hide before the exit animation starts, for kinds that must stop taking presses.
    virtual void OnHiding() {}
    platform::Animator* AnimatorOf();

    platform::Animator* _animator = nullptr;

private:
    Action _onShow;
    Action _onHide;
    Action _exitAction;
    bool _hiding = false;
};
