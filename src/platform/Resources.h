#pragma once
// Built-in read-only resources by path without extension, under the resources folder.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Rendering.h"

namespace platform {

class Resources {
public:
    static const std::string& Root();
    static void Root(const std::string& dir);
    // Text of "path" with extension .txt, .json or none; nothing (and a log line) when missing.
    static std::optional<std::string> LoadText(const std::string& path);
    // A picture of "path" (.svg or .png). Missing pictures log their path once and draw nothing.
    static Picture LoadPicture(const std::string& path);
    static bool Exists(const std::string& path);
    // A resource path stays inside the resources folder: no "..", no absolute path, no backslash.
    static bool IsSafePath(const std::string& path);
    // Full file path of a resource with the given extension (for fonts and sounds).
    static std::string FilePath(const std::string& pathWithExtension);
};

// Reading records by member name: a member that is missing or of another type leaves the default.
template <class T>
void ReadMember(const nlohmann::json& object, const char* name, T& field) {
    if (!object.is_object()) return;
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return;
    try {
        field = it->get<T>();
    } catch (const nlohmann::json::exception&) {
        // wrong type: keep the default
    }
}

}  // namespace platform
