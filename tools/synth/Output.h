#pragma once
// Writes the whole sound set into a resource folder: Sounds/<Name>.wav, Music/<Name>.ogg and, last,
// Sounds/.stamp, so a build that sees the stamp knows every file before it is complete.
#include <ostream>
#include <string>

namespace synth {

// True when every file was written; problems are reported on `log`, one line each.
bool WriteAll(const std::string& outputDir, std::ostream& log);

}  // namespace synth
