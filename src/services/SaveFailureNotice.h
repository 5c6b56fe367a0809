#pragma once
// Tells the player, once a run, that progress cannot be saved and why (a full storage, no permission
// to write), in the game's own message box. The saves themselves go on: every change tries again, and
// the last good file is never touched (SaveSystem).
//
// State: _told is the one flag of the run; the failure itself lives in SaveSystem, which clears it as
// soon as a save works again, so a failure that mends itself before it could be shown is not told.
#include <string>

#include "platform/Storage.h"

class UIManager;

class SaveFailureNotice {
public:
    inline static constexpr const char* FULL_MESSAGE =
        "The storage is full: progress cannot be saved.\n"
        "Free some space and it will be saved with your next change.";
    inline static constexpr const char* PERMISSION_MESSAGE =
        "Your progress cannot be saved: the game is not allowed to write its files.";
    inline static constexpr const char* OTHER_MESSAGE =
        "Your progress cannot be saved: the game's files cannot be written.";

    // The message for a kind of failure ("" for none).
    static std::string Message(platform::WriteFailure failure);

    // Opens the notice on this screen when a save has failed, the player has not been told this run,
    // and the screen is free for it (no popup open, no scene change under way, the scene at rest).
    // Called by every screen manager each frame. Returns whether it opened the notice.
    static bool ShowIfDue(UIManager& screen);

    // A new run (tests): the player has been told nothing yet.
    static void Forget() { _told = false; }
    static bool Told() { return _told; }

private:
    static inline bool _told = false;
};
