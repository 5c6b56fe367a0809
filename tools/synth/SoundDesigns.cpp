/*
 * Builds each sound effect from small synthesized notes. A design lays its notes on a Canvas at
 * given times, may add a room, and ends with Finish, which masters the samples and hands them
 * over. Designs pairs every name with its function; SoundNames and RenderSound both read that
 * table, so the list of names and what can be rendered stay in step. Noise and random choices use
 * fixed seeds, so a design draws the same numbers on each run.
 */
#include "SoundDesigns.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <utility>

#include "Dsp.h"
#include "Mastering.h"
#include "Random.h"
#include "Voices.h"

namespace synth {
namespace {

constexpr int RATE = SOUND_RATE;
// Sets both how many CellSelected entries Designs adds and the highest step CellSelectedHz
// accepts.
constexpr int CELL_STEPS = 12;

// A mono canvas that grows to fit whatever is laid on it.
class Canvas {
public:
    // Overlapping notes add up and gaps stay silent. At 44100 Hz a note at 0.3 seconds starts on
    // frame 13230.
    void Add(const std::vector<double>& note, double atSeconds, double gain = 1.0) {
        const auto start = static_cast<std::size_t>(std::llround(atSeconds * RATE));
        if (_samples.size() < start + note.size()) _samples.resize(start + note.size(), 0.0);
        for (std::size_t i = 0; i < note.size(); ++i) _samples[start + i] += note[i] * gain;
    }

    // A little space around the dry sound; the tail is cut after `tailSeconds` with a smooth end.
    void AddRoom(double size, double level, double tailSeconds) {
        // The added silence gives the room's tail frames to ring in. Call this after the last Add:
        // a note added later would stay dry.
        _samples.resize(_samples.size() + static_cast<std::size_t>(tailSeconds * RATE), 0.0);
        Room room(RATE, size, 0.5);
        for (double& s : _samples) {
            double l = 0, r = 0;
            room.Process(s, l, r);
            // The room has already been fed the dry sample, so its output can be added in place.
            s += 0.5 * (l + r) * level;
        }
        EndSmoothly(_samples, RATE, tailSeconds * 0.8);
    }

    // Callable only on an rvalue, as it moves the samples out and leaves the canvas spent; hence
    // std::move(c) in the designs.
    AudioBuffer Finish() && {
        AudioBuffer out;
        out.sampleRate = RATE;
        out.channels = 1;
        out.samples = std::move(_samples);
        MasterEffect(out);
        return out;
    }

private:
    std::vector<double> _samples;
};

double Note(double midi) { return MidiToHz(midi); }

// A sine whose pitch glides exponentially from one frequency to another, with a quick decay: the tick.
std::vector<double> Glide(double fromHz, double toHz, double seconds, double tau) {
    const auto frames = static_cast<std::size_t>(seconds * RATE);
    std::vector<double> out(frames, 0.0);
    Phase phase;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / RATE;
        // Equal times cover equal musical intervals: halfway from 880 to 1320 Hz the pitch is
        // about 1078 Hz, not 1100.
        const double hz = fromHz * std::pow(toHz / fromHz, std::min(t / seconds, 1.0));
        // The phase is advanced by the frequency of the moment, which keeps the wave continuous
        // while the pitch moves.
        const double p = phase.Advance(hz, RATE);
        out[i] = (SineCycle(p) + 0.15 * SineCycle(2 * p)) * AttackDecay(t, 0.002, tau);
    }
    EndSmoothly(out, RATE, 0.01);
    return out;
}

// Placing glides up from 880 to 1320 Hz and removing mirrors it downwards, so the two are heard as
// opposites. The second knock comes at 45 ms, halfway through the 90 ms glide.
AudioBuffer Marker(bool placed) {
    Canvas c;
    const double low = 880, high = 1320;
    c.Add(Glide(placed ? low : high, placed ? high : low, 0.09, 0.022), 0.0);
    // A quiet second knock a fifth away finishes the gesture in the same direction.
    c.Add(Mallet(placed ? 1760 : 587, 0.45, RATE, 0.03), 0.045);
    return std::move(c).Finish();
}

AudioBuffer ButtonPress() {
    Canvas c;
    const auto frames = static_cast<std::size_t>(0.04 * RATE);
    std::vector<double> click(frames, 0.0);
    Random random(0x5EED0002u);
    // Two one-pole filters in series cut the top of the noise more steeply than one.
    OnePoleLowpass soften(3500, RATE), soften2(3500, RATE);
    Phase body;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / RATE;
        // Falls from 1400 to 900 Hz in the first 20 ms and then holds.
        const double hz = 1400 - 500 * std::min(t / 0.02, 1.0);
        const double tone = SineCycle(body.Advance(hz, RATE)) * AttackDecay(t, 0.001, 0.007);
        // This pitch is constant, so it can be computed straight from the time, without a running
        // phase.
        const double thump = std::sin(TAU * 420 * t) * AttackDecay(t, 0.0015, 0.009);
        // A breath of filtered noise at the very start is the finger landing; it is what makes a click.
        const double noise = soften2.Process(soften.Process(random.Signed())) * AttackDecay(t, 0.0005, 0.0025);
        click[i] = 0.6 * tone + 0.5 * thump + 0.5 * noise;
    }
    EndSmoothly(click, RATE, 0.012);
    c.Add(click, 0.0);
    return std::move(c).Finish();
}

