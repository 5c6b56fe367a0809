#pragma once
// Level measurement and the final touches every file gets before it is written: edge fades against
// clicks, and one loudness target for all effects so that none jumps out above the others.
#include "Audio.h"

namespace synth {

// Effects are matched on their loudest moment (short-term loudness), since a 40 ms click and a
// one-second chime have very different averages but are heard at their strongest instant.
inline constexpr double LOUDNESS_WINDOW = 0.05;   // seconds
inline constexpr double EFFECT_LOUDNESS = 0.16;   // RMS over the loudest window, about -16 dBFS
inline constexpr double MUSIC_LOUDNESS = 0.12;    // RMS over the whole loop, about -18.5 dBFS
inline constexpr double PEAK_CEILING = 0.89;      // -1 dBFS: headroom for the 16-bit rounding and mixing

double Peak(const AudioBuffer& buffer);
double Rms(const AudioBuffer& buffer);
// The highest RMS over any window of the given length (all channels together); the whole-buffer RMS
// when the buffer is shorter than the window.
double LoudestWindowRms(const AudioBuffer& buffer, double windowSeconds);

void Scale(AudioBuffer& buffer, double gain);

// Raised-cosine fades at the very start and end.
void FadeEdges(AudioBuffer& buffer, double fadeInSeconds, double fadeOutSeconds);

// Scales to EFFECT_LOUDNESS, or less when that would put the peak above PEAK_CEILING; fades the edges.
void MasterEffect(AudioBuffer& buffer);

// Scales a loop to MUSIC_LOUDNESS within the ceiling. No fades: a loop has no edges.
void MasterMusic(AudioBuffer& buffer);

}  // namespace synth
