#include "platform/engine/SoundLength.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <utility>

namespace platform::engine {

namespace {

// Real files hold a handful of chunks before their samples; a walk longer than this is damage, and a
// bound keeps a file of millions of empty chunks from stalling start-up.
constexpr int MAX_WAV_CHUNKS = 1024;
const std::size_t OGG_HEAD_BYTES = 4096;
const std::uint64_t OGG_TAIL_BYTES = 65536;

std::uint32_t Le32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t k = 4; k-- > 0;) v = (v << 8) | static_cast<unsigned char>(b[at + k]);
    return v;
}

std::uint64_t Le64(const std::string& b, std::size_t at) {
    return Le32(b, at) | (static_cast<std::uint64_t>(Le32(b, at + 4)) << 32);
}

// Offsets and sizes are unsigned 64-bit: a 32-bit chunk size plus its header then never wraps.
class FileBytes {
public:
    explicit FileBytes(const std::string& file) : _in(file, std::ios::binary) {
        _open = static_cast<bool>(_in);
        if (!_open) return;
        _in.seekg(0, std::ios::end);
        const std::streamoff end = _in.tellg();
        _size = end > 0 ? static_cast<std::uint64_t>(end) : 0;
    }
    bool Open() const { return _open; }
    std::uint64_t Size() const { return _size; }
    // Up to count bytes from at; fewer at the end of the file.
    std::string Read(std::uint64_t at, std::size_t count) {
        if (at >= _size) return {};
        count = static_cast<std::size_t>(std::min<std::uint64_t>(count, _size - at));
        std::string bytes(count, '\0');
        _in.clear();
        _in.seekg(static_cast<std::streamoff>(at));
        _in.read(bytes.data(), static_cast<std::streamsize>(count));
        bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(_in.gcount(), 0)));
        return bytes;
    }

private:
    std::ifstream _in;
    bool _open = false;
    std::uint64_t _size = 0;
};

SoundLength Problem(std::string why) { return {0, std::move(why)}; }

std::string ChunkName(const std::string& header) {
    std::string name;
    for (char c : header.substr(0, 4)) name += (c >= ' ' && c <= '~') ? c : '?';
    return "\"" + name + "\"";
}

// The chunks in file order until "data"; its size, cut to what the file holds, over the byte rate of
// the "fmt " chunk before it. A data size running past the end of a truncated file counts only what
// is there; any other chunk running past the end means the samples are not in the file.
SoundLength WavLength(FileBytes& in) {
    std::uint32_t byteRate = 0;
    std::uint64_t at = 12;
    for (int chunk = 0; chunk < MAX_WAV_CHUNKS; ++chunk) {
        const std::string header = in.Read(at, 8);
        if (header.size() < 8) return Problem("no \"data\" chunk before the end of the file");
        const std::uint64_t size = Le32(header, 4);
        const std::uint64_t body = at + 8;
        if (header.compare(0, 4, "fmt ") == 0 && size >= 16) {
            const std::string format = in.Read(body, 16);
            if (format.size() == 16) byteRate = Le32(format, 8);
        }
        if (header.compare(0, 4, "data") == 0) {
            if (byteRate == 0) return Problem("no byte rate (\"fmt \" chunk) before the samples");
            const std::uint64_t present = std::min(size, in.Size() - body);
            if (present == 0) return Problem("the \"data\" chunk holds no samples");
            return {static_cast<float>(static_cast<double>(present) / byteRate), {}};
        }
        const std::uint64_t next = body + size + (size & 1);  // chunks are padded to even sizes
        if (next > in.Size())
            return Problem("the chunk " + ChunkName(header) + " at byte " + std::to_string(at) + " claims " +
                           std::to_string(size) + " bytes, past the end of the file");
        at = next;
    }
    return Problem("more than " + std::to_string(MAX_WAV_CHUNKS) + " chunks before the samples");
}

// The sample rate from the identification header on the first page, the sample count from the granule
// position of the last page.
SoundLength OggLength(FileBytes& in) {
    const std::string head = in.Read(0, OGG_HEAD_BYTES);
    double rate = 0, preSkip = 0;
    const std::size_t vorbis = head.find("\x01vorbis");
    const std::size_t opus = head.find("OpusHead");
    if (vorbis != std::string::npos && vorbis + 16 <= head.size()) {
        rate = Le32(head, vorbis + 12);
    } else if (opus != std::string::npos && opus + 12 <= head.size()) {
        rate = 48000;  // Opus granules always count 48 kHz samples
        preSkip = static_cast<unsigned char>(head[opus + 10]) | (static_cast<unsigned char>(head[opus + 11]) << 8);
    }
    if (rate <= 0) return Problem("no Vorbis or Opus header with a sample rate on the first page");
    const std::uint64_t from = in.Size() > OGG_TAIL_BYTES ? in.Size() - OGG_TAIL_BYTES : 0;
    const std::string tail = in.Read(from, static_cast<std::size_t>(in.Size() - from));
    const std::size_t last = tail.rfind("OggS");
    if (last == std::string::npos || last + 14 > tail.size()) return Problem("no complete last page");
    const double samples = static_cast<double>(Le64(tail, last + 6)) - preSkip;
    if (samples <= 0) return Problem("the last page counts no samples");
    return {static_cast<float>(samples / rate), {}};
}

}  // namespace

SoundLength SoundFileLength(const std::string& file) {
    FileBytes in(file);
    if (!in.Open()) return Problem("the file cannot be opened");
    const std::string start = in.Read(0, 12);
    if (start.size() == 12 && start.compare(0, 4, "RIFF") == 0 && start.compare(8, 4, "WAVE") == 0)
        return WavLength(in);
    if (start.compare(0, 4, "OggS") == 0) return OggLength(in);
    return Problem("neither a RIFF WAVE nor an Ogg file");
}

}  // namespace platform::engine
