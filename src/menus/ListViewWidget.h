#pragma once
// The base of every small piece placed in a list row (a text block, a tick, a lock, medals, a theme
// preview). A widget is only ever shown or hidden; what it shows is set by its own kind.
#include <string_view>

#include "platform/Behaviour.h"
#include "platform/SceneGraph.h"

class ListViewWidget : public platform::Behaviour {
public:
    const char* KindName() const override { return "ListViewWidget"; }

    ListViewWidget& Enable();
    ListViewWidget& Disable();
    bool IsEnabled() const;

protected:
    // A part of the widget's template, found by the object's name anywhere under the widget.
    template <class T>
    T* PartNamed(std::string_view name) const {
        platform::GameObject* o = gameObject().FindDescendant(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
};
