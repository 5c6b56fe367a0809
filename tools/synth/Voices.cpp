/*
 * Renders whole notes as vectors of samples, in two families. The struck notes hand a table of
 * partials to StruckPartials, which sums decaying sines, so their length follows from the decay
 * and not from a held time. Pad, Bass and Horn take a held length, add a release to it and shape
 * the result with Adsr. The factories at the end wrap these functions in one common call signature
 * with the settings already bound. Oscillators and filters are local to each call, so notes share
 * no state.
 */
#include "Voices.h"

#include <algorithm>
#include <cmath>

#include "Dsp.h"

namespace synth {
namespace {

// One sine, relative to its note: {3.93, 0.3, 0.22} in a 200 Hz note with a decay of 0.5 s gives
// 786 Hz with a time constant of 0.11 s.
struct Partial {
    double ratio;
    double amplitude;
    double decayScale;  // of the note's decay constant
};

// Sums decaying sine partials; partials above maxHz or near the Nyquist limit are left out (a mallet's
// knock far up at 15 kHz only sounds shrill).
std::vector<double> StruckPartials(double hz, double velocity, int sampleRate, double decay, double attack,
                                   const std::vector<Partial>& partials, double maxHz) {
    // About -48 dB by the end; the last fifth is faded so the cut is never heard.
    const double seconds = attack + 5.5 * decay;
    const std::size_t frames = static_cast<std::size_t>(seconds * sampleRate);
    std::vector<double> out(frames, 0.0);
    // At 22050 samples per second the rate decides (9922.5 Hz); at 44100 a maxHz of 16000 does.
    const double limit = std::min(maxHz, 0.45 * sampleRate);
    for (const Partial& p : partials) {
        const double f = hz * p.ratio;
        if (f >= limit) continue;
        const double tau = decay * p.decayScale;
        for (std::size_t i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / sampleRate;
            out[i] += p.amplitude * AttackDecay(t, attack, tau) * std::sin(TAU * f * t);
        }
    }
    for (double& s : out) s *= velocity;
    // The fade must come after the sum, since it scales finished samples. Very short notes ask for
    // at least 10 ms, which EndSmoothly cuts to the note's length.
    EndSmoothly(out, sampleRate, std::max(0.01, 0.2 * seconds));
    return out;
}

// A negative length gives 0 frames, because casting a negative double to an unsigned size is
// undefined.
std::size_t FramesFor(double seconds, int sampleRate) {
    return static_cast<std::size_t>(std::max(0.0, seconds) * sampleRate);
}

}  // namespace

void EndSmoothly(std::vector<double>& note, int sampleRate, double seconds) {
    const std::size_t n = std::min(note.size(), FramesFor(seconds, sampleRate));
    // k counts back from the last sample, so the weight's argument is 0 there and rises towards 1
    // going into the note. An empty note gives n = 0 and the loop, with its division by n, never
    // runs.
    for (std::size_t k = 0; k < n; ++k) note[note.size() - 1 - k] *= SmoothStep(static_cast<double>(k) / static_cast<double>(n));
}

std::vector<double> Mallet(double hz, double velocity, int sampleRate, double decay, double brightness) {
    // High notes get a gentler knock: the overtones of a high bar sit where the ear is most sensitive.
    const double soften = std::min(1.0, 700.0 / hz);
    // Up to 700 Hz the knock equals brightness; above that it sinks towards half of it. At 1400 Hz
    // soften is 0.5 and knock is 0.75 * brightness.
    const double knock = brightness * (0.5 + 0.5 * soften);
    return StruckPartials(hz, velocity, sampleRate, decay, 0.003,
                          {{1.0, 1.0, 1.0}, {3.93, 0.30 * knock, 0.22}, {9.87, 0.10 * knock, 0.07}}, 11000);
}

// The two lowest partials differ by 0.25 percent, so the beat quickens with pitch: 1.1 times a
// second at 440 Hz, 2.2 at 880 Hz.
std::vector<double> Bell(double hz, double velocity, int sampleRate, double decay) {
    return StruckPartials(hz, velocity, sampleRate, decay, 0.002,
                          {{1.0, 0.8, 1.0},
                           {1.0025, 0.35, 0.9},
                           {2.0, 0.45, 0.6},
                           {2.76, 0.40, 0.45},
                           {5.40, 0.22, 0.28},
                           {8.93, 0.10, 0.16}},
                          16000);
}

std::vector<double> Pluck(double hz, double velocity, int sampleRate, double decay) {
    return StruckPartials(hz, velocity, sampleRate, decay, 0.004,
                          {{1.0, 1.0, 1.0}, {2.0, 0.25, 0.45}, {3.0, 0.10, 0.25}}, 16000);
}

std::vector<double> Pad(double hz, double seconds, double velocity, int sampleRate, const PadShape& shape) {
    const std::size_t frames = FramesFor(seconds + shape.release, sampleRate);
    std::vector<double> out(frames, 0.0);
    const double cents[3] = {-shape.detuneCents, 0.0, shape.detuneCents};
    // Each oscillator starts at its own phase so the three never line up into a hard attack.
    const double startPhase[3] = {0.0, 0.37, 0.71};
    for (int k = 0; k < 3; ++k) {
        // 1200 cents make an octave. With 6 cents at 440 Hz the outer oscillators run at about
        // 438.5 and 441.5 Hz.
        const double f = hz * std::pow(2.0, cents[k] / 1200.0);
        // Brightness acts twice: it lowers this third argument from 2.2 to 1.2 and also raises
        // both filter cutoffs below.
        const HarmonicSeries series(f, 10, 2.2 - shape.brightness, 0.4 * sampleRate);
        for (std::size_t i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / sampleRate;
            // The phase is counted in cycles, not radians, hence no TAU. Dividing by 3 keeps the
            // sum at the level of one oscillator.
            out[i] += series.At(startPhase[k] + f * t) / 3.0;
        }
    }
    // For 220 Hz and brightness 0.5 the two cutoffs are 1100 and 1320 Hz.
    OnePoleLowpass low(std::min(hz * (2.0 + 6.0 * shape.brightness), 0.4 * sampleRate), sampleRate);
    OnePoleLowpass low2(std::min(hz * (3.0 + 6.0 * shape.brightness), 0.4 * sampleRate), sampleRate);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // The filters carry state from sample to sample, so this loop must run in time order. The
        // envelope is applied after them, so they cannot smear its release.
        out[i] = low2.Process(low.Process(out[i])) * velocity * Adsr(t, seconds, shape.attack, 2.0, 0.8, shape.release);
    }
    return out;
}

