// The music loops, as the game decodes them: format, length in whole bars, level, a seamless join, and
// the files the tool writes.
#include <unistd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "Mastering.h"
#include "MusicDesigns.h"
#include "Ogg.h"
#include "Output.h"
#include "SoundDesigns.h"
#include "Wav.h"

namespace synth {
namespace {

const std::vector<std::string> GAME_MUSIC = {"MainTheme", "InGame", "ArcadeTheme", "CasualTheme"};

class MusicTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The loops as the game gets them: encoded as the tool writes them, then decoded.
        for (const std::string& name : MusicNames()) {
            Files()[name] = EncodeOgg(RenderMusic(name), MUSIC_OGG_QUALITY);
            const auto decoded = DecodeOgg(Files()[name]);
            if (decoded) Loops()[name] = *decoded;
        }
    }
    static std::map<std::string, std::vector<std::uint8_t>>& Files() {
        static std::map<std::string, std::vector<std::uint8_t>> files;
        return files;
    }
    static std::map<std::string, AudioBuffer>& Loops() {
        static std::map<std::string, AudioBuffer> loops;
        return loops;
    }
};

TEST_F(MusicTest, every_track_is_a_whole_number_of_bars_of_the_right_length) {
    ASSERT_EQ(MusicNames(), GAME_MUSIC);
    ASSERT_EQ(Loops().size(), GAME_MUSIC.size()) << "a track did not decode";
    for (const std::string& name : GAME_MUSIC) {
        SCOPED_TRACE(name);
        const AudioBuffer& b = Loops().at(name);
        const Arrangement a = MusicArrangement(name);
        EXPECT_EQ(b.sampleRate, MUSIC_RATE);
        EXPECT_EQ(b.channels, 2);
        // A bar must be a whole number of frames, or the loop would drift against the beat.
        const double barFrames = a.beatsPerBar * 60.0 / a.bpm * MUSIC_RATE;
        EXPECT_EQ(barFrames, std::floor(barFrames));
        EXPECT_EQ(static_cast<double>(b.Frames()), barFrames * a.bars);
        EXPECT_GE(b.Seconds(), 24.0);
        EXPECT_LE(b.Seconds(), 40.0);
    }
    EXPECT_THROW(MusicArrangement("Silence"), std::invalid_argument);
}

TEST_F(MusicTest, levels_are_even_and_nothing_clips) {
    for (const std::string& name : GAME_MUSIC) {
        SCOPED_TRACE(name);
        const AudioBuffer& b = Loops().at(name);
        EXPECT_LE(Peak(b), PEAK_CEILING + 1e-4);
        EXPECT_NEAR(20 * std::log10(Rms(b)), 20 * std::log10(MUSIC_LOUDNESS), 0.5);
    }
}

TEST_F(MusicTest, the_last_sample_flows_into_the_first) {
    for (const std::string& name : GAME_MUSIC) {
        SCOPED_TRACE(name);
        const AudioBuffer& b = Loops().at(name);
        const std::size_t n = b.Frames();
        for (int ch = 0; ch < 2; ++ch) {
            auto at = [&](std::size_t frame) { return b.samples[(frame % n) * 2 + static_cast<std::size_t>(ch)]; };
            // Compare the step across the join with the steps the music itself takes from sample to sample.
            std::vector<double> steps;
            for (std::size_t i = 1; i < n; ++i) steps.push_back(std::abs(at(i) - at(i - 1)));
            std::sort(steps.begin(), steps.end());
            const double typicalLarge = steps[steps.size() * 99 / 100];
            EXPECT_LE(std::abs(at(0) - at(n - 1)), typicalLarge) << "channel " << ch;
            // The slope carries on too: a click shows as a kink even when the values happen to be close.
            const double kink = std::abs(at(0) - 2 * at(n - 1) + at(n - 2));
            EXPECT_LE(kink, 2 * typicalLarge) << "channel " << ch;
            // And the level does not dip or jump: the loudness just before and after the join agrees.
            double before = 0, after = 0;
            const std::size_t span = MUSIC_RATE / 10;
            for (std::size_t i = 0; i < span; ++i) {
                before += at(n - 1 - i) * at(n - 1 - i);
                after += at(i) * at(i);
            }
            EXPECT_LT(std::abs(10 * std::log10(after / before)), 6.0) << "channel " << ch;
        }
    }
}

