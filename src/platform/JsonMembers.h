#pragma once
// Reading catalogue records by member name, without trusting their numbers.
#include <cstdint>
#include <limits>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace platform {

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
