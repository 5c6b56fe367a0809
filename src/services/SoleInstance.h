#pragma once
// The managers that live across scenes exist once. The first copy to wake claims the slot and is kept
// across scene loads; a later copy destroys itself at once, leaving the first one's state alone.
#include "platform/SceneGraph.h"

// True when `self` now holds the slot (and is kept across scenes); false when another copy holds it,
// in which case `self` is on its way out and must do nothing more.
template <class T>
bool ClaimSoleInstance(T*& slot, T& self) {
    if (slot) {
        self.gameObject().Destroy();
        return false;
    }
    slot = &self;
    self.gameObject().DontDestroyOnLoad();
    return true;
}

// True when `self` held the slot, which is now free.
template <class T>
bool ReleaseSoleInstance(T*& slot, const T& self) {
    if (slot != &self) return false;
    slot = nullptr;
    return true;
}
