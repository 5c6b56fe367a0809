#include "menus/LockWidget.h"

// The lock is all picture; its one behaviour is the shown-or-hidden of every widget.
