#pragma once
// A tiny sequencer for seamless loops. A loop is a whole number of bars; every note is rendered whole
// and added in modulo the loop length, so a note or release tail that runs past the end comes back in
// at the start. The echo and room are run over the loop twice and only the second pass is kept, so
// their tails at the start are the ones the end of the loop leaves behind.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "Audio.h"

namespace synth {

struct Note {
    double beat = 0;      // start, in beats from the top of the loop
    double beats = 1;     // how long the key is held
    double midi = 60;     // pitch
    double velocity = 1;  // 0..1
};

// Renders one note, attack to the end of its release, as mono samples.
using Voice = std::function<std::vector<double>(double hz, double seconds, double velocity, int sampleRate)>;

struct Part {
    Voice voice;
    std::vector<Note> notes;
    double gain = 1;
    double pan = 0;         // -1 left .. +1 right
    double echoSend = 0;    // how much feeds the echo
    double roomSend = 0;    // how much feeds the room
};

struct Arrangement {
    int sampleRate = MUSIC_RATE;
    double bpm = 60;
    int beatsPerBar = 4;
    int bars = 8;
    double echoBeats = 0.75;   // left repeat; the right one comes a quarter beat later
    double echoFeedback = 0.35;
    double roomSize = 0.8;
    double roomDamping = 0.5;
    double roomLevel = 1.0;
    std::vector<Part> parts;
};

// The loop length in frames; choose a tempo for which a beat is a whole number of frames.
std::size_t LoopFrames(const Arrangement& arrangement);
std::size_t BeatToFrame(const Arrangement& arrangement, double beat);

// Adds `note` into `loop` starting at `start`, wrapping past the end as often as needed.
void MixWrapped(std::vector<double>& loop, const std::vector<double>& note, std::size_t start, double gain);

// Stereo loop. `passes` >= 1 is the number of times the effects run over the loop; the last is kept.
AudioBuffer RenderLoop(const Arrangement& arrangement, int passes = 2);

}  // namespace synth
