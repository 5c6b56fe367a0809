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

// Both at CD rate, the mixer's own: the music, stored as Ogg Vorbis, then loads without resampling,
// which could shorten a loop by a few milliseconds and make it stumble at the join.
inline constexpr int SOUND_RATE = 44100;
inline constexpr int MUSIC_RATE = 44100;

}  // namespace synth
