/*
 * Turns an Arrangement into a stereo loop whose end runs into its start. MixDry renders each note
 * with its part's voice and wraps it into a mono track, then spreads that track over four buses:
 * dry left and right, and the echo and room sends. RenderLoop runs the effects over the sends and
 * adds them to the dry sound. All positions come from BeatToFrame, so notes, echo delays and loop
 * length share one rounding.
 */
#include "Sequencer.h"

#include <algorithm>
#include <cmath>

#include "Dsp.h"

namespace synth {

// With 8 bars of 4 beats at 60 bpm this is 32 seconds, or 705600 frames at 22050 Hz.
std::size_t LoopFrames(const Arrangement& a) {
    return BeatToFrame(a, static_cast<double>(a.bars) * a.beatsPerBar);
}

// Each position is rounded from the top of the loop, not added up from the last one, so rounding
// errors don't pile up.
std::size_t BeatToFrame(const Arrangement& a, double beat) {
    return static_cast<std::size_t>(std::llround(beat * 60.0 / a.bpm * a.sampleRate));
}

// In a loop of 10 frames, a note of 5 starting at 8 lands on frames 8, 9, 0, 1 and 2.
void MixWrapped(std::vector<double>& loop, const std::vector<double>& note, std::size_t start, double gain) {
    // An empty loop would make the modulo below divide by zero.
    if (loop.empty()) return;
    std::size_t at = start % loop.size();
    for (double s : note) {
        loop[at] += s * gain;
        if (++at == loop.size()) at = 0;
    }
}

namespace {

struct Buses {
    std::vector<double> left, right, echo, room;
};

Buses MixDry(const Arrangement& a, std::size_t frames) {
    Buses b{std::vector<double>(frames, 0.0), std::vector<double>(frames, 0.0), std::vector<double>(frames, 0.0),
            std::vector<double>(frames, 0.0)};
    const double secondsPerBeat = 60.0 / a.bpm;
    for (const Part& part : a.parts) {
        std::vector<double> mono(frames, 0.0);
        for (const Note& n : part.notes) {
            const std::vector<double> rendered = part.voice(MidiToHz(n.midi), n.beats * secondsPerBeat, n.velocity, a.sampleRate);
            MixWrapped(mono, rendered, BeatToFrame(a, n.beat), part.gain);
        }
        // Constant-power pan keeps a part equally loud wherever it sits.
        const double angle = (std::clamp(part.pan, -1.0, 1.0) + 1.0) * PI / 4.0;
        // Pan 0 gives both sides 0.707; pan -1 gives 1 on the left and 0 on the right. The sends
        // below use the unpanned signal.
        const double gl = std::cos(angle), gr = std::sin(angle);
        for (std::size_t i = 0; i < frames; ++i) {
            b.left[i] += mono[i] * gl;
            b.right[i] += mono[i] * gr;
            b.echo[i] += mono[i] * part.echoSend;
            b.room[i] += mono[i] * part.roomSend;
        }
    }
    return b;
}

}  // namespace

AudioBuffer RenderLoop(const Arrangement& a, int passes) {
    const std::size_t frames = LoopFrames(a);
    Buses b = MixDry(a, frames);

    const std::size_t echoL = BeatToFrame(a, a.echoBeats);
    const std::size_t echoR = BeatToFrame(a, a.echoBeats + 0.25);
    Echo echoLeft(echoL, a.echoFeedback, 3000, a.sampleRate);
    Echo echoRight(echoR, a.echoFeedback, 3000, a.sampleRate);
    Room room(a.sampleRate, a.roomSize, a.roomDamping);

    AudioBuffer out;
    out.sampleRate = a.sampleRate;
    out.channels = 2;
    out.samples.assign(frames * 2, 0.0);
    // The echoes and the room are built outside this loop, so their state carries over from pass
    // to pass.
    for (int pass = 0; pass < std::max(passes, 1); ++pass) {
        const bool keep = pass == std::max(passes, 1) - 1;
        for (std::size_t i = 0; i < frames; ++i) {
            const double el = echoLeft.Process(b.echo[i]);
            const double er = echoRight.Process(b.echo[i]);
            // The echoes are sent on into the room too, so they sit in the same space.
            double rl = 0, rr = 0;
            room.Process(b.room[i] + 0.5 * (el + er), rl, rr);
            // Earlier passes only fill the effects; they must still process every frame.
            if (!keep) continue;
            out.samples[2 * i] = b.left[i] + el + rl * a.roomLevel;
            out.samples[2 * i + 1] = b.right[i] + er + rr * a.roomLevel;
        }
    }
    return out;
}

}  // namespace synth