std::vector<double> Bass(double hz, double seconds, double velocity, int sampleRate) {
    const double release = 0.3;
    const std::size_t frames = FramesFor(seconds + release, sampleRate);
    std::vector<double> out(frames, 0.0);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // No partial is dropped here; the highest is 3 * hz, which stays below Nyquist while hz is
        // under a sixth of the sample rate.
        const double tone = std::sin(TAU * hz * t) + 0.22 * std::sin(2 * TAU * hz * t) + 0.05 * std::sin(3 * TAU * hz * t);
        out[i] = tone * velocity * Adsr(t, seconds, 0.02, 0.8, 0.55, release);
    }
    return out;
}

std::vector<double> Horn(double hz, double seconds, double velocity, int sampleRate) {
    const double release = 0.18;
    const std::size_t frames = FramesFor(seconds + release, sampleRate);
    std::vector<double> out(frames, 0.0);
    const HarmonicSeries series(hz, 14, 1.1, 0.42 * sampleRate);
    // The starting cutoff is only a placeholder; the loop sets both filters before their first
    // sample.
    OnePoleLowpass low(hz, sampleRate);
    OnePoleLowpass low2(hz, sampleRate);
    Phase phase;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double env = Adsr(t, seconds, 0.035, 0.25, 0.75, release);
        // Vibrato fades in between 0.15 and 0.35 s and moves the pitch by at most 0.4 percent, or
        // 1.76 Hz at 440 Hz.
        const double vibrato = 1.0 + 0.004 * SmoothStep((t - 0.15) / 0.2) * std::sin(TAU * 5.2 * t);
        // The phase is accumulated because the frequency changes on each sample; multiplying the
        // current frequency by t would make the swing grow as the note goes on.
        const double raw = series.At(phase.Advance(hz * vibrato, sampleRate));
        // The filter opens with the level, as a player blowing harder brightens the tone.
        const double cutoff = std::min(hz * (1.2 + 4.0 * env), 0.4 * sampleRate);
        low.Cutoff(cutoff, sampleRate);
        low2.Cutoff(cutoff, sampleRate);
        out[i] = low2.Process(low.Process(raw)) * env * velocity;
    }
    return out;
}

// The unnamed second parameter is the held length, which struck notes ignore. Capturing by value
// lets the voice outlive this call.
Voice MalletVoice(double decay, double brightness) {
    return [=](double hz, double, double velocity, int rate) { return Mallet(hz, velocity, rate, decay, brightness); };
}

Voice BellVoice(double decay) {
    return [=](double hz, double, double velocity, int rate) { return Bell(hz, velocity, rate, decay); };
}

Voice PluckVoice(double decay) {
    return [=](double hz, double, double velocity, int rate) { return Pluck(hz, velocity, rate, decay); };
}

// The closure keeps its own copy of shape, so Pad's reference to it stays valid for each note.
Voice PadVoice(PadShape shape) {
    return [=](double hz, double seconds, double velocity, int rate) { return Pad(hz, seconds, velocity, rate, shape); };
}

Voice BassVoice() {
    return [](double hz, double seconds, double velocity, int rate) { return Bass(hz, seconds, velocity, rate); };
}

}  // namespace synth
