#pragma once
// The music loops, one per value of the game's Music enum. Two families: a slow, warm one (pads, a
// gentle arpeggio, a sparse bell line) for the menus, and a light, airy one for play that leaves room
// for the effects. The two tracks that are never requested are variants of these.
#include <string>
#include <vector>

#include "Audio.h"
#include "Sequencer.h"

namespace synth {

// Every track name, in the enum's order (MainTheme = 0 … CasualTheme = 3).
const std::vector<std::string>& MusicNames();

// The score of a track, before rendering. Throws std::invalid_argument for an unknown name.
Arrangement MusicArrangement(const std::string& name);

// The finished loop: 22.05 kHz stereo, a whole number of bars, mastered to the music loudness.
AudioBuffer RenderMusic(const std::string& name);

}  // namespace synth
