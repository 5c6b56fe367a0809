#pragma once
// The game's sound effects, one design per value of its Sounds enum, named as the enum names them.
#include <string>
#include <vector>

#include "Audio.h"

namespace synth {

// Every effect name, in the enum's order (MarkerPlaced = 0 … LevelClear = 21).
const std::vector<std::string>& SoundNames();

// The pitch of CellSelected1 … CellSelected12: the major pentatonic climbing from C5, so a long path
// plays a rising tune that never clashes with the music, which stays in keys that share the scale.
double CellSelectedHz(int step);

// The finished effect, 44.1 kHz mono, mastered to the common loudness. Throws std::invalid_argument
// for a name that is not in SoundNames().
AudioBuffer RenderSound(const std::string& name);

}  // namespace synth
