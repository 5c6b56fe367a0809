#include "platform/PartLookup.h"

#include <set>
#include <string>
#include <utility>

#include "platform/AppServices.h"

namespace platform {

namespace {

// Keyed by path and name rather than by object, so a scene built again does not log the same fault
// of its data once more.
std::set<std::pair<std::string, std::string>>& Reported() {
    static std::set<std::pair<std::string, std::string>> reported;
    return reported;
}

}  // namespace

void ReportMissingPart(const GameObject& root, std::string_view name) {
    std::string path = root.Path();
    std::string part(name);
    if (!Reported().emplace(path, part).second) return;
    Log(path + ": no part named \"" + part + "\"");
}

GameObject* RequiredDescendant(GameObject& root, std::string_view name) {
    GameObject* o = root.FindDescendant(name);
    if (!o) ReportMissingPart(root, name);
    return o;
}

}  // namespace platform
