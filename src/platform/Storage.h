#pragma once
// The per-user data folder and safe file operations on it.
#include <optional>
#include <string>

namespace platform {

class Storage {
public:
    // The folder for player files: --data-dir, or the platform's per-user preference folder.
    static const std::string& DataDirectory();
    static void DataDirectory(const std::string& dir);  // set once at start-up
    static bool Exists(const std::string& path);
    static std::optional<std::string> ReadFile(const std::string& path);
    // Replaces path atomically: a temporary file in the same folder, flushed to disk, renamed over the
    // old one, and the folder flushed. A crash at any moment leaves the old or the new file, never a
    // torn one. Returns false (and logs why) on any failure; the old file is then untouched.
    static bool WriteFileAtomic(const std::string& path, const std::string& bytes);
    // Moves a file aside to a fresh name beside it ("player.dat" -> "player.dat.bad-1"); returns the new
    // path or "" on failure.
    static std::string MoveAside(const std::string& path, const std::string& tag);
    static bool Remove(const std::string& path);
    // Removes temporary files that an interrupted WriteFileAtomic of path left beside it (a crash or a
    // kill between writing and renaming); returns how many went. Call it before the first save.
    static int RemoveLeftoverTemporaries(const std::string& path);
    // After every save: lets a platform with a slower store (the browser's) persist it.
    static void Flush();
};

}  // namespace platform
