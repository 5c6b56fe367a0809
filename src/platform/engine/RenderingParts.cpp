/*
 * Holds the program-wide drawing order of named layers, where a name's position in the list is its
 * rank, and the global light's switch and tint.
 */
#include <algorithm>
#include <vector>

#include "platform/Rendering.h"

namespace platform {

namespace {
// Built on first use, so it is ready even for a call made during static initialisation.
std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names{"Default"};
    return names;
}
bool globalLightOn = true;
Color globalTint{1, 1, 1, 1};
}  // namespace

// Replaces the whole list, so an index obtained earlier may no longer match its name.
void SortingLayers::Define(const std::vector<std::string>& namesInDrawingOrder) { LayerNames() = namesInDrawingOrder; }

int SortingLayers::IndexOf(const std::string& name) {
    const auto& n = LayerNames();
    auto it = std::find(n.begin(), n.end(), name);
    if (it != n.end()) return static_cast<int>(it - n.begin());
    // An unknown name ranks as "Default": with {"Back", "Default", "Front"}, "Fog" gives 1.
    // Without a "Default" the result is 0, even for an empty list.
    auto def = std::find(n.begin(), n.end(), std::string("Default"));
    return def != n.end() ? static_cast<int>(def - n.begin()) : 0;
}

bool GlobalLight::Enabled() { return globalLightOn; }
void GlobalLight::Enabled(bool on) { globalLightOn = on; }
Color GlobalLight::Tint() { return globalTint; }
void GlobalLight::Tint(Color c) { globalTint = c; }

}  // namespace platform
