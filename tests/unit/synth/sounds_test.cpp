// The finished effects, read back from their 16-bit files: the full set by name, levels, edges, length,
// the rising scale of the path steps, and byte-for-byte repeatability.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Dsp.h"
#include "Mastering.h"
#include "SoundDesigns.h"
#include "Wav.h"

namespace synth {
namespace {

// The game's Sounds enum, in value order.
const std::vector<std::string> GAME_SOUNDS = {
    "MarkerPlaced",   "MarkerRemoved",  "ButtonPress",    "CellSelected1",  "CellSelected2", "CellSelected3",
    "CellSelected4",  "CellSelected5",  "CellSelected6",  "CellSelected7",  "CellSelected8", "CellSelected9",
    "CellSelected10", "CellSelected11", "CellSelected12", "NodeActivate",   "HintShow",      "GameOver",
    "HighScore",      "MedalGet",       "Penalty",        "LevelClear"};

// Turns file bytes back into samples, so the tests measure what survives 16-bit rounding and not
// the renderer's doubles. Bytes that do not decode give a buffer with no samples.
AudioBuffer FromFile(const std::vector<std::uint8_t>& bytes) {
    const auto info = DecodeWav(bytes);
    AudioBuffer b;
    if (!info) return b;
    b.sampleRate = static_cast<int>(info->sampleRate);
    b.channels = info->channels;
    for (std::int16_t s : info->samples) b.samples.push_back(ToUnit(s));
    return b;
}

// Rendered once for the whole suite: every test looks at the same files the tool writes.
class SoundsTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // GoogleTest calls this once before the first test of the suite. The tests then only read
        // the map, so their order does not matter.
        for (const std::string& name : SoundNames()) Files()[name] = EncodeWav(RenderSound(name));
    }
    // The map is a function-local static, built on first use, and the reference lets setup and
    // tests share it.
    static std::map<std::string, std::vector<std::uint8_t>>& Files() {
        static std::map<std::string, std::vector<std::uint8_t>> files;
        return files;
    }
    // at() throws for a name that was never rendered, where operator[] would quietly add an empty
    // file.
    static AudioBuffer Sound(const std::string& name) { return FromFile(Files().at(name)); }
};

// Amplitude ratio to decibels: 0.5 gives about -6. Zero gives minus infinity, so a silent sound
// fails a nearness check.
double Db(double x) { return 20 * std::log10(x); }

TEST_F(SoundsTest, every_enum_value_has_a_design_in_enum_order) {
    EXPECT_EQ(SoundNames(), GAME_SOUNDS);
    EXPECT_THROW(RenderSound("CellSelected13"), std::invalid_argument);
}

TEST_F(SoundsTest, levels_edges_and_format_are_uniform) {
    for (const std::string& name : GAME_SOUNDS) {
        SCOPED_TRACE(name);
        const AudioBuffer b = Sound(name);
        // These are assertions that stop the test, because front() and back() further down need at
        // least one sample.
        ASSERT_EQ(b.sampleRate, SOUND_RATE);
        ASSERT_EQ(b.channels, 1);
        ASSERT_GT(b.Frames(), 0u);
        const double peak = Peak(b);
        // The slack covers rounding to 16 bits, which moves a sample by at most half a step, about
        // 0.000015.
        EXPECT_LE(peak, PEAK_CEILING + 1e-4) << "no clipping and headroom left";
        // No effect stands out: each is within a decibel of the common short-term loudness.
        EXPECT_NEAR(Db(LoudestWindowRms(b, LOUDNESS_WINDOW)), Db(EFFECT_LOUDNESS), 1.0);
        // Starts and ends at silence, so starting or cutting it off never clicks.
        EXPECT_LT(std::abs(b.samples.front()), 1e-3);
        EXPECT_LT(std::abs(b.samples.back()), 1e-3);
        EXPECT_LT(b.Seconds(), 4.0);
    }
}

TEST_F(SoundsTest, lengths_suit_their_moments) {
    struct Case {
        const char* name;
        double minSeconds, maxSeconds;
    };
    for (const Case c : {Case{"ButtonPress", 0.02, 0.06}, Case{"MarkerPlaced", 0.05, 0.3}, Case{"MarkerRemoved", 0.05, 0.3},
                         Case{"CellSelected1", 0.15, 0.4}, Case{"CellSelected12", 0.15, 0.4}, Case{"Penalty", 0.2, 0.7},
                         Case{"MedalGet", 0.7, 1.6}, Case{"LevelClear", 0.5, 2.5}, Case{"GameOver", 1.0, 4.0}}) {
        SCOPED_TRACE(c.name);
        const double seconds = Sound(c.name).Seconds();
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
    }
}

