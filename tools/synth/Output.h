#pragma once
// Writes the whole sound set into a resource folder: Sounds/<Name>.wav (or .ogg), Music/<Name>.ogg and,
// last, Sounds/.stamp, so a build that sees the stamp knows every file before it is complete.
#include <ostream>
#include <string>

namespace synth {

// How the effects are stored: WAV for the native game, which reads them straight off the disk; Ogg
// Vorbis for the browser, which downloads them before the game starts (and gets its music one quality
// step smaller for the same reason).
enum class EffectFormat { Wav, Ogg };

// True when every file was written; problems are reported on `log`, one line each.
bool WriteAll(const std::string& outputDir, std::ostream& log, EffectFormat effects = EffectFormat::Wav);

}  // namespace synth
