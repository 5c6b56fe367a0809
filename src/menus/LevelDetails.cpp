// The model is header-only; this unit keeps the one-pair-per-class layout of the folder and checks
// that the header stands on its own.
#include "menus/LevelDetails.h"
