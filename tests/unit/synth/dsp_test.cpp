// The building blocks: the seeded generator, level measurement, mastering and the wrapping sequencer.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "Dsp.h"
#include "Mastering.h"
#include "Random.h"
#include "Sequencer.h"
#include "Voices.h"

namespace synth {
namespace {

AudioBuffer Sine(double hz, double amplitude, double seconds, int rate = SOUND_RATE) {
    AudioBuffer b;
    b.sampleRate = rate;
    b.channels = 1;
    const auto frames = static_cast<std::size_t>(seconds * rate);
    for (std::size_t i = 0; i < frames; ++i) b.samples.push_back(amplitude * std::sin(TAU * hz * static_cast<double>(i) / rate));
    return b;
}

TEST(RandomTest, same_seed_same_stream_and_bounds_hold) {
    Random a(1234), b(1234), c(1235);
    bool differs = false;
    std::set<std::uint32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const double u = a.Unit();
        EXPECT_EQ(u, b.Unit());
        differs = differs || u != c.Unit();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        const std::uint32_t k = a.Below(7);
        EXPECT_EQ(k, b.Below(7));
        c.Below(7);
        ASSERT_LT(k, 7u);
        seen.insert(k);
        EXPECT_EQ(a.Below(1), 0u);
        b.Below(1);
        c.Below(1);
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(seen.size(), 7u);  // every value is reachable
}

TEST(MasteringTest, loudest_window_finds_the_burst_not_the_average) {
    AudioBuffer b = Sine(1000, 0.5, 1.0);
    for (std::size_t i = 0; i < b.samples.size(); ++i)
        if (i < 22050 || i >= 22050 + 4410) b.samples[i] *= 0.01;  // only 100 ms stay loud
    EXPECT_NEAR(LoudestWindowRms(b, 0.05), 0.5 / std::sqrt(2.0), 0.005);
    EXPECT_LT(Rms(b), 0.2);
    EXPECT_NEAR(Peak(b), 0.5, 1e-3);
}

TEST(MasteringTest, effects_meet_the_target_unless_the_ceiling_forbids) {
    struct Case {
        const char* what;
        AudioBuffer buffer;
        bool ceilingBound;
    };
    AudioBuffer spiky = Sine(500, 0.01, 0.5);
    spiky.samples[1000] = 0.9;  // one spike dominates the peak but not the loudness
    for (Case c : {Case{"quiet sine", Sine(440, 0.01, 0.5), false}, Case{"loud sine", Sine(440, 3.0, 0.5), false},
                   Case{"spike", spiky, true}}) {
        SCOPED_TRACE(c.what);
        MasterEffect(c.buffer);
        EXPECT_LE(Peak(c.buffer), PEAK_CEILING + 1e-9);
        if (c.ceilingBound) {
            EXPECT_NEAR(Peak(c.buffer), PEAK_CEILING, 1e-9);
            EXPECT_LT(LoudestWindowRms(c.buffer, LOUDNESS_WINDOW), EFFECT_LOUDNESS);
        } else {
            EXPECT_NEAR(LoudestWindowRms(c.buffer, LOUDNESS_WINDOW), EFFECT_LOUDNESS, 0.002);
        }
        // The edge fades leave no step at either end.
        EXPECT_LT(std::abs(c.buffer.samples.front()), 1e-9);
        EXPECT_LT(std::abs(c.buffer.samples.back()), 1e-3);
    }
}

TEST(SequencerTest, notes_wrap_around_the_loop_without_losing_anything) {
    std::vector<double> loop(10, 0.0);
    MixWrapped(loop, {1, 2, 3, 4}, 8, 1.0);  // two samples fit, two wrap to the top
    EXPECT_EQ(loop, (std::vector<double>{3, 4, 0, 0, 0, 0, 0, 0, 1, 2}));

    std::vector<double> small(3, 0.0);
    MixWrapped(small, std::vector<double>(7, 1.0), 4, 0.5);  // longer than the loop: laps it twice
    EXPECT_EQ(small, (std::vector<double>{1.0, 1.5, 1.0}));
}

Arrangement TailAcrossTheSeam() {
    // One long bell struck just before the end: its tail and the room's belong at the start.
    Arrangement a;
    a.bpm = 120;
    a.bars = 4;
    a.roomSize = 0.6;
    a.echoFeedback = 0.3;
    Part bell{BellVoice(0.5), {{15.5, 1.0, 76, 1.0}}, 1.0, 0.0, 0.5, 0.8};
    a.parts = {bell};
    return a;
}

TEST(SequencerTest, two_passes_reach_the_steady_loop) {
    const Arrangement a = TailAcrossTheSeam();
    const AudioBuffer once = RenderLoop(a, 1), twice = RenderLoop(a, 2), thrice = RenderLoop(a, 3);
    ASSERT_EQ(twice.Frames(), LoopFrames(a));
    ASSERT_EQ(twice.Frames(), static_cast<std::size_t>(8 * MUSIC_RATE));  // 4 bars of 4 beats at 120
    double changeAfterOne = 0, changeAfterTwo = 0, peak = 0;
    for (std::size_t i = 0; i < twice.samples.size(); ++i) {
        peak = std::max(peak, std::abs(twice.samples[i]));
        changeAfterOne = std::max(changeAfterOne, std::abs(twice.samples[i] - once.samples[i]));
        changeAfterTwo = std::max(changeAfterTwo, std::abs(thrice.samples[i] - twice.samples[i]));
    }
    // A single pass misses the echoes that should come round from the end; a third adds nothing.
    EXPECT_GT(changeAfterOne, 0.01 * peak);
    EXPECT_LT(changeAfterTwo, 1e-5 * peak);
    // The bell's own wrapped tail is there at the very top of the loop.
    double top = 0;
    for (std::size_t i = 0; i < 2 * 441; ++i) top = std::max(top, std::abs(twice.samples[i]));
    EXPECT_GT(top, 0.05 * peak);
}

TEST(VoicesTest, every_note_starts_and_ends_at_silence) {
    const std::vector<std::pair<const char*, std::vector<double>>> notes = {
        {"mallet", Mallet(523.25, 1, SOUND_RATE, 0.05)}, {"bell", Bell(1046.5, 1, SOUND_RATE, 0.2)},
        {"pluck", Pluck(261.6, 1, MUSIC_RATE, 0.4)},      {"pad", Pad(220, 1.0, 1, MUSIC_RATE, PadShape{})},
        {"bass", Bass(55, 1.0, 1, MUSIC_RATE)},           {"horn", Horn(392, 0.3, 1, SOUND_RATE)}};
    for (const auto& [name, note] : notes) {
        SCOPED_TRACE(name);
        ASSERT_GT(note.size(), 100u);
        double peak = 0;
        for (double s : note) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.1);
        EXPECT_LT(std::abs(note.front()), 0.01 * peak);
        EXPECT_LT(std::abs(note.back()), 0.001 * peak);
    }
}

}  // namespace
}  // namespace synth
