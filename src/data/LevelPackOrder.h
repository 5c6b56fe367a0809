#pragma once
// The order in which the pack list shows the level packs, read top down as the way through the game.
// The starter packs (those that require nothing) stand where a list puts its default record, first;
// every other pack follows the pack it requires. Among packs that could come next, the smaller key
// comes first.
//
// The catalogue is data, so the order never hangs on it and never loses a pack: a pack whose
// requirement names no pack of the table (or itself) follows the starters' whole tree, and a circle
// of requirements is entered at its smallest key.
#include <string>
#include <vector>

#include "data/MetadataLoader.h"

// Every key of a level-pack table, each once, in list order.
std::vector<std::string> LevelPackOrder(const MetadataTable& packs);
