#pragma once
// Built-in read-only resources by path without extension, under the resources folder.
#include <optional>
#include <string>

#include "platform/Rendering.h"

namespace platform {

class Resources {
public:
    static const std::string& Root();
    static void Root(const std::string& dir);
    // Text of "path" with extension .txt, .json or none; nothing (and a log line) when missing.
    static std::optional<std::string> LoadText(const std::string& path);
    // A picture of "path" (.svg or .png). Missing or refused pictures log their path once and draw
    // nothing.
    static Picture LoadPicture(const std::string& path);
    static bool Exists(const std::string& path);
    // A resource path stays inside the resources folder: no "..", no absolute path, no backslash.
    static bool IsSafePath(const std::string& path);
    // Full file path of a resource with the given extension (for fonts and sounds).
    static std::string FilePath(const std::string& pathWithExtension);
    // The full file path of a resource (with its extension) that can be read: a regular file whose
    // path, links resolved, stays inside the resources folder. Nothing when there is none, or when a
    // link leads out of the folder (refused with a log line naming the file and where it leads).
    // Every reader of resources finds its files through this.
    static std::optional<std::string> Locate(const std::string& pathWithExtension);
    // Whether file, links resolved, lies inside folder (both must exist).
    static bool LiesInside(const std::string& file, const std::string& folder);
};

}  // namespace platform