// The range of step is checked in CellSelectedHz, which throws outside 1 to 12.
AudioBuffer CellSelected(int step) {
    Canvas c;
    c.Add(Mallet(CellSelectedHz(step), 1.0, RATE, 0.045), 0.0);
    return std::move(c).Finish();
}

AudioBuffer NodeActivate() {
    Canvas c;
    const PadShape swell{0.35, 0.45, 0.55, 7};
    // A C major chord with the root doubled at the octave; the bell that follows at 0.3 seconds is
    // the same note two octaves above the lowest.
    for (double midi : {60.0, 64.0, 67.0, 72.0}) c.Add(Pad(Note(midi), 0.45, 0.5, RATE, swell), 0.0);
    c.Add(Bell(Note(84), 0.25, RATE, 0.2), 0.3);
    c.AddRoom(0.5, 0.6, 0.3);
    return std::move(c).Finish();
}

AudioBuffer HintShow() {
    Canvas c;
    // A loose upward run of tiny bells over two octaves of the pentatonic, each a little quieter.
    static constexpr double SCALE[] = {84, 86, 88, 91, 93, 96, 98, 100, 103};
    Random random(0x5EED0010u);
    double at = 0;
    int degree = 0;
    // Each bell follows the last by 45 to 70 ms and moves up one or two degrees. The index stops
    // at 8, the last entry of SCALE, so the top note can repeat. Both random draws come from one
    // generator, so changing their order or number changes the tune.
    for (int k = 0; k < 8; ++k) {
        c.Add(Bell(Note(SCALE[degree]), 0.9 - 0.08 * k, RATE, 0.09), at);
        at += 0.045 + 0.025 * random.Unit();
        degree = std::min(degree + 1 + static_cast<int>(random.Below(2)), 8);
    }
    c.AddRoom(0.6, 0.9, 0.35);
    return std::move(c).Finish();
}

AudioBuffer GameOver() {
    Canvas c;
    // G, E flat, D and a long C: a gentle minor descent that says "over" without scolding.
    const std::pair<double, double> phrase[] = {{67, 0.0}, {63, 0.24}, {62, 0.48}, {60, 0.76}};
    // The last note, 60, gets the longer value, and the C minor pad below enters with it at 0.76
    // seconds.
    for (const auto& [midi, at] : phrase) c.Add(Pluck(Note(midi), 0.8, RATE, midi == 60 ? 0.45 : 0.28), at);
    const PadShape under{0.25, 0.6, 0.3, 5};
    for (double midi : {48.0, 55.0, 63.0}) c.Add(Pad(Note(midi), 0.8, 0.3, RATE, under), 0.76);
    c.AddRoom(0.6, 0.7, 0.5);
    return std::move(c).Finish();
}

AudioBuffer HighScore() {
    Canvas c;
    // Three quick pickups and a held tonic chord: the smallest possible fanfare.
    for (int k = 0; k < 3; ++k) c.Add(Horn(Note(67), 0.08, 0.75, RATE), 0.13 * k);
    // The pickups fall at 0, 0.13 and 0.26 seconds, so the chord at 0.39 lands on the next step of
    // the same pulse. Its top note is played at 0.9 against 0.5 for the others, so it leads.
    for (double midi : {72.0, 67.0, 64.0}) c.Add(Horn(Note(midi), 0.7, midi == 72 ? 0.9 : 0.5, RATE), 0.39);
    c.Add(Bell(Note(84), 0.35, RATE, 0.25), 0.42);
    c.AddRoom(0.6, 0.7, 0.45);
    return std::move(c).Finish();
}

