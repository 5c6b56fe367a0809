#pragma once
// The base of every small piece placed in a list row (a text block, a tick, a lock, medals, a theme
// preview). A widget is only ever shown or hidden; what it shows is set by its own kind.
#include "platform/Behaviour.h"
#include "platform/SceneGraph.h"

class ListViewWidget : public platform::Behaviour {
public:
    const char* KindName() const override { return "ListViewWidget"; }

    ListViewWidget& Enable();
    ListViewWidget& Disable();
    bool IsEnabled() const;
};
