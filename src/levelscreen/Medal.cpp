/*
 * Ties the medal sound to the clip's start, so Show only has to activate the object.
 */
#include "levelscreen/Medal.h"

#include "levelscreen/LevelScreenParts.h"

void Medal::Awake() {
    _animator = gameObject().GetComponent<platform::Animator>();
    OnAnimationStarted([] { levelscreen::PlaySound(Sounds::MedalGet); });
}

void Medal::Show() {
    if (!gameObject().ActiveSelf()) gameObject().SetActive(true);
}
