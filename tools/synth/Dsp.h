#pragma once
// The building blocks every voice is made of: pitch, oscillators, envelopes, filters and the two
// time-based effects (echo and room). Everything works on doubles, one sample at a time.
#include <cstddef>
#include <vector>

namespace synth {

inline constexpr double PI = 3.14159265358979323846;
inline constexpr double TAU = 2.0 * PI;

// Equal temperament, A4 = 440 Hz at note 69.
double MidiToHz(double midi);

// One cycle of a sine for a phase counted in cycles, so callers can accumulate phase for glides.
double SineCycle(double phase);

// A harmonic series: harmonic n has amplitude 1 / n^rolloff, and no harmonic at or above maxHz is kept,
// which keeps high notes free of aliasing. The fundamental has amplitude 1.
class HarmonicSeries {
public:
    HarmonicSeries(double hz, int count, double rolloff, double maxHz);
    double At(double phase) const;  // phase in cycles of the fundamental

private:
    std::vector<double> _amplitude;
};

// Accumulates phase for a changing frequency (glides, vibrato).
class Phase {
public:
    double Advance(double hz, int sampleRate);  // returns the phase before the step
    double Value() const { return _phase; }

private:
    double _phase = 0;
};

// Envelopes as pure functions of time: no state, so a note can be evaluated anywhere in a loop.
// A raised-cosine rise over `attack` seconds, then an exponential decay with time constant `tau`.
double AttackDecay(double t, double attack, double tau);
// A gate of `gate` seconds: raised-cosine attack, exponential fall to `sustain` with constant `decayTau`,
// and after the gate a raised-cosine release over `release` seconds from wherever the level was.
double Adsr(double t, double gate, double attack, double decayTau, double sustain, double release);
// 0 -> 1 smoothly as x goes 0 -> 1 (clamped).
double SmoothStep(double x);

class OnePoleLowpass {
public:
    OnePoleLowpass(double cutoffHz, int sampleRate);
    void Cutoff(double cutoffHz, int sampleRate);
    double Process(double x);

private:
    double _a = 0;
    double _y = 0;
};

class OnePoleHighpass {
public:
    OnePoleHighpass(double cutoffHz, int sampleRate);
    double Process(double x);

private:
    OnePoleLowpass _low;
};

// A feedback echo whose repeats grow darker, like tape: the loop passes through a low-pass filter.
class Echo {
public:
    Echo(std::size_t delayFrames, double feedback, double dampHz, int sampleRate);
    double Process(double x);  // returns only the echoes (wet signal)

private:
    std::vector<double> _line;
    std::size_t _at = 0;
    double _feedback;
    OnePoleLowpass _damp;
};

// A small room: parallel damped combs into series all-passes, the classic recipe. The right channel
// uses slightly longer lines so the tail is wide without any sound moving.
class Room {
public:
    Room(int sampleRate, double size, double damping);
    void Process(double in, double& left, double& right);

private:
    struct Comb {
        std::vector<double> line;
        std::size_t at = 0;
        double store = 0;
        double Process(double x, double feedback, double damp);
    };
    struct AllPass {
        std::vector<double> line;
        std::size_t at = 0;
        double Process(double x);
    };
    std::vector<Comb> _combsL, _combsR;
    std::vector<AllPass> _passL, _passR;
    double _feedback;
    double _damp;
};

}  // namespace synth
