#pragma once
// Keyboard and gamepad focus among the buttons of what is in front. The focus shows once a key moves or
// presses (a pointer press hides it again); Tab, Shift-Tab and the arrows move it, Enter, Space and the
// gamepad's A click the focused button as a tap would. The first key after a pointer press only shows
// where the focus is. Only buttons a tap could reach take part: what a popup covers waits until it closes,
// and focus goes back to the button that had it.
#include "platform/SceneGraph.h"

namespace platform {

class KeyFocus {
public:
    // The focused button's object while the focus shows, else nullptr.
    static GameObject* Focused();
    // While suspended, keys move no focus and click nothing, and no ring shows: a screen that plays by
    // keys of its own (a level's cells) takes them. A suspension lasts until lifted or until another
    // scene is active, so a scene left by any way never leaves the next one without focus.
    static void Suspend(bool suspended);
    static bool Suspended();
};

}  // namespace platform
