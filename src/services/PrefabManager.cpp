/*
 * Turns a role into a template name and a template name into a new object. The constructor fills
 * two name tables indexed by role, which scene data may overwrite; the role overloads of Spawn
 * look the name up there and pass it to the overloads that take a name. These all end in the one
 * that checks the template is registered, so a failure comes back through each of them as nullptr.
 */
#include "services/PrefabManager.h"

#include "platform/SceneGraph.h"
#include "services/S.h"
#include "services/SoleInstance.h"
#include "services/VariableManager.h"

using platform::GameObject;
using platform::Vec3;

namespace {
// Indexed by the enum's value, so the order must match PrefabRole exactly: Cell is value 12 and
// finds "Cell" at index 12. A new role needs its name at the same place here and a higher
// PREFAB_ROLE_COUNT.
constexpr const char* ROLE_NAMES[PREFAB_ROLE_COUNT] = {
    "ListViewButton", "ColorThemeWidget", "ShapeThemeWidget", "TextWidget", "ToggleWidget",
    "LockWidget",     "MedalsWidget",     "Grid",             "Row",        "LineRenderer",
    "FloatingText",   "FloatingTextUI",   "Cell",             "Line",       "ShapeField",
    "LevelClearPopup", "ConfirmationPopup", "ArcadeContinuePopup", "MarkingTutorialPopup",
    "DailyResultPopup",
};
constexpr const char* LOW_DETAIL_SUFFIX = "Low";

std::size_t Index(PrefabRole role) { return static_cast<std::size_t>(role); }
}  // namespace

// A value outside the enum's range gives an empty string instead of reading past the table.
const char* PrefabRoleName(PrefabRole role) {
    const int i = static_cast<int>(role);
    return i >= 0 && i < PREFAB_ROLE_COUNT ? ROLE_NAMES[i] : "";
}

bool IsGraphicsDependent(PrefabRole role) {
    return role == PrefabRole::Cell || role == PrefabRole::Line || role == PrefabRole::ShapeField;
}

PrefabManager::PrefabManager() {
    for (int i = 0; i < PREFAB_ROLE_COUNT; ++i) {
        const auto role = static_cast<PrefabRole>(i);
        _high[Index(role)] = PrefabRoleName(role);
        // Other roles keep an empty low-detail name, which Prefab never returns for them.
        if (IsGraphicsDependent(role)) _low[Index(role)] = std::string(PrefabRoleName(role)) + LOW_DETAIL_SUFFIX;
    }
}

void PrefabManager::Awake() { ClaimSoleInstance(_instance, *this); }

void PrefabManager::OnDestroy() { ReleaseSoleInstance(_instance, *this); }

// Returns a reference into the tables, so renaming the role later changes the string a caller
// still holds. Only graphics-dependent roles read the player's data.
const std::string& PrefabManager::Prefab(PrefabRole role) const {
    if (!IsGraphicsDependent(role)) return _high[Index(role)];
    return S::VariableManager()->PlayerData().IsGraphicsHigh() ? _high[Index(role)] : _low[Index(role)];
}

PrefabManager& PrefabManager::Prefab(PrefabRole role, std::string templateName) {
    // Copied before the next line moves the name away; the other order would leave the low-detail
    // name unreliable.
    if (IsGraphicsDependent(role)) _low[Index(role)] = templateName;
    _high[Index(role)] = std::move(templateName);
    return *this;
}

PrefabManager& PrefabManager::Prefab(PrefabRole role, std::string highDetail, std::string lowDetail) {
    _high[Index(role)] = std::move(highDetail);
    _low[Index(role)] = IsGraphicsDependent(role) ? std::move(lowDetail) : std::string();
    return *this;
}

GameObject* PrefabManager::Spawn(const std::string& templateName, GameObject* parent) const {
    if (!platform::Templates::Has(templateName)) {
        platform::Log("No template named \"" + templateName + "\"");
        return nullptr;
    }
    return &platform::Templates::Instantiate(templateName, parent);
}

GameObject* PrefabManager::Spawn(const std::string& templateName, Vec3 position) const {
    return Spawn(templateName, nullptr, position);
}

GameObject* PrefabManager::Spawn(const std::string& templateName, GameObject* parent, Vec3 position) const {
    GameObject* instance = Spawn(templateName, parent);
    // Placed after it has been parented, so the position holds in the world wherever the parent
    // stands.
    if (instance) Place(*instance, position);
    return instance;
}

GameObject* PrefabManager::Spawn(PrefabRole role, GameObject* parent) const { return Spawn(Prefab(role), parent); }

GameObject* PrefabManager::Spawn(PrefabRole role, Vec3 position) const { return Spawn(Prefab(role), position); }

GameObject* PrefabManager::Spawn(PrefabRole role, GameObject* parent, Vec3 position) const {
    return Spawn(Prefab(role), parent, position);
}

void PrefabManager::Place(GameObject& instance, Vec3 position) {
    instance.transform().Position(position);
    instance.transform().Rotation(0);
}
