#pragma once
// A sound file's length from its own header, without decoding it: RIFF WAVE (the chunk walk to the
// byte rate and the samples) or Ogg Vorbis or Opus (the sample rate and the last page's granule).
#include <string>

namespace platform::engine {

struct SoundLength {
    float seconds = 0;    // 0 when the length cannot be read
    std::string problem;  // why not, for the log; empty when the length was read
};

// Reads a bounded few pieces of the file (under a hundred kilobytes), however large it is or claims
// to be.
SoundLength SoundFileLength(const std::string& file);

}  // namespace platform::engine
