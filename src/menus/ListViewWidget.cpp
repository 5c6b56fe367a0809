/*
 * Shows or hides a widget by switching its whole game object, whose active flag is the only state
 * kept.
 */
#include "menus/ListViewWidget.h"

ListViewWidget& ListViewWidget::Enable() {
    gameObject().SetActive(true);
    return *this;
}

ListViewWidget& ListViewWidget::Disable() {
    gameObject().SetActive(false);
    return *this;
}

bool ListViewWidget::IsEnabled() const { return gameObject().ActiveSelf(); }
