#pragma once
// Ogg Vorbis for the music loops (and the browser's effects): a tenth of the size of 16-bit PCM, which matters most for the
// browser build, whose resources are downloaded before the game starts. The stream's serial number
// is fixed, so the same music gives the same bytes on every run.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Audio.h"

namespace synth {

// Vorbis quality for the music: -0.1 (smallest) to 1.0; 0.4 keeps the mix clean at a tenth of the size.
inline constexpr float MUSIC_OGG_QUALITY = 0.4f;
// The browser downloads the music before the first frame: a lower step there, still clean on a phone's speaker.
inline constexpr float DOWNLOAD_MUSIC_OGG_QUALITY = 0.1f;
// The effects are short and sharp-edged, where the encoder's pre-echo shows first: one step higher.
inline constexpr float EFFECT_OGG_QUALITY = 0.5f;

// Encodes the buffer (any rate, one or two channels); empty on an encoder failure.
std::vector<std::uint8_t> EncodeOgg(const AudioBuffer& buffer, float quality);

// Writes the encoded file; false when it cannot be encoded or written.
bool WriteOgg(const std::string& path, const AudioBuffer& buffer, float quality);

// Decodes a whole file back to samples in [-1, 1]; nothing when the bytes are not Ogg Vorbis.
std::optional<AudioBuffer> DecodeOgg(const std::vector<std::uint8_t>& bytes);

}  // namespace synth
