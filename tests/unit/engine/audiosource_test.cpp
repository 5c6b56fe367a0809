/*
 * Checks how clips are loaded and how a source keeps its play state, without real sound output.
 * The fixture writes small WAV and Ogg files into a temporary folder, makes that the resource root
 * and installs a fake device that records what it is asked to do. Tests play clips, advance game
 * time with RunFrames and compare the source's own answer with the device's records. The two are
 * separate: a source counts as playing for its clip's length even when the device is silent,
 * absent or unable to decode.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/AppServices.h"
#include "platform/Audio.h"
#include "platform/FrameLoop.h"
#include "platform/Resources.h"
#include "platform/engine/Backends.h"
#include "platform/engine/World.h"
#include "LogCapture.h"

using platform::AudioClip;
using platform::AudioClipData;
using platform::AudioSource;

namespace {

// Records what the sources ask of the device; plays on the channel it is offered, offset by a fixed
// amount so a test can tell the device's voice from the source's own index.
class FakeAudioDevice : public platform::engine::AudioDevice {
public:
    // One recorded request to start a sound. The preferred field is the channel index the source
    // offered, not the voice it was given back.
    struct PlayCall {
        std::string path;
        float volume;
        bool loop;
        int preferred;
    };
    // A source that offers channel 3 is given voice 103. A later stop or volume change sent to 3
    // would show that the source ignored the voice returned by Play.
    static constexpr int VOICE_OFFSET = 100;

    bool Audible() const override { return audible; }
    // The file is recorded before the decode switch is looked at, so a failed attempt still
    // appears in loaded. On failure the clip is left as it was, with native unchanged.
    bool Load(AudioClipData& clip, const std::string& file) override {
        loaded.push_back(file);
        if (!decodes) return false;
        // The address of token serves as a non-null marker that tests can compare. It owns
        // nothing, so Free only has to record the path and reset the pointer.
        clip.native = &token;
        clip.length = 99;  // deliberately wrong: the file's own header must win
        return true;
    }
    void Free(AudioClipData& clip) override {
        freed.push_back(clip.path);
        clip.native = nullptr;
    }
    int Play(const AudioClipData& clip, float volume, bool loop, int preferred) override {
        plays.push_back({clip.path, volume, loop, preferred});
        return preferred + VOICE_OFFSET;
    }
    void Volume(int channel, float volume) override { volumes.emplace_back(channel, volume); }
    void Stop(int channel) override { stops.push_back(channel); }
    void PauseAll(bool) override {}

    bool audible = true;
    bool decodes = true;
    int token = 0;
    std::vector<std::string> loaded, freed;
    std::vector<PlayCall> plays;
    std::vector<std::pair<int, float>> volumes;
    std::vector<int> stops;
};

std::string MakeTempFolder() {
    // mkdtemp replaces the six X characters in place, so the string returned afterwards is the
    // real folder name. It needs a writable buffer, which is why the pattern is a non-const
    // string.
    std::string pattern = ::testing::TempDir() + "/audio-XXXXXX";
    EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
    return pattern;
}

// Both file formats store numbers low byte first. 44100 is 0xAC44, so this appends 0x44 and then
// 0xAC; bits above the sixteenth are dropped.
void Put16(std::string& b, std::uint32_t v) {
    for (int i = 0; i < 2; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put32(std::string& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
// The low half goes first, which keeps the whole eight bytes in low-to-high order.
void Put64(std::string& b, std::uint64_t v) {
    Put32(b, static_cast<std::uint32_t>(v));
    Put32(b, static_cast<std::uint32_t>(v >> 32));
}

// A 16-bit PCM WAV of the given length, with an extra chunk before the samples as editors write them.
std::string Wav(double seconds, int rate, int channels) {
    // Half a second at 44100 Hz in mono gives 22050 frames and, at two bytes a sample, 44100 bytes
    // of data.
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t dataSize = frames * 2 * static_cast<std::uint32_t>(channels);
    std::string b = "RIFF";
    // The RIFF size counts what follows this field: 4 bytes for "WAVE", 24 for the fmt chunk, 12
    // for the padded LIST chunk, 8 for the data header, then the samples.
    Put32(b, 36 + 12 + dataSize);
    b += "WAVEfmt ";
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, static_cast<std::uint32_t>(channels));
    Put32(b, static_cast<std::uint32_t>(rate));
    Put32(b, static_cast<std::uint32_t>(rate * channels * 2));
    Put16(b, static_cast<std::uint32_t>(channels * 2));
    Put16(b, 16);
    b += "LIST";
    Put32(b, 3);  // odd size: the reader must skip the pad byte
    // The explicit length of 4 keeps the trailing zero as the pad byte. Built from the literal
    // alone, the string would end after "abc" and the data chunk would start one byte early.
    b += std::string("abc\0", 4);
    b += "data";
    Put32(b, dataSize);
    b += std::string(dataSize, '\0');
    return b;
}

// An Ogg page header with the given granule position and payload.
std::string OggPage(std::uint64_t granule, const std::string& payload) {
    std::string b = "OggS";
    b.push_back(0);
    b.push_back(0);
    Put64(b, granule);
    Put32(b, 1);  // serial
    Put32(b, 0);  // sequence
    Put32(b, 0);  // checksum (not checked)
    // One segment, with its length in the next byte. The payload must stay below 255 bytes, since
    // in Ogg a segment length of 255 means the packet continues. The payloads used here are 32 and
    // 30 bytes.
    b.push_back(1);
    b.push_back(static_cast<char>(payload.size()));
    return b + payload;
}

// The two pages that carry what a length needs: the Vorbis identification header and the last page.
std::string Ogg(std::uint32_t rate, std::uint64_t samples) {
    std::string id = "\x01vorbis";
    Put32(id, 0);
    id.push_back(2);
    Put32(id, rate);
    id += std::string(16, '\0');
    // The length is the last page's granule position over the rate: 44100 / 22050 is 2 seconds for
    // the theme. The middle page holds half the samples, so a reader that stopped there would
    // report 1 second.
    return OggPage(0, id) + OggPage(samples / 2, std::string(30, 'x')) + OggPage(samples, std::string(30, 'y'));
}

void RunFrames(int n) {
    // Time moves by a fixed step per frame and not by the clock, so the play times checked below
    // do not depend on how fast the test runs.
    for (int i = 0; i < n; ++i) platform::engine::World::Get().RunFrame(platform::Time::FIXED_STEP, false);
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = MakeTempFolder();
        std::system(("mkdir -p '" + root + "/Sounds' '" + root + "/Music'").c_str());
        Write("Sounds/Half.wav", Wav(0.5, 44100, 1));
        Write("Music/Theme.ogg", Ogg(22050, 44100));
        // The resource root is shared by the whole program, so the old one is kept for TearDown to
        // put back.
        previousRoot = platform::Resources::Root();
        platform::Resources::Root(root);
        platform::engine::SetAudio(&device);
    }
    void TearDown() override {
        // The device is a member of this fixture, so the global pointer to it must be withdrawn
        // before the fixture is destroyed.
        platform::engine::SetAudio(nullptr);
        platform::Resources::Root(previousRoot);
        std::system(("rm -rf '" + root + "'").c_str());
    }
    void Write(const std::string& relative, const std::string& bytes) {
        std::ofstream(root + "/" + relative, std::ios::binary) << bytes;
    }
    std::string root, previousRoot;
    FakeAudioDevice device;
};

TEST_F(AudioSourceTest, clip_lengths_come_from_the_files) {
    AudioClip half = platform::LoadAudioClip("Sounds/Half");
    ASSERT_NE(half, nullptr);
    EXPECT_FLOAT_EQ(platform::ClipLength(half), 0.5f);
    AudioClip theme = platform::LoadAudioClip("Music/Theme");
    ASSERT_NE(theme, nullptr);
    EXPECT_FLOAT_EQ(platform::ClipLength(theme), 2.0f);
    // Lengths are known without decoding; the device decodes a clip only when it is first played.
    EXPECT_TRUE(device.loaded.empty());
    AudioSource source;
    source.Clip(half).Play();
    source.Clip(theme).Play();
    // The third play uses a clip that is already decoded: three plays must leave only two entries
    // in loaded.
    source.Clip(half).Play();
    EXPECT_EQ(half->native, &device.token);
    EXPECT_EQ(device.loaded, (std::vector<std::string>{root + "/Sounds/Half.wav", root + "/Music/Theme.ogg"}));
    // A null clip has length zero, so callers may ask without checking first.
    EXPECT_EQ(platform::ClipLength(nullptr), 0.0f);
}

TEST_F(AudioSourceTest, a_silent_device_never_decodes) {
    device.audible = false;
    AudioClip half = platform::LoadAudioClip("Sounds/Half");
    AudioSource source;
    source.Clip(half).Play();
    // The play state is timed from the length in the file header, so it needs no decoded samples.
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(device.loaded.empty());
}

TEST_F(AudioSourceTest, wav_is_preferred_and_clips_are_cached) {
    Write("Sounds/Both.wav", Wav(0.25, 8000, 2));
    // The two files differ in length so the result tells which was read: the Ogg would last 80000
    // / 8000 = 10 seconds, the WAV lasts 0.25.
    Write("Sounds/Both.ogg", Ogg(8000, 80000));
    AudioClip first = platform::LoadAudioClip("Sounds/Both");
    AudioClip second = platform::LoadAudioClip("Sounds/Both");
    ASSERT_NE(first, nullptr);
    // Equal pointers mean that both calls gave the same clip object, not two clips with equal
    // contents.
    EXPECT_EQ(first, second);
    EXPECT_FLOAT_EQ(platform::ClipLength(first), 0.25f);
    AudioSource source;
    source.Clip(first).Play();
    EXPECT_EQ(device.loaded, std::vector<std::string>{root + "/Sounds/Both.wav"});
}

TEST_F(AudioSourceTest, missing_and_unsafe_clips_are_null_and_logged_once) {
    LogCapture log;
    EXPECT_EQ(platform::LoadAudioClip("Sounds/Nope"), nullptr);
    // The second request fails as the first did but adds no log line, so the count below stays at
    // 1.
    EXPECT_EQ(platform::LoadAudioClip("Sounds/Nope"), nullptr);
    EXPECT_EQ(log.CountExact("Missing sound: Sounds/Nope"), 1);
    EXPECT_EQ(platform::LoadAudioClip("../Sounds/Half"), nullptr);
    EXPECT_EQ(log.CountExact("Refused resource path: ../Sounds/Half"), 1);
}

TEST_F(AudioSourceTest, garbage_file_is_unreadable) {
    // With no valid header and a device that refuses to decode, nothing can supply a length.
    // Loading then gives null and leaves a message, whose wording is not fixed here.
    device.decodes = false;
    Write("Sounds/Noise.wav", "this is not a sound file");
    LogCapture log;
    EXPECT_EQ(platform::LoadAudioClip("Sounds/Noise"), nullptr);
    EXPECT_FALSE(log.lines.empty());
}

TEST_F(AudioSourceTest, clip_the_device_cannot_decode_still_times_play) {
    device.decodes = false;
    AudioClip clip = platform::LoadAudioClip("Sounds/Half");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->native, nullptr);
    AudioSource source;
    // The header is valid, so the clip has a length although decoding fails. The source runs for
    // that length, but the device gets no Play call.
    source.Clip(clip).Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(device.plays.empty());
}

TEST_F(AudioSourceTest, clip_is_freed_through_the_device) {
    {
        // Each clip's only reference ends with its block, and that is what triggers the free. The
        // first has a native handle and must reach the device.
        auto clip = std::make_shared<AudioClipData>();
        clip->path = "Sounds/Own";
        clip->native = &device.token;
    }
    {
        auto silent = std::make_shared<AudioClipData>();
        silent->path = "Sounds/Silent";  // nothing decoded: nothing to free
    }
    EXPECT_EQ(device.freed, std::vector<std::string>{"Sounds/Own"});
}

TEST_F(AudioSourceTest, one_shot_plays_for_its_length_on_game_time) {
    AudioSource source;
    source.Clip(platform::LoadAudioClip("Sounds/Half")).Volume(0.5f);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    ASSERT_EQ(device.plays.size(), 1u);
    EXPECT_EQ(device.plays[0].path, "Sounds/Half");
    EXPECT_FLOAT_EQ(device.plays[0].volume, 0.5f);
    EXPECT_FALSE(device.plays[0].loop);
    EXPECT_TRUE(source.IsPlaying());
    // The half-second clip must still be playing after 29 frames and be over after 31. Frame 30 is
    // left unchecked, as the end falls close to it.
    RunFrames(29);
    EXPECT_TRUE(source.IsPlaying());
    RunFrames(2);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, play_restarts_from_the_beginning) {
    AudioSource source;
    source.Clip(platform::LoadAudioClip("Sounds/Half"));
    source.Play();
    RunFrames(20);
    // Playing again resets the timer and makes a second request to the device, instead of letting
    // the first run continue.
    source.Play();
    RunFrames(20);  // 40 frames after the first start, 20 after the second
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(device.plays.size(), 2u);
    RunFrames(11);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, loop_plays_until_stopped) {
    AudioSource source;
    source.Clip(platform::LoadAudioClip("Sounds/Half")).Loop(true);
    source.Play();
    ASSERT_EQ(device.plays.size(), 1u);
    EXPECT_TRUE(device.plays[0].loop);
    // 200 frames go far beyond the clip's half second, so only the loop flag can keep the source
    // playing.
    RunFrames(200);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    ASSERT_FALSE(device.stops.empty());
    // Stop must name the voice that Play returned, not the index the source offered.
    EXPECT_EQ(device.stops.back(), device.plays[0].preferred + FakeAudioDevice::VOICE_OFFSET);
}

TEST_F(AudioSourceTest, volume_reaches_the_sources_own_voice_while_playing) {
    AudioSource a, b;
    a.Clip(platform::LoadAudioClip("Sounds/Half"));
    b.Clip(platform::LoadAudioClip("Music/Theme"));
    a.Volume(0.3f);  // not playing: stored only
    EXPECT_TRUE(device.volumes.empty());
    a.Play();
    b.Play();
    ASSERT_EQ(device.plays.size(), 2u);
    // Sources alive at the same time must offer different channels, or one would take over the
    // other's voice.
    EXPECT_NE(device.plays[0].preferred, device.plays[1].preferred);
    EXPECT_FLOAT_EQ(device.plays[0].volume, 0.3f);
    b.Volume(0.15f);
    ASSERT_EQ(device.volumes.size(), 1u);
    EXPECT_EQ(device.volumes[0].first, device.plays[1].preferred + FakeAudioDevice::VOICE_OFFSET);
    EXPECT_FLOAT_EQ(device.volumes[0].second, 0.15f);
    RunFrames(40);  // a has ended, b plays on
    // The source's sound is over and its voice may belong to something else by now, so the new
    // volume must not be sent: the count stays at 1.
    a.Volume(1);
    EXPECT_EQ(device.volumes.size(), 1u);
}

TEST_F(AudioSourceTest, volume_is_clamped_to_unit_range) {
    AudioSource source;
    // A fade lowering by fixed steps overshoots below zero on its last step.
    EXPECT_FLOAT_EQ(source.Volume(-0.05f).Volume(), 0.0f);
    // The setter returns the source, so the value read back is the one stored after clamping: 1.5
    // becomes 1, while 0.2 below passes unchanged.
    EXPECT_FLOAT_EQ(source.Volume(1.5f).Volume(), 1.0f);
    EXPECT_FLOAT_EQ(source.Volume(0.2f).Volume(), 0.2f);
}

TEST_F(AudioSourceTest, channel_index_is_freed_with_its_source) {
    AudioClip clip = platform::LoadAudioClip("Sounds/Half");
    int reused = -1;
    {
        AudioSource gone;
        gone.Clip(clip).Play();
        ASSERT_FALSE(device.plays.empty());
        reused = device.plays.back().preferred;
    }
    EXPECT_EQ(device.stops.back(), reused + FakeAudioDevice::VOICE_OFFSET);  // its sound ends with it
    AudioSource next;
    next.Clip(clip).Play();
    // The index offered by the destroyed source is offered again by the next one, so sources that
    // come and go do not use up the channels.
    EXPECT_EQ(device.plays.back().preferred, reused);
}

TEST_F(AudioSourceTest, without_device_or_clip_the_play_state_still_follows_game_time) {
    // From here on there is no installed device, yet the clip still loads and its header still
    // gives the half second that is timed below.
    platform::engine::SetAudio(nullptr);
    EXPECT_FALSE(platform::AudioDeviceAudible());
    AudioClip clip = platform::LoadAudioClip("Sounds/Half");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->native, nullptr);
    AudioSource silent;
    silent.Clip(clip).Play();
    EXPECT_TRUE(silent.IsPlaying());
    RunFrames(31);
    EXPECT_FALSE(silent.IsPlaying());

    AudioSource empty;
    empty.Play();
    EXPECT_FALSE(empty.IsPlaying());  // nothing to play lasts no time
    // A looping source has no end to reach, so it counts as playing until stopped, even without a
    // clip.
    empty.Loop(true).Play();
    EXPECT_TRUE(empty.IsPlaying());
    EXPECT_TRUE(device.plays.empty());
}

TEST_F(AudioSourceTest, audible_follows_the_device) {
    EXPECT_TRUE(platform::AudioDeviceAudible());
    device.audible = false;
    EXPECT_FALSE(platform::AudioDeviceAudible());
}

}  // namespace
