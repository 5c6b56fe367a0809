// The screen has no behaviour beyond Menu's; this unit checks that its header stands on its own.
#include "menus/MainTimeTrialMenu.h"
