/*
 * Turns sample buffers into Ogg Vorbis bytes and back, in memory; WriteOgg alone touches the disk.
 * EncodeOgg sets up an Encoder, sends three header packets, then feeds the samples block by block
 * and calls Drain after each, which moves packets into the Ogg stream and full pages into the
 * output. The order is fixed: headers before audio, and a zero-length write last. DecodeOgg goes
 * the other way, with vorbisfile pulling bytes through ReadMemory.
 */
#include "Ogg.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace synth {
namespace {

constexpr int STREAM_SERIAL = 0x48756573;
// Frames handed to the encoder at a time.
constexpr int BLOCK_FRAMES = 4096;

// The page only points into libogg's own buffers, which a later call on the stream may overwrite,
// so both parts are copied at once.
void Append(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// The encoder's state, released however the encoding ends.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    // Set once dsp, block and stream are all initialised. EncodeOgg can return before that, and
    // the destructor must then clear only info and comment.
    bool dspReady = false;
    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (dspReady) {
            // The analysis state refers to info, so info is cleared last.
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

// Feeds the encoded blocks of the analysis so far into the stream, appending every finished page.
void Drain(Encoder& e, std::vector<std::uint8_t>& out) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
        // No packet is taken here, because the bitrate engine hands them out through
        // vorbis_bitrate_flushpacket.
        vorbis_analysis(&e.block, nullptr);
        vorbis_bitrate_addblock(&e.block);
        while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
            ogg_stream_packetin(&e.stream, &packet);
            while (ogg_stream_pageout(&e.stream, &page)) Append(out, page);
        }
    }
}

struct MemoryFile {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;
};

// Behaves like fread over the vector: it copies at most what is left, so the position never passes
// the end, and returns 0 there, which vorbisfile takes as the end of the file.
std::size_t ReadMemory(void* into, std::size_t size, std::size_t count, void* source) {
    auto* f = static_cast<MemoryFile*>(source);
    const std::size_t wanted = size * count;
    const std::size_t n = std::min(wanted, f->bytes->size() - f->at);
    std::memcpy(into, f->bytes->data() + f->at, n);
    f->at += n;
    return size ? n / size : 0;
}

}  // namespace

std::vector<std::uint8_t> EncodeOgg(const AudioBuffer& buffer, float quality) {
    std::vector<std::uint8_t> out;
    if (buffer.channels < 1 || buffer.channels > 2 || buffer.sampleRate <= 0) return out;
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, buffer.channels, buffer.sampleRate, quality) != 0) return out;
    vorbis_comment_add_tag(&e.comment, "ENCODER", "hueshape-synth");
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, STREAM_SERIAL);
    e.dspReady = true;

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    // The headers end a page of their own, as players expect.
    ogg_page page;
    while (ogg_stream_flush(&e.stream, &page)) Append(out, page);

    const std::size_t frames = buffer.Frames();
    const auto channels = static_cast<std::size_t>(buffer.channels);
    for (std::size_t start = 0; start < frames; start += BLOCK_FRAMES) {
        const int n = static_cast<int>(std::min<std::size_t>(BLOCK_FRAMES, frames - start));
        // The planes belong to libvorbis and may move between blocks, so they are requested each
        // time. Interleaved input is split here: in stereo, frame 4096 of the right channel is
        // sample 8193.
        float** planes = vorbis_analysis_buffer(&e.dsp, n);
        for (int i = 0; i < n; ++i)
            for (std::size_t c = 0; c < channels; ++c)
                planes[c][i] = static_cast<float>(buffer.samples[(start + static_cast<std::size_t>(i)) * channels + c]);
        vorbis_analysis_wrote(&e.dsp, n);
        Drain(e, out);
    }
    // Without this the encoder would hold back its last blocks and the end of the loop would be
    // missing.
    vorbis_analysis_wrote(&e.dsp, 0);  // the end of the stream
    Drain(e, out);
    while (ogg_stream_flush(&e.stream, &page)) Append(out, page);
    return out;
}

bool WriteOgg(const std::string& path, const AudioBuffer& buffer, float quality) {
    const std::vector<std::uint8_t> bytes = EncodeOgg(buffer, quality);
    // EncodeOgg reports failure as an empty vector; returning here leaves an existing file
    // untouched.
    if (bytes.empty()) return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

std::optional<AudioBuffer> DecodeOgg(const std::vector<std::uint8_t>& bytes) {
    MemoryFile source{&bytes};
    // Without seek, close and tell functions vorbisfile reads straight ahead, and the vector stays
    // the caller's.
    const ov_callbacks callbacks{ReadMemory, nullptr, nullptr, nullptr};
    OggVorbis_File file;
    if (ov_open_callbacks(&source, &file, nullptr, 0, callbacks) != 0) return std::nullopt;
    const vorbis_info* info = ov_info(&file, -1);
    AudioBuffer buffer;
    buffer.sampleRate = static_cast<int>(info->rate);
    buffer.channels = info->channels;
    bool ok = true;
    for (;;) {
        float** planes = nullptr;
        int section = 0;
        // Counts frames per channel, often fewer than asked for. A negative value marks a gap or
        // damaged data, and then the whole result is dropped.
        const long n = ov_read_float(&file, &planes, BLOCK_FRAMES, &section);
        if (n == 0) break;
        if (n < 0) {
            ok = false;
            break;
        }
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < buffer.channels; ++c) buffer.samples.push_back(planes[c][i]);
    }
    ov_clear(&file);
    if (!ok) return std::nullopt;
    return buffer;
}

}  // namespace synth
