#pragma once
// RIFF/WAVE, 16-bit PCM: the only format the game's loader needs, written by hand so the tool has no
// dependency beyond the standard library.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Audio.h"

namespace synth {

// Quantises to 16 bits (rounded, clamped at full scale) and wraps the data in a canonical 44-byte header.
std::vector<std::uint8_t> EncodeWav(const AudioBuffer& buffer);

// Writes the encoded file; false when the file cannot be written.
bool WriteWav(const std::string& path, const AudioBuffer& buffer);

struct WavInfo {
    std::uint16_t format = 0;  // 1 = PCM
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint32_t riffSize = 0;  // as stored: file size minus 8
    std::uint32_t dataSize = 0;
    std::vector<std::int16_t> samples;  // interleaved
};

// Reads back a file in the layout EncodeWav writes (other chunks before "data" are skipped); nothing
// when the bytes are not a 16-bit PCM WAVE file.
std::optional<WavInfo> DecodeWav(const std::vector<std::uint8_t>& bytes);

// Full scale as a fraction: the decoded 16-bit sample as a double in [-1, 1).
inline double ToUnit(std::int16_t s) { return s / 32768.0; }

}  // namespace synth
