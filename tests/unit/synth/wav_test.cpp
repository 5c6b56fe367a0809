// The WAV writer and reader: header fields, data length, quantisation and rejection of other formats.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Wav.h"

namespace synth {
namespace {

// Samples rise evenly from -0.9 to just under 0.9 across the interleaved data, staying clear of
// the clamp. One channel and four frames give -0.9, -0.45, 0, 0.45; zero frames give an empty
// buffer.
AudioBuffer Ramp(int rate, int channels, std::size_t frames) {
    AudioBuffer b;
    b.sampleRate = rate;
    b.channels = channels;
    const std::size_t samples = frames * static_cast<std::size_t>(channels);
    for (std::size_t i = 0; i < samples; ++i)
        b.samples.push_back(-0.9 + 1.8 * static_cast<double>(i) / static_cast<double>(samples));
    return b;
}

std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    std::uint32_t value = 0;
    // Walks from the highest byte down, since the file stores the lowest first: 2C 01 00 00 reads
    // as 300. Testing before decrementing lets the unsigned index reach 0 and still end the loop.
    for (std::size_t k = 4; k-- > 0;) value = value << 8 | b[at + k];
    return value;
}

TEST(WavTest, header_fields_and_lengths_for_every_layout_we_write) {
    struct Case {
        int rate, channels;
        std::size_t frames;
    };
    // Covers stereo, a sound with no frames, which must still give a full header, and a single
    // frame. The 777 stereo frames make 1554 samples, 3108 data bytes and a file of 3152.
    for (const Case c : {Case{44100, 1, 1000}, Case{22050, 2, 777}, Case{44100, 1, 0}, Case{22050, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " ch, " << c.frames << " frames");
        const std::vector<std::uint8_t> bytes = EncodeWav(Ramp(c.rate, c.channels, c.frames));
        const std::size_t samples = c.frames * static_cast<std::size_t>(c.channels);
        const std::uint32_t data = static_cast<std::uint32_t>(samples * 2);
        // Stops the case on a wrong size, because the checks below read at fixed offsets inside
        // the 44-byte header.
        ASSERT_EQ(bytes.size(), 44u + data);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
        EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
        // The RIFF size leaves out its own first 8 bytes, hence 36 and not 44 on top of the data.
        EXPECT_EQ(Le32(bytes, 4), 36u + data);
        EXPECT_EQ(Le32(bytes, 16), 16u);  // fmt chunk size for plain PCM
        EXPECT_EQ(Le32(bytes, 40), data);

        const auto info = DecodeWav(bytes);
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->format, 1);
        EXPECT_EQ(info->channels, c.channels);
        EXPECT_EQ(info->sampleRate, static_cast<std::uint32_t>(c.rate));
        EXPECT_EQ(info->byteRate, static_cast<std::uint32_t>(c.rate * c.channels * 2));
        EXPECT_EQ(info->blockAlign, c.channels * 2);
        EXPECT_EQ(info->bitsPerSample, 16);
        EXPECT_EQ(info->samples.size(), samples);
    }
}

TEST(WavTest, samples_round_and_clamp_symmetrically) {
    AudioBuffer b;
    b.channels = 1;
    // Full scale is 32767 both ways, so -1.0 becomes -32767 and -32768 is not used. Values beyond
    // full scale clamp. 0.5 scales to 16383.5 and rounds away from zero to 16384, and the last two
    // inputs sit on either side of half a step.
    b.samples = {0.0, 1.0, -1.0, 2.5, -7.0, 0.5, -0.5, 1.0 / 32767.0 * 0.49, 1.0 / 32767.0 * 0.51};
    const auto info = DecodeWav(EncodeWav(b));
    ASSERT_TRUE(info.has_value());
    const std::vector<std::int16_t> expected = {0, 32767, -32767, 32767, -32767, 16384, -16384, 0, 1};
    EXPECT_EQ(info->samples, expected);
}

TEST(WavTest, stereo_keeps_channel_order) {
    AudioBuffer b;
    b.channels = 2;
    b.sampleRate = 22050;
    // Two interleaved frames: 0.25 and -0.25, then 0.5 and -0.5. The opposite signs reveal swapped
    // channels.
    b.samples = {0.25, -0.25, 0.5, -0.5};
    const auto info = DecodeWav(EncodeWav(b));
    ASSERT_TRUE(info.has_value());
    EXPECT_GT(info->samples[0], 0);
    EXPECT_LT(info->samples[1], 0);
    EXPECT_NEAR(ToUnit(info->samples[2]), 0.5, 1e-4);
    EXPECT_NEAR(ToUnit(info->samples[3]), -0.5, 1e-4);
}

TEST(WavTest, reader_rejects_what_is_not_sixteen_bit_pcm) {
    std::vector<std::uint8_t> good = EncodeWav(Ramp(44100, 1, 16));
    EXPECT_FALSE(DecodeWav({}).has_value());
    // Thirty bytes end inside the fmt chunk, before any data chunk.
    EXPECT_FALSE(DecodeWav(std::vector<std::uint8_t>(good.begin(), good.begin() + 30)).has_value());

    std::vector<std::uint8_t> notRiff = good;
    notRiff[0] = 'X';
    EXPECT_FALSE(DecodeWav(notRiff).has_value());

    std::vector<std::uint8_t> eightBit = good;
    // Offset 34 is the low byte of the bits-per-sample field. The high byte is already 0, so the
    // field now reads 8 while the rest of the file stays as it was.
    eightBit[34] = 8;
    EXPECT_FALSE(DecodeWav(eightBit).has_value());

    std::vector<std::uint8_t> truncatedData = good;
    // Drops one sample but leaves the header alone: it still announces 32 data bytes and only 30
    // follow.
    truncatedData.resize(truncatedData.size() - 2);
    EXPECT_FALSE(DecodeWav(truncatedData).has_value());
}

}  // namespace
}  // namespace synth
