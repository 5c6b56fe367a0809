#pragma once
// Finding a part by name, for the few places where nobody can hand it over: the object was built by
// scene data the caller does not hold (the automation driver, a screen another template built). A
// missing part is a fault of the scene data, so it is logged, once per object and name, and the
// caller carries on without it.
#include <string_view>

#include "platform/SceneGraph.h"

namespace platform {

// Logs "<root's path>: no part named <name>" the first time this pair is missed.
void ReportMissingPart(const GameObject& root, std::string_view name);

// The first descendant of root named name (root included), or nullptr and one log line naming root's
// path and the name.
GameObject* RequiredDescendant(GameObject& root, std::string_view name);

// The part of kind T on that descendant; a descendant without one is logged as missing too.
template <class T>
T* RequiredPart(GameObject& root, std::string_view name) {
    GameObject* o = RequiredDescendant(root, name);
    T* part = o ? o->GetComponent<T>() : nullptr;
    if (o && !part) ReportMissingPart(root, name);
    return part;
}

}  // namespace platform