// The strongest frequency between lowHz and highHz over a Hann-windowed stretch, scanned in 1 Hz steps.
double DominantHz(const AudioBuffer& b, double fromSeconds, std::size_t frames, double lowHz, double highHz) {
    const auto start = static_cast<std::size_t>(fromSeconds * b.sampleRate);
    double bestHz = 0, best = -1;
    // Each candidate frequency gets its own full pass over the window, so the cost grows with the
    // width of the range as well as with the frame count.
    for (double hz = lowHz; hz <= highHz; hz += 1.0) {
        const double w = TAU * hz / b.sampleRate;
        const double coeff = 2 * std::cos(w);
        double s1 = 0, s2 = 0;  // Goertzel
        // A sound that ends inside the window is measured on the frames it has. The Hann curve
        // keeps its full width, so such a sound is cut off before the curve has faded out.
        for (std::size_t i = 0; i < frames && start + i < b.Frames(); ++i) {
            // The weight is 0 at the first frame and 1 at the middle, frame 2048 of 4096. Fading
            // the edges keeps a strong tone from leaking into distant frequencies.
            const double hann = 0.5 - 0.5 * std::cos(TAU * static_cast<double>(i) / static_cast<double>(frames));
            const double s0 = b.samples[start + i] * hann + coeff * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        // Squared magnitude from the last two states alone. It is not normalised, which is fine
        // because candidates are only compared with others over the same frames.
        const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
        // Starting from -1 lets the first candidate win even at zero power, so silence reports
        // lowHz. On a tie the lower frequency stays.
        if (power > best) best = power, bestHz = hz;
    }
    return bestHz;
}

TEST_F(SoundsTest, path_steps_climb_the_pentatonic_from_c5) {
    // Fixes the scale to an absolute pitch; the interval checks below compare only neighbours and
    // would accept the whole scale shifted.
    EXPECT_NEAR(CellSelectedHz(1), 523.25, 0.01);
    double previousHeard = 0;
    for (int step = 1; step <= 12; ++step) {
        SCOPED_TRACE(step);
        // Skips the first 5 ms, so the measurement leans on the ringing note more than on its
        // onset.
        const double heard = DominantHz(Sound("CellSelected" + std::to_string(step)), 0.005, 4096, 300, 3000);
        EXPECT_NEAR(heard, CellSelectedHz(step), CellSelectedHz(step) * 0.01) << "what plays is what was designed";
        // The smallest allowed interval, a whole tone, is a ratio of about 1.122. Even with both
        // measurements 1% off towards each other about 1.10 remains, so 1.05 leaves room.
        EXPECT_GT(heard, previousHeard * 1.05) << "each step audibly higher than the last";
        previousHeard = heard;
        // Step 1 has no predecessor, and CellSelectedHz(0) throws.
        if (step > 1) {
            // Pentatonic steps are a whole tone or a minor third: nothing smaller, nothing larger.
            const double semitones = 12 * std::log2(CellSelectedHz(step) / CellSelectedHz(step - 1));
            EXPECT_TRUE(std::abs(semitones - 2) < 1e-9 || std::abs(semitones - 3) < 1e-9) << semitones;
        }
    }
    EXPECT_THROW(CellSelectedHz(0), std::invalid_argument);
    EXPECT_THROW(CellSelectedHz(13), std::invalid_argument);
}

TEST_F(SoundsTest, ticks_move_in_opposite_directions) {
    const AudioBuffer placed = Sound("MarkerPlaced"), removed = Sound("MarkerRemoved");
    // At 44100 Hz, 1024 frames last about 23 ms, so the window at 0 and the one at 45 ms do not
    // overlap. A longer window would blur the glide between them.
    const double placedStart = DominantHz(placed, 0.0, 1024, 600, 1600);
    const double placedEnd = DominantHz(placed, 0.045, 1024, 600, 1600);
    const double removedStart = DominantHz(removed, 0.0, 1024, 600, 1600);
    const double removedEnd = DominantHz(removed, 0.045, 1024, 600, 1600);
    // The pitch has to move by a clear tenth: from 1000 Hz the placed tick must end above 1100,
    // and the removed tick below about 909.
    EXPECT_GT(placedEnd, placedStart * 1.1);
    EXPECT_LT(removedEnd, removedStart / 1.1);
}

TEST_F(SoundsTest, rendering_again_gives_the_same_bytes) {
    for (const std::string& name : GAME_SOUNDS) {
        SCOPED_TRACE(name);
        // This second render happens in the same process, so state carried over from the first one
        // would show up as a difference too.
        EXPECT_TRUE(EncodeWav(RenderSound(name)) == Files().at(name));
    }
}

}  // namespace
}  // namespace synth
