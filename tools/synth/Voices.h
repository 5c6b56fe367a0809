#pragma once
// The instruments, shared by the effects and the music. Each renders one whole note, from its attack
// to silence, so the sequencer can place it anywhere (and wrap it around a loop).
#include <vector>

#include "Sequencer.h"

namespace synth {

// A struck wooden bar: a strong fundamental and the bar's two inharmonic overtones, which die away
// much faster and give the knock of the mallet. `decay` is the fundamental's time constant (seconds).
std::vector<double> Mallet(double hz, double velocity, int sampleRate, double decay, double brightness = 1.0);

// A struck metal bar: the free-bar overtones (2.76, 5.40, 8.93) plus an octave, with a slow beat
// between two nearly equal fundamentals that makes it shimmer.
std::vector<double> Bell(double hz, double velocity, int sampleRate, double decay);

// A soft plucked tine: fundamental with a little second and third harmonic that fade first.
std::vector<double> Pluck(double hz, double velocity, int sampleRate, double decay);

// A held, warm chord tone: three slightly detuned harmonic oscillators, low-passed, with a slow attack.
struct PadShape {
    double attack = 0.8;
    double release = 1.5;
    double brightness = 0.5;  // 0 dull .. 1 bright
    double detuneCents = 6;
};
std::vector<double> Pad(double hz, double seconds, double velocity, int sampleRate, const PadShape& shape);

// A round sine bass with a touch of second harmonic so it is heard on small speakers.
std::vector<double> Bass(double hz, double seconds, double velocity, int sampleRate);

// A soft horn: harmonics that brighten as the note swells, with a late, gentle vibrato.
std::vector<double> Horn(double hz, double seconds, double velocity, int sampleRate);

// The same instruments as sequencer voices.
Voice MalletVoice(double decay, double brightness = 1.0);
Voice BellVoice(double decay);
Voice PluckVoice(double decay);
Voice PadVoice(PadShape shape);
Voice BassVoice();

// Brings the last `seconds` of a note smoothly to zero, so a truncated tail never ends on a step.
void EndSmoothly(std::vector<double>& note, int sampleRate, double seconds);

}  // namespace synth
