#pragma once
// --play: straight into a Level scene, as the menus would have set it up. "casual:PACK:LEVEL" (the
// level counted from 0), "arcade", "zen", "daily" (the player's daily challenge: today's, or the one
// in progress) or "daily:YYYY-MM-DD" (that day's puzzles, practised: nothing is recorded).
#include <iosfwd>
#include <string>

namespace app {

// Sets the run-time state (game mode, pack, level) and asks for the Level scene. False, with a message
// on err, when the choice cannot be played: a pack not in the catalogue, a level outside the pack,
// Zen for a player with fewer cleared levels than it needs, or a daily date that is no date. The run should then end with status 2.
// Makes the long-lived managers if no scene has made them yet. An empty option does nothing.
bool ApplyPlayOption(const std::string& play);
bool ApplyPlayOption(const std::string& play, std::ostream& err);

}  // namespace app
