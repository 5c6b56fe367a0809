#pragma once
// The padlock on a row that cannot be opened yet. It holds nothing: the row's click says why.
#include "menus/ListViewWidget.h"

class LockWidget : public ListViewWidget {
public:
    const char* KindName() const override { return "LockWidget"; }
};
