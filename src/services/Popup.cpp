/*
 * Takes a popup from entrance to exit: Show clears the hiding flag, Hide sets it, and the object
 * stays alive while its exit plays. That flag, read together with whether the object is active and
 * not destroyed, tells an open popup from a leaving one.
 */
#include "services/Popup.h"

#include "platform/Announcer.h"

void Popup::Awake() { AnimatorOf(); }

platform::Animator* Popup::AnimatorOf() {
    // While no animator has been found, each call looks again.
    if (!_animator) _animator = gameObject().GetComponent<platform::Animator>();
    return _animator;
}

void Popup::Show() {
    _hiding = false;
    if (auto* animator = AnimatorOf()) animator->SetTrigger("Enter");
    RunOnce(_onShow);
    // It asks for an answer, so it speaks over whatever was being read.
    platform::Announce(Announcement(), platform::Urgency::Assertive);
}

void Popup::Hide() {
    if (_hiding) return;
    // Set before any action runs, so an action that calls Hide again returns at once.
    _hiding = true;
    OnHiding();
    RunOnce(_exitAction);
    if (auto* animator = AnimatorOf()) {
        // An entrance not yet begun must not play after the exit.
        animator->ResetTrigger("Enter");
        animator->SetTrigger("Exit");
    }
    // Runs as soon as the exit is triggered, without waiting for the clip to end.
    RunOnce(_onHide);
}

bool Popup::IsOpen() const { return !_hiding && gameObject().ActiveInHierarchy() && !gameObject().Destroyed(); }

bool Popup::IsLeaving() const { return _hiding && gameObject().ActiveInHierarchy() && !gameObject().Destroyed(); }

void Popup::FinishExit() {
    if (IsLeaving()) DestroySelf();
}

void Popup::FinishExits(platform::GameObject& canvas) {
    for (platform::GameObject* child : canvas.Children())
        if (Popup* popup = child->GetComponent<Popup>()) popup->FinishExit();
}

Popup& Popup::OnShow(Action action) {
    _onShow = std::move(action);
    return *this;
}

Popup& Popup::OnHide(Action action) {
    _onHide = std::move(action);
    return *this;
}

Popup& Popup::ExitAction(Action action) {
    _exitAction = std::move(action);
    return *this;
}

Popup& Popup::OnPopupClosed(Action action) {
    OnDestroySelf(std::move(action));
    return *this;
}
