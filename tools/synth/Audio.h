#pragma once
// The one buffer type every stage passes along: floating-point samples in [-1, 1], interleaved by channel.
#include <cstddef>
#include <vector>

namespace synth {

struct AudioBuffer {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<double> samples;  // frame-major: L R L R ... for stereo

    std::size_t Frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
};

// Effects are short and mono at CD rate; music is long, so it is kept at half rate to stay small.
inline constexpr int SOUND_RATE = 44100;
inline constexpr int MUSIC_RATE = 22050;

}  // namespace synth
