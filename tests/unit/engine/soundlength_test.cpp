// The sound-length reader on damaged headers: every file ends the walk with a length or a reason, at
// once, however large the sizes it claims.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/Audio.h"
#include "platform/Resources.h"
#include "platform/engine/SoundLength.h"
#include "LogCapture.h"

namespace {

// Bytes go out lowest first, as RIFF stores its numbers whatever the byte order of the machine:
// Put16(b, 0x0102) appends 02, then 01.
void Put16(std::string& b, std::uint32_t v) {
    for (int i = 0; i < 2; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put32(std::string& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// The claimed size is written as given and is not checked against the body, which lets a case lie
// about it. Nor is a pad byte added after an odd body; the caller has to supply it.
std::string Chunk(const std::string& name, std::uint32_t claimedSize, const std::string& body) {
    std::string b = name;
    Put32(b, claimedSize);
    return b + body;
}

// 8 kHz mono 16-bit: 16000 bytes a second.
std::string Format() {
    // The fields add up to 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes. With its 8-byte header the chunk
    // takes 24, so after the 12 bytes that open the file the next chunk starts at byte 36, the
    // offset the expected messages name.
    std::string f;
    Put16(f, 1);
    Put16(f, 1);
    Put32(f, 8000);
    Put32(f, 16000);
    Put16(f, 2);
    Put16(f, 16);
    return Chunk("fmt ", 16, f);
}

// The size field covers the word "WAVE" and the chunks but not the 8 bytes before them, hence the
// 4.
std::string Riff(const std::string& chunks) {
    std::string b = "RIFF";
    Put32(b, static_cast<std::uint32_t>(4 + chunks.size()));
    return b + "WAVE" + chunks;
}

class SoundLengthTest : public ::testing::Test {
protected:
    // mkdtemp writes the finished name into the buffer it is given, so the pattern has to be a
    // writable string. The old resource root is read before it is replaced, for TearDown to put
    // back.
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "/soundlength-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        std::system(("mkdir -p '" + root + "/Sounds'").c_str());
        previousRoot = platform::Resources::Root();
        platform::Resources::Root(root);
    }
    void TearDown() override {
        platform::Resources::Root(previousRoot);
        std::system(("rm -rf '" + root + "'").c_str());
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string file = root + "/Sounds/" + name;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // it, so the bytes are on file before the path is returned.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    std::string root, previousRoot;
};

TEST_F(SoundLengthTest, damaged_headers_end_with_a_reason) {
    const std::string samples(8000, '\0');  // half a second
    struct Case {
        const char* name;
        std::string bytes;
        float seconds;
        const char* problem;  // part of the reason; empty when the length is read
    };
    // Where the data chunk claims 16000 bytes, a full second, only 8000 follow, so 0.5 is
    // expected. Literals with a nul inside are given their length, since the string would
    // otherwise end at the first nul.
    const Case cases[] = {
        {"well formed", Riff(Format() + Chunk("data", 8000, samples)), 0.5f, ""},
        {"odd chunk padded", Riff(Format() + Chunk("LIST", 3, std::string("abc\0", 4)) + Chunk("data", 8000, samples)),
         0.5f, ""},
        {"truncated samples count what is there", Riff(Format() + Chunk("data", 16000, samples)), 0.5f, ""},
        {"data size near 2^32 in a small file", Riff(Format() + Chunk("data", 0xFFFFFFF0u, samples)), 0.5f, ""},
        // 8 + 0xFFFFFFF8 is 0 in 32 bits: the walk used to stand still on this chunk for ever.
        {"chunk size that wraps to no step", Riff(Format() + Chunk("LIST", 0xFFFFFFF8u, "") + Chunk("data", 8000, samples)),
         0, "the chunk \"LIST\" at byte 36 claims 4294967288 bytes, past the end of the file"},
        {"odd chunk size that wraps with its pad byte", Riff(Chunk("junk", 0xFFFFFFFFu, "") + Format()), 0,
         "claims 4294967295 bytes, past the end"},
        {"samples before the format", Riff(Chunk("data", 8000, samples) + Format()), 0, "no byte rate"},
        {"empty samples", Riff(Format() + Chunk("data", 0, "")), 0, "holds no samples"},
        {"no samples at all", Riff(Format()), 0, "no \"data\" chunk"},
        {"header only", std::string("RIFF\x04\0\0\0WAVE", 12), 0, "no \"data\" chunk"},
        {"not a sound", "this is not a sound file", 0, "neither a RIFF WAVE nor an Ogg file"},
        {"empty file", "", 0, "neither"},
        {"Ogg without a stream header", "OggS" + std::string(40, '\0'), 0, "no Vorbis or Opus header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::engine::SoundLength length = platform::engine::SoundFileLength(Write("case.wav", c.bytes));
        EXPECT_FLOAT_EQ(length.seconds, c.seconds);
        // Finding an empty string succeeds in any text, so a case that expects no problem needs
        // the comparison for equality instead.
        if (*c.problem) EXPECT_NE(length.problem.find(c.problem), std::string::npos) << length.problem;
        else EXPECT_EQ(length.problem, "");
    }
}

TEST_F(SoundLengthTest, a_walk_of_millions_of_empty_chunks_stops_at_its_bound) {
    std::string chunks = Format();
    // The chunks are well formed and a good data chunk follows them, so a walk that went on to the
    // end would find a length. Zero seconds shows that it stopped at the bound.
    for (int i = 0; i < 20000; ++i) chunks += Chunk("pad ", 0, "");
    const auto length = platform::engine::SoundFileLength(Write("many.wav", Riff(chunks + Chunk("data", 2, "ab"))));
    EXPECT_EQ(length.seconds, 0);
    EXPECT_NE(length.problem.find("more than 1024 chunks"), std::string::npos) << length.problem;
}

TEST_F(SoundLengthTest, an_unreadable_clip_is_logged_with_its_file_and_reason) {
    const std::string file = Write("Wrapped.wav", Riff(Format() + Chunk("LIST", 0xFFFFFFF8u, "")));
    LogCapture log;
    // The clip is asked for without its extension, yet the log line has to carry the full path of
    // the file that was found, and exactly once.
    EXPECT_EQ(platform::LoadAudioClip("Sounds/Wrapped"), nullptr);
    EXPECT_EQ(log.CountExact("Unreadable sound: " + file +
                             " (the chunk \"LIST\" at byte 36 claims 4294967288 bytes, past the end of the file)"),
              1);
}

}  // namespace