TEST_F(MusicTest, the_tool_writes_every_file_and_the_stamp_exactly_as_rendered) {
    namespace fs = std::filesystem;
    // A folder of this run's own: test runs may overlap on one machine.
    const fs::path dir = fs::temp_directory_path() / ("hueshape-synth-test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // Effects stored as Ogg by an earlier run must go, or they would stand beside the new WAV files.
    fs::create_directories(dir / "Sounds");
    for (const std::string& name : SoundNames()) std::ofstream(dir / "Sounds" / (name + ".ogg")) << "old";
    std::ostringstream log;
    ASSERT_TRUE(WriteAll(dir.string(), log)) << log.str();
    EXPECT_TRUE(fs::exists(dir / "Sounds" / ".stamp"));
    auto read = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    };
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(dir / "Sounds")) files += entry.path().extension() == ".wav";
    EXPECT_EQ(files, SoundNames().size());
    for (const std::string& name : SoundNames()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(read(dir / "Sounds" / (name + ".wav")) == EncodeWav(RenderSound(name)));
        EXPECT_FALSE(fs::exists(dir / "Sounds" / (name + ".ogg")));
    }
    // The music on disk matches the suite's own encoding: the same bytes on every run, a tenth or
    // less of the PCM size, and no WAV left beside it.
    for (const std::string& name : GAME_MUSIC) {
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> written = read(dir / "Music" / (name + ".ogg"));
        EXPECT_TRUE(written == Files().at(name));
        EXPECT_LT(written.size() * 10, EncodeWav(RenderMusic(name)).size());
        EXPECT_FALSE(fs::exists(dir / "Music" / (name + ".wav")));
    }
    fs::remove_all(dir);
}

// The browser's effects: Ogg files that decode to the rendered sound's length at a fraction of the
// WAV size, and replace the WAV files of an earlier run, which the game would find first.
TEST(OutputTest, effects_written_as_ogg_replace_the_wav_files_and_decode_to_their_sound) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("hueshape-synth-ogg-test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "Sounds");
    for (const std::string& name : SoundNames()) std::ofstream(dir / "Sounds" / (name + ".wav")) << "old";
    std::ostringstream log;
    ASSERT_TRUE(WriteAll(dir.string(), log, EffectFormat::Ogg)) << log.str();
    std::size_t oggBytes = 0, wavBytes = 0;
    for (const std::string& name : SoundNames()) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(fs::exists(dir / "Sounds" / (name + ".wav")));
        std::ifstream in(dir / "Sounds" / (name + ".ogg"), std::ios::binary);
        const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
        const auto decoded = DecodeOgg(bytes);
        ASSERT_TRUE(decoded.has_value());
        const AudioBuffer rendered = RenderSound(name);
        EXPECT_EQ(decoded->sampleRate, rendered.sampleRate);
        EXPECT_EQ(decoded->channels, rendered.channels);
        EXPECT_EQ(decoded->Frames(), rendered.Frames());
        oggBytes += bytes.size();
        wavBytes += EncodeWav(rendered).size();
    }
    EXPECT_LT(oggBytes * 4, wavBytes) << "the effects as Ogg are not much smaller than as WAV";
    fs::remove_all(dir);
}

TEST(OutputTest, an_unwritable_folder_is_reported_not_crashed_on) {
    std::ostringstream log;
    EXPECT_FALSE(WriteAll("/proc/hueshape-cannot-be-here", log));
    EXPECT_FALSE(log.str().empty());
}

}  // namespace
}  // namespace synth
