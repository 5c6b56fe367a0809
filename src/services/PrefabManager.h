#pragma once
// The object templates that screens and grids are built from, by role. The scene data registers the
// templates with the platform and may rename a role's template here; by default a role's template is
// named after the role, and the low-detail variant of a graphics-dependent role adds "Low"
// ("Cell" and "CellLow").
#include <array>
#include <string>

#include "platform/AppServices.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"

enum class PrefabRole {
    ListViewButton,
    ColorThemeWidget,
    ShapeThemeWidget,
    TextWidget,
    ToggleWidget,
    LockWidget,
    MedalsWidget,
    Grid,
    Row,
    LineRenderer,
    FloatingText,    // in the scene
    FloatingTextUI,  // on the screen layer
    Cell,            // graphics-dependent
    Line,            // graphics-dependent
    ShapeField,      // graphics-dependent
    LevelClearPopup,
    ConfirmationPopup,
    ArcadeContinuePopup,
    MarkingTutorialPopup,
    DailyResultPopup,
};

constexpr int PREFAB_ROLE_COUNT = 20;

const char* PrefabRoleName(PrefabRole role);
// Cell, line and shape field come in a high-detail and a low-detail variant.
bool IsGraphicsDependent(PrefabRole role);

class PrefabManager : public platform::Behaviour {
public:
    static PrefabManager* Instance() { return _instance; }
    const char* KindName() const override { return "PrefabManager"; }

    PrefabManager();
    void Awake() override;
    void OnDestroy() override;

    // The template for a role. A graphics-dependent role gives its high-detail variant while the
    // player's IsGraphicsHigh is set and its low-detail one otherwise, decided at each call so that a
    // changed setting applies to everything built afterwards.
    const std::string& Prefab(PrefabRole role) const;
    const std::string& CellPrefab() const { return Prefab(PrefabRole::Cell); }
    const std::string& LinePrefab() const { return Prefab(PrefabRole::Line); }
    const std::string& ShapeFieldPrefab() const { return Prefab(PrefabRole::ShapeField); }
    // Scene data: which template plays a role (both variants for a graphics-dependent role).
    PrefabManager& Prefab(PrefabRole role, std::string templateName);
    PrefabManager& Prefab(PrefabRole role, std::string highDetail, std::string lowDetail);

    // A new instance of a template (or of a role's template), at the root or under parent. With a
    // position it is placed there in the world without rotation (a Vec2 converts at depth 0); without
    // one it keeps the template's own placement. nullptr, and a log line, for a template that is not
    // registered.
    platform::GameObject* Spawn(const std::string& templateName, platform::GameObject* parent = nullptr) const;
    platform::GameObject* Spawn(const std::string& templateName, platform::Vec3 position) const;
    platform::GameObject* Spawn(const std::string& templateName, platform::GameObject* parent, platform::Vec3 position) const;
    platform::GameObject* Spawn(PrefabRole role, platform::GameObject* parent = nullptr) const;
    platform::GameObject* Spawn(PrefabRole role, platform::Vec3 position) const;
    platform::GameObject* Spawn(PrefabRole role, platform::GameObject* parent, platform::Vec3 position) const;

    // The same, returning the new instance's part of kind T. A template without such a part is a data
    // error: the instance is destroyed again and nullptr returned.
    template <class T>
    T* SpawnAs(PrefabRole role, platform::GameObject* parent = nullptr) const {
        return PartOf<T>(Spawn(role, parent), role);
    }
    template <class T>
    T* SpawnAs(PrefabRole role, platform::Vec3 position) const {
        return PartOf<T>(Spawn(role, position), role);
    }
    template <class T>
    T* SpawnAs(PrefabRole role, platform::GameObject* parent, platform::Vec3 position) const {
        return PartOf<T>(Spawn(role, parent, position), role);
    }

private:
    template <class T>
    static T* PartOf(platform::GameObject* instance, PrefabRole role) {
        if (!instance) return nullptr;
        if (T* part = instance->GetComponentInChildren<T>(true)) return part;
        platform::Log(std::string("Template for ") + PrefabRoleName(role) + " lacks the part asked for");
        instance->Destroy();
        return nullptr;
    }
    static void Place(platform::GameObject& instance, platform::Vec3 position);

    static inline PrefabManager* _instance = nullptr;

    std::array<std::string, PREFAB_ROLE_COUNT> _high;
    std::array<std::string, PREFAB_ROLE_COUNT> _low;  // used only by graphics-dependent roles
};
