#pragma once
// A bot that plays the running game as a person would, through the pointer at window pixels: it taps
// its way along the solver's solution of the current puzzle, now and then cuts the path back or presses
// a cell the rule forbids, and answers the level screen's popups and menus (next level, the second
// chance once, restart after game over), so Casual plays level after level, Arcade game after game and
// Zen puzzle after puzzle. When a Casual pack is done and the game is back in the menus, the bot goes
// through the play menu and the pack list to the first uncleared level of the next open pack. Each Arcade game is played well up to a score drawn from the seed (5 to 40);
// then the bot keeps cutting its path back until the time is up, so a long run also goes through the
// time-up, the second chance, the game-over menu and the restart again and again. The same seed gives
// the same taps on every machine.
//
// Once a minute of game time it logs the process's memory as "Soak: T s, RSS K kB, heap H kB", which
// the soak run reads.
#include <cstdint>

namespace app {

// Installs the bot as the driver's autoplayer (it then runs once before each autoplayed frame).
void InstallAutoplayer(std::uint64_t seed);

// The resident set size of this process in kB, or -1 where the system does not tell.
long ResidentKilobytes();
// The bytes the program holds on the heap now, in kB (what a leak makes grow; under AddressSanitizer,
// whose quarantine and shadow memory swell the resident size, the sanitizer's own count). -1 where
// neither tells.
long HeapKilobytes();

}  // namespace app
