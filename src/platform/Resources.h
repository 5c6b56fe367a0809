#pragma once
// Built-in read-only resources by path without extension, under the resources folder.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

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

// Whether a JSON number converts to T without leaving T's range: the library's conversion is a plain
// cast, which is undefined for a value out of range ("NoOfLevels": 1e39).
template <class T>
bool NumberFits(const nlohmann::json& value) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        if (value.is_number_unsigned())
            return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
        if (value.is_number_integer()) {
            const auto v = value.get<std::int64_t>();
            return v >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                   (v < 0 || static_cast<std::uint64_t>(v) <= static_cast<std::uint64_t>(std::numeric_limits<T>::max()));
        }
        if (value.is_number_float()) {
            const double v = value.get<double>();
            // Truncation toward zero is the conversion, so anything above min - 1 and below max + 1 fits.
            return v > static_cast<double>(std::numeric_limits<T>::min()) - 1 &&
                   v < static_cast<double>(std::numeric_limits<T>::max()) + 1;
        }
    }
    return true;
}

// Reading records by member name: a member that is missing or of another type, or a number out of the
// field's range, leaves the default.
template <class T>
void ReadMember(const nlohmann::json& object, const char* name, T& field) {
    if (!object.is_object()) return;
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return;
    if (it->is_number() && !NumberFits<T>(*it)) return;
    try {
        field = it->get<T>();
    } catch (const nlohmann::json::exception&) {
        // wrong type: keep the default
    }
}

}  // namespace platform