AudioBuffer MedalGet() {
    Canvas c;
    // The two bells rise by a fifth, the second struck 80 ms after the first.
    c.Add(Bell(Note(84), 0.9, RATE, 0.17), 0.0);   // C6
    c.Add(Bell(Note(91), 0.7, RATE, 0.15), 0.08);  // G6
    c.AddRoom(0.5, 0.6, 0.25);
    return std::move(c).Finish();
}

AudioBuffer Penalty() {
    Canvas c;
    const auto frames = static_cast<std::size_t>(0.36 * RATE);
    std::vector<double> buzz(frames, 0.0);
    OnePoleLowpass low(900, RATE);
    Phase phase;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / RATE;
        // Slides from 150 to 95 Hz over a quarter of a second, passing about 119 Hz halfway, and
        // stays there for the remaining 0.11 seconds.
        const double hz = 150 * std::pow(95.0 / 150.0, std::min(t / 0.25, 1.0));
        const double p = phase.Advance(hz, RATE);
        // Odd harmonics give the buzz of a wrong answer; the low-pass keeps it soft.
        const double tone = SineCycle(p) + 0.35 * SineCycle(3 * p) + 0.18 * SineCycle(5 * p) + 0.08 * SineCycle(7 * p);
        buzz[i] = low.Process(tone) * AttackDecay(t, 0.006, 0.09);
    }
    EndSmoothly(buzz, RATE, 0.05);
    c.Add(buzz, 0.0);
    // Takes its pitch directly in hertz, close to where the buzz ends up.
    c.Add(Mallet(98, 0.7, RATE, 0.08, 0.6), 0.0);
    return std::move(c).Finish();
}

AudioBuffer LevelClear() {
    Canvas c;
    const double arpeggio[] = {72, 76, 79, 84};
    // A C major arpeggio in steps of 75 ms, its last note given the longer value. The bell below
    // comes at 0.3 seconds, exactly one step after that note.
    for (int k = 0; k < 4; ++k) c.Add(Mallet(Note(arpeggio[k]), 0.8, RATE, k == 3 ? 0.25 : 0.15), 0.075 * k);
    c.Add(Bell(Note(88), 0.35, RATE, 0.22), 0.3);
    c.AddRoom(0.55, 0.6, 0.35);
    return std::move(c).Finish();
}

using Design = std::function<AudioBuffer()>;

// Built once, on the first call. The order of the entries is the order SoundNames reports, which
// has to follow the game's enum, so a new effect belongs at its enum position.
const std::vector<std::pair<std::string, Design>>& Designs() {
    static const std::vector<std::pair<std::string, Design>> designs = [] {
        std::vector<std::pair<std::string, Design>> d;
        d.emplace_back("MarkerPlaced", [] { return Marker(true); });
        d.emplace_back("MarkerRemoved", [] { return Marker(false); });
        d.emplace_back("ButtonPress", ButtonPress);
        // The lambda holds its own copy of step, since it is called long after this loop has
        // ended.
        for (int step = 1; step <= CELL_STEPS; ++step)
            d.emplace_back("CellSelected" + std::to_string(step), [step] { return CellSelected(step); });
        d.emplace_back("NodeActivate", NodeActivate);
        d.emplace_back("HintShow", HintShow);
        d.emplace_back("GameOver", GameOver);
        d.emplace_back("HighScore", HighScore);
        d.emplace_back("MedalGet", MedalGet);
        d.emplace_back("Penalty", Penalty);
        d.emplace_back("LevelClear", LevelClear);
        return d;
    }();
    return designs;
}

}  // namespace

const std::vector<std::string>& SoundNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [name, design] : Designs()) n.push_back(name);
        return n;
    }();
    return names;
}

double CellSelectedHz(int step) {
    if (step < 1 || step > CELL_STEPS) throw std::invalid_argument("CellSelected step out of range: " + std::to_string(step));
    static constexpr int PENTATONIC[] = {0, 2, 4, 7, 9};
    // Five notes fill an octave. Step 7 has index 6, one octave up and the second degree: 72 + 12
    // + 2 = 86. Step 12 reaches 72 + 24 + 2 = 98.
    const int index = step - 1;
    return MidiToHz(72 + 12 * (index / 5) + PENTATONIC[index % 5]);
}

// Nothing is cached: each call renders the effect afresh, and the caller owns the result.
AudioBuffer RenderSound(const std::string& name) {
    for (const auto& [candidate, design] : Designs())
        if (candidate == name) return design();
    throw std::invalid_argument("No sound design named " + name);
}

}  // namespace synth
