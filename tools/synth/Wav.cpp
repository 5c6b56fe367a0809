/*
 * Converts an AudioBuffer to the bytes of a 16-bit PCM WAVE file and reads such bytes back.
 * EncodeWav appends header and samples through the Put helpers, and WriteWav saves the result.
 * DecodeWav walks the chunks with the Get helpers and TagAt, which do no bounds checks, so it
 * compares sizes before each read.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace synth {
namespace {

// Low byte first whatever the host's byte order: 0x1234 is stored as 34 12.
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

// Takes exactly four characters and writes no terminator.
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

std::uint16_t Get16(const std::vector<std::uint8_t>& in, std::size_t at) {
    return static_cast<std::uint16_t>(in[at] | (in[at + 1] << 8));
}

std::uint32_t Get32(const std::vector<std::uint8_t>& in, std::size_t at) {
    return static_cast<std::uint32_t>(in[at]) | (static_cast<std::uint32_t>(in[at + 1]) << 8) |
           (static_cast<std::uint32_t>(in[at + 2]) << 16) | (static_cast<std::uint32_t>(in[at + 3]) << 24);
}

bool TagAt(const std::vector<std::uint8_t>& in, std::size_t at, const char* tag) {
    return std::equal(tag, tag + 4, in.begin() + static_cast<std::ptrdiff_t>(at));
}

// Clamping comes before the cast, so loud input cannot overflow. 0.5 scales to 16383.5 and rounds
// to 16384; -1 gives -32767.
std::int16_t Quantise(double x) {
    // 32767 rather than 32768 so that +1 and -1 stay symmetric.
    const double scaled = std::round(std::clamp(x, -1.0, 1.0) * 32767.0);
    return static_cast<std::int16_t>(scaled);
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const AudioBuffer& buffer) {
    const auto channels = static_cast<std::uint16_t>(buffer.channels);
    const auto rate = static_cast<std::uint32_t>(buffer.sampleRate);
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(channels * 2);
    // Sizes are 32-bit fields, so the encoded file must stay below 4 GiB. One second of 44100 Hz
    // stereo has a blockAlign of 4 and a dataSize of 176400.
    const auto dataSize = static_cast<std::uint32_t>(buffer.Frames() * blockAlign);

    std::vector<std::uint8_t> out;
    out.reserve(44 + dataSize);
    PutTag(out, "RIFF");
    // 36 is the part of the 44-byte header that follows this field.
    Put32(out, 36 + dataSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * blockAlign);
    Put16(out, blockAlign);
    Put16(out, 16);
    PutTag(out, "data");
    // dataSize is even, as each sample takes two bytes, so no padding byte is needed after the
    // data.
    Put32(out, dataSize);
    const std::size_t count = buffer.Frames() * static_cast<std::size_t>(channels);
    for (std::size_t i = 0; i < count; ++i) Put16(out, static_cast<std::uint16_t>(Quantise(buffer.samples[i])));
    return out;
}

bool WriteWav(const std::string& path, const AudioBuffer& buffer) {
    const std::vector<std::uint8_t> bytes = EncodeWav(buffer);
    // Binary mode stops platforms such as Windows from expanding 0x0A bytes into two.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

std::optional<WavInfo> DecodeWav(const std::vector<std::uint8_t>& bytes) {
    // The length test must come first, as TagAt reads up to byte 11.
    if (bytes.size() < 12 || !TagAt(bytes, 0, "RIFF") || !TagAt(bytes, 8, "WAVE")) return std::nullopt;
    WavInfo info;
    info.riffSize = Get32(bytes, 4);
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = Get32(bytes, at + 4);
        const std::size_t body = at + 8;
        // A chunk that claims more bytes than remain rejects the whole input; the reads below rely
        // on this.
        if (body + size > bytes.size()) return std::nullopt;
        // A longer format chunk is accepted and its extra bytes skipped; a shorter one is passed
        // over and leaves haveFormat false.
        if (TagAt(bytes, at, "fmt ") && size >= 16) {
            info.format = Get16(bytes, body);
            info.channels = Get16(bytes, body + 2);
            info.sampleRate = Get32(bytes, body + 4);
            info.byteRate = Get32(bytes, body + 8);
            info.blockAlign = Get16(bytes, body + 12);
            info.bitsPerSample = Get16(bytes, body + 14);
            haveFormat = true;
        } else if (TagAt(bytes, at, "data")) {
            // The format has to precede the data, since the samples are interpreted as soon as
            // they are found.
            if (!haveFormat || info.format != 1 || info.bitsPerSample != 16) return std::nullopt;
            info.dataSize = size;
            // An odd size drops its last byte here, while dataSize keeps the stored value.
            info.samples.resize(size / 2);
            for (std::size_t i = 0; i < info.samples.size(); ++i)
                info.samples[i] = static_cast<std::int16_t>(Get16(bytes, body + 2 * i));
            return info;
        }
        // A chunk of size 5 advances by 8 + 5 + 1 = 14 bytes.
        at = body + size + (size & 1);  // chunks are padded to even length
    }
    return std::nullopt;
}

}  // namespace synth
