#pragma once
// Brings a player record read from an older file up to the current format, at start-up.
#include "data/PlayerData.h"

// Climbs every step from the record's version to PLAYERDATA_VERSION in one pass. Steps that change a
// setting save through its setter; the new version number itself reaches the file with the next save.
// A record newer than the game is left as it is. A theme name too long to be a catalogue key reads as
// the default theme; daily results and a day in progress that cannot be true are left out.
void UpgradePlayerData(models::PlayerData& data);
