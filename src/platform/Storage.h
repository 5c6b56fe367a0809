#pragma once
// The per-user data folder and safe file operations on it.
#include <optional>
#include <string>

namespace platform {

// Why a write failed, as far as the player can act on it.
enum class WriteFailure { None, StorageFull, NoPermission, Other };

class Storage {
public:
    // The folder for player files: --data-dir, or the platform's per-user preference folder.
    static const std::string& DataDirectory();
    static void DataDirectory(const std::string& dir);  // set once at start-up
    static bool Exists(const std::string& path);
    // What sits at path when it is something other than a regular file ("a folder", "a named pipe",
    // "a device", ...), following links; "" for a regular file or for nothing at all.
    static std::string NonRegularKind(const std::string& path);
    // The bytes of a regular file; nothing for anything else (a named pipe is refused, never waited on).
    static std::optional<std::string> ReadFile(const std::string& path);
    // Replaces path atomically: a temporary file in the same folder, created new under a name of its
    // own (never following a link), flushed to disk, renamed over the old one, and the folder flushed.
    // A crash at any moment leaves the old or the new file, never a torn one. Returns false (logging why,
    // and telling failure what kind of failure it was) on any failure; the old file is then untouched.
    static bool WriteFileAtomic(const std::string& path, const std::string& bytes, WriteFailure* failure = nullptr);
    // Moves a file aside to a fresh name beside it ("player.dat" -> "player.dat.bad-1"); returns the new
    // path or "" on failure.
    static std::string MoveAside(const std::string& path, const std::string& tag);
    static bool Remove(const std::string& path);
    // Removes temporary files that an interrupted WriteFileAtomic of path left beside it (a crash or a
    // kill between writing and renaming); returns how many went. Only those older than
    // LEFTOVER_AGE_SECONDS go: a younger one may belong to another copy of the game saving right now.
    static int RemoveLeftoverTemporaries(const std::string& path);
    static constexpr int LEFTOVER_AGE_SECONDS = 60;
    // After every save: lets a platform with a slower store (the browser's) persist it.
    static void Flush();
};

}  // namespace platform
