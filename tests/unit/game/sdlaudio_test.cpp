// The SDL sound device on SDL's disk driver: a real output (not the dummy one) that writes what it
// mixes to a file, so a test can hear whether a sound came out, and when.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/AudioDevice.h"
#include "platform/sdl/SdlAudio.h"

namespace {

using platform::AudioClipData;
using platform::sdl::SdlAudioDevice;

// Samples written so far that are not silence.
std::size_t LoudSamples(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t loud = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto sample = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                      (static_cast<unsigned char>(bytes[i + 1]) << 8));
        if (sample > 64 || sample < -64) ++loud;
    }
    return loud;
}

bool Exists(const std::string& file) { return ::access(file.c_str(), F_OK) == 0; }

class SdlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        _out = ::testing::TempDir() + "/sdlaudio-" + std::to_string(::getpid()) + ".raw";
        std::remove(_out.c_str());
        ::setenv("SDL_DISKAUDIOFILE", _out.c_str(), 1);
        ::setenv("SDL_DISKAUDIODELAY", "1", 1);  // milliseconds between buffers: the test need not wait
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "disk");
    }
    void TearDown() override {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
        std::remove(_out.c_str());
    }
    // Waits (a few seconds at most) until the output holds sound.
    bool HeardWithin(int milliseconds) const {
        for (int waited = 0; waited < milliseconds; waited += 20) {
            if (LoudSamples(_out) > 0) return true;
            SDL_Delay(20);
        }
        return false;
    }
    std::string _out;
    const std::string _sound = std::string(HUESHAPE_TEST_RESOURCES) + "/Sounds/ButtonPress.wav";
};

// The window's device waits for the first frame before opening: what the game plays meanwhile is kept
// and heard once the output opens, and nothing is written before it is asked to open.
TEST_F(SdlAudioDeviceTest, a_sound_played_before_the_output_is_asked_to_open_is_heard_once_it_opens) {
    SdlAudioDevice device(SdlAudioDevice::Opening::WhenAsked);
    AudioClipData clip;
    clip.path = "ButtonPress";
    ASSERT_TRUE(device.Load(clip, _sound));
    EXPECT_TRUE(device.Audible());
    EXPECT_EQ(device.Play(clip, 1, false, 3), 3);
    SDL_Delay(150);
    EXPECT_FALSE(Exists(_out)) << "the output opened before it was asked to";
    device.OpenOutputSoon();
    EXPECT_TRUE(HeardWithin(4000));
    EXPECT_TRUE(device.Audible());
    device.Free(clip);
}

// Opening at once (the default) needs no call: the same sound is heard all the same.
TEST_F(SdlAudioDeviceTest, a_device_opening_at_once_plays_without_being_asked) {
    SdlAudioDevice device;
    AudioClipData clip;
    clip.path = "ButtonPress";
    ASSERT_TRUE(device.Load(clip, _sound));
    EXPECT_EQ(device.Play(clip, 1, false, 3), 3);
    EXPECT_TRUE(HeardWithin(4000));
    // A later call to open changes nothing.
    device.OpenOutputSoon();
    device.Free(clip);
}

}  // namespace
