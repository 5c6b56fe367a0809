/*
 * Computes sound one sample at a time: pitch to frequency, phase to waveform, time to envelope
 * level, then filtering and delay. The envelopes depend only on their arguments, while phases,
 * filters and delay lines carry state between calls, so those objects need their samples in order
 * and one object per signal. The echo and the room read a ring-buffer slot before overwriting it,
 * which makes the buffer's length the delay.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace synth {

double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

double SineCycle(double phase) { return std::sin(TAU * phase); }

HarmonicSeries::HarmonicSeries(double hz, int count, double rolloff, double maxHz) {
    // With hz 1000 and maxHz 3500 this keeps harmonics 1 to 3. If hz itself reaches maxHz the list
    // stays empty and At returns 0.
    for (int n = 1; n <= count && hz * n < maxHz; ++n) _amplitude.push_back(1.0 / std::pow(static_cast<double>(n), rolloff));
}

double HarmonicSeries::At(double phase) const {
    // sin((n+1)x) = 2 cos(x) sin(nx) - sin((n-1)x): one sine and one cosine per sample for any count.
    const double x = TAU * phase;
    const double twoCos = 2.0 * std::cos(x);
    // The recurrence starts from sin(0) = 0 and sin(x), the two values before the second harmonic.
    double previous = 0, current = std::sin(x), sum = 0;
    for (double a : _amplitude) {
        sum += a * current;
        const double next = twoCos * current - previous;
        previous = current;
        current = next;
    }
    return sum;
}

double Phase::Advance(double hz, int sampleRate) {
    const double before = _phase;
    _phase += hz / sampleRate;
    // Keeping the phase small preserves precision over long notes.
    _phase -= std::floor(_phase);
    return before;
}

double SmoothStep(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return 0.5 - 0.5 * std::cos(PI * x);
}

double AttackDecay(double t, double attack, double tau) {
    if (t < 0) return 0;
    // An attack of 0 never enters this branch, so the division is skipped and the decay starts at
    // full level.
    if (t < attack) return SmoothStep(t / attack);
    return std::exp(-(t - attack) / tau);
}

namespace {
double HeldLevel(double t, double attack, double decayTau, double sustain) {
    if (t < attack) return SmoothStep(t / attack);
    return sustain + (1.0 - sustain) * std::exp(-(t - attack) / decayTau);
}
}  // namespace

double Adsr(double t, double gate, double attack, double decayTau, double sustain, double release) {
    if (t < 0) return 0;
    if (t < gate) return HeldLevel(t, attack, decayTau, sustain);
    // A gate shorter than the attack releases from a partial level: gate 0.1 with attack 0.2
    // starts at SmoothStep(0.5) = 0.5.
    const double from = HeldLevel(gate, attack, decayTau, sustain);
    const double r = (t - gate) / release;
    return r >= 1 ? 0 : from * (1.0 - SmoothStep(r));
}

OnePoleLowpass::OnePoleLowpass(double cutoffHz, int sampleRate) { Cutoff(cutoffHz, sampleRate); }

void OnePoleLowpass::Cutoff(double cutoffHz, int sampleRate) {
    // 1000 Hz at 44100 gives about 0.133, the share of the remaining distance covered per sample.
    // _y is left alone, so the cutoff can change mid-signal without resetting the output.
    _a = 1.0 - std::exp(-TAU * cutoffHz / sampleRate);
}

double OnePoleLowpass::Process(double x) {
    _y += _a * (x - _y);
    return _y;
}

OnePoleHighpass::OnePoleHighpass(double cutoffHz, int sampleRate) : _low(cutoffHz, sampleRate) {}

double OnePoleHighpass::Process(double x) { return x - _low.Process(x); }

Echo::Echo(std::size_t delayFrames, double feedback, double dampHz, int sampleRate)
    : _line(std::max<std::size_t>(delayFrames, 1), 0.0), _feedback(feedback), _damp(dampHz, sampleRate) {}

double Echo::Process(double x) {
    const double out = _line[_at];
    // Feedback and damping apply only to what goes round again, so the first repeat comes out at
    // full level.
    _line[_at] = x + _damp.Process(out) * _feedback;
    _at = (_at + 1) % _line.size();
    return out;
}

double Room::Comb::Process(double x, double feedback, double damp) {
    const double out = line[at];
    store = out * (1.0 - damp) + store * damp;
    line[at] = x + store * feedback;
    at = (at + 1) % line.size();
    return out;
}

double Room::AllPass::Process(double x) {
    const double delayed = line[at];
    const double out = delayed - x;
    line[at] = x + delayed * 0.5;
    at = (at + 1) % line.size();
    return out;
}

Room::Room(int sampleRate, double size, double damping)
    : _feedback(0.7 + 0.28 * std::clamp(size, 0.0, 1.0)), _damp(0.4 * std::clamp(damping, 0.0, 1.0)) {
    // Mutually prime line lengths (in samples at 44.1 kHz) keep the combs from ringing together.
    static constexpr int COMBS[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr int PASSES[] = {556, 441, 341, 225};
    static constexpr int SPREAD = 23;
    const double scale = sampleRate / 44100.0;
    // At 22050 Hz a line of 1116 becomes 558, the same time. The minimum of 1 keeps the modulo in
    // Process valid.
    auto frames = [scale](int n) { return static_cast<std::size_t>(std::max(1.0, std::round(n * scale))); };
    for (int n : COMBS) {
        _combsL.push_back(Comb{std::vector<double>(frames(n), 0.0)});
        _combsR.push_back(Comb{std::vector<double>(frames(n + SPREAD), 0.0)});
    }
    for (int n : PASSES) {
        _passL.push_back(AllPass{std::vector<double>(frames(n), 0.0)});
        _passR.push_back(AllPass{std::vector<double>(frames(n + SPREAD), 0.0)});
    }
}

void Room::Process(double in, double& left, double& right) {
    // The input is scaled down because eight combs add up.
    const double x = in * 0.015;
    double l = 0, r = 0;
    for (auto& c : _combsL) l += c.Process(x, _feedback, _damp);
    for (auto& c : _combsR) r += c.Process(x, _feedback, _damp);
    for (auto& p : _passL) l = p.Process(l);
    for (auto& p : _passR) r = p.Process(r);
    left = l;
    right = r;
}

}  // namespace synth
