// Audio sources on the game clock, and clips loaded once per resource path.
//
// A clip's length comes from its own file header rather than from the sound device, so a source stops
// "playing" at the same frame whether the game runs with speakers, with the dummy driver or headless.
#include <cstdint>
#include <fstream>
#include <map>
#include <vector>

#include "platform/AppServices.h"
#include "platform/Audio.h"
#include "platform/FrameLoop.h"
#include "platform/Resources.h"
#include "platform/engine/Backends.h"

namespace platform {

AudioClipData::~AudioClipData() {
    if (native && engine::Audio()) engine::Audio()->Free(*this);
}

namespace {

std::uint32_t Le32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t k = 4; k-- > 0;) v = (v << 8) | static_cast<unsigned char>(b[at + k]);
    return v;
}

std::uint64_t Le64(const std::string& b, std::size_t at) {
    return Le32(b, at) | (static_cast<std::uint64_t>(Le32(b, at + 4)) << 32);
}

std::string ReadAt(std::ifstream& in, std::streamoff at, std::size_t count) {
    std::string bytes(count, '\0');
    in.clear();
    in.seekg(at);
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

std::streamoff FileSize(std::ifstream& in) {
    in.clear();
    in.seekg(0, std::ios::end);
    return in.tellg();
}

// RIFF WAVE: walk the chunks for the byte rate ("fmt ") and the sample bytes ("data"). A data size
// running past the end of a truncated file counts only what is there.
float WavLength(std::ifstream& in) {
    const std::streamoff size = FileSize(in);
    const std::string riff = ReadAt(in, 0, 12);
    if (riff.size() < 12 || riff.compare(0, 4, "RIFF") != 0 || riff.compare(8, 4, "WAVE") != 0) return 0;
    std::uint32_t byteRate = 0;
    std::streamoff at = 12;
    while (at + 8 <= size) {
        const std::string header = ReadAt(in, at, 8);
        if (header.size() < 8) break;
        const std::uint32_t chunkSize = Le32(header, 4);
        if (header.compare(0, 4, "fmt ") == 0 && chunkSize >= 16) byteRate = Le32(ReadAt(in, at + 8, 16), 8);
        if (header.compare(0, 4, "data") == 0) {
            if (byteRate == 0) return 0;
            const std::streamoff present = std::min<std::streamoff>(chunkSize, size - at - 8);
            return static_cast<float>(static_cast<double>(present) / byteRate);
        }
        at += 8 + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
    }
    return 0;
}

// Ogg Vorbis or Opus: the sample rate from the identification header on the first page, the sample
// count from the granule position of the last page.
float OggLength(std::ifstream& in) {
    const std::string head = ReadAt(in, 0, 4096);
    if (head.compare(0, 4, "OggS") != 0) return 0;
    double rate = 0, preSkip = 0;
    const std::size_t vorbis = head.find("\x01vorbis");
    const std::size_t opus = head.find("OpusHead");
    if (vorbis != std::string::npos && vorbis + 16 <= head.size()) {
        rate = Le32(head, vorbis + 12);
    } else if (opus != std::string::npos && opus + 12 <= head.size()) {
        rate = 48000;  // Opus granules always count 48 kHz samples
        preSkip = static_cast<unsigned char>(head[opus + 10]) | (static_cast<unsigned char>(head[opus + 11]) << 8);
    }
    if (rate <= 0) return 0;
    const std::streamoff size = FileSize(in);
    const std::streamoff TAIL = 65536;
    const std::streamoff from = size > TAIL ? size - TAIL : 0;
    const std::string tail = ReadAt(in, from, static_cast<std::size_t>(size - from));
    const std::size_t last = tail.rfind("OggS");
    if (last == std::string::npos || last + 14 > tail.size()) return 0;
    const double samples = static_cast<double>(Le64(tail, last + 6)) - preSkip;
    return samples > 0 ? static_cast<float>(samples / rate) : 0;
}

float FileLength(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return 0;
    const float wav = WavLength(in);
    return wav > 0 ? wav : OggLength(in);
}

struct ClipCache {
    // Clips resolved under another resources folder, or decoded by another device, are stale.
    std::string root;
    engine::AudioDevice* device = nullptr;
    std::map<std::string, AudioClip> clips;  // null for a path already reported missing
};

ClipCache& Cache() {
    static ClipCache cache;
    return cache;
}

std::string FindSoundFile(const std::string& path) {
    static const char* const EXTENSIONS[] = {".wav", ".ogg"};
    for (const char* ext : EXTENSIONS)
        if (const auto file = Resources::Locate(path + ext)) return *file;
    return "";
}

AudioClip OpenClip(const std::string& path) {
    const std::string file = FindSoundFile(path);
    if (file.empty()) {
        Log("Missing sound: " + path);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClipData>();
    clip->path = path;
    clip->file = file;
    const float ownLength = FileLength(file);
    if (ownLength > 0) clip->length = ownLength;
    // A clip neither we nor the device can measure would play for no time at all: treat as unreadable.
    if (clip->length <= 0) {
        Log("Unreadable sound: " + file);
        return nullptr;
    }
    return clip;
}

// Every source keeps one device voice of its own, so a volume change or a stop reaches only its sound.
// Indices are reused after a source goes, keeping them within the device's channel count.
struct ChannelTable {
    std::vector<bool> taken;
    std::vector<int> voice;  // the device's channel for each index, -1 when nothing was started
};

// Never destroyed: sources owned by the world may be torn down after this file's statics at exit.
ChannelTable& Channels() {
    static ChannelTable* table = new ChannelTable;
    return *table;
}

int TakeChannel() {
    ChannelTable& t = Channels();
    for (std::size_t i = 0; i < t.taken.size(); ++i) {
        if (t.taken[i]) continue;
        t.taken[i] = true;
        t.voice[i] = -1;
        return static_cast<int>(i);
    }
    t.taken.push_back(true);
    t.voice.push_back(-1);
    return static_cast<int>(t.taken.size() - 1);
}

int& VoiceOf(int channel) { return Channels().voice.at(static_cast<std::size_t>(channel)); }

void StopVoice(int channel) {
    int& voice = VoiceOf(channel);
    if (voice >= 0 && engine::Audio()) engine::Audio()->Stop(voice);
    voice = -1;
}

// A decoded sound belongs to the device that made it, which frees its own leftovers when it goes: the
// dropped clips must not hand those to whichever device is installed now.
void DropCache(ClipCache& cache) {
    if (cache.device != engine::Audio())
        for (auto& entry : cache.clips)
            if (entry.second) entry.second->native = nullptr;
    cache.clips.clear();
    cache.root = Resources::Root();
    cache.device = engine::Audio();
}

}  // namespace

AudioClip LoadAudioClip(const std::string& path) {
    if (!Resources::IsSafePath(path)) {
        Log("Refused resource path: " + path);
        return nullptr;
    }
    ClipCache& cache = Cache();
    if (cache.root != Resources::Root() || cache.device != engine::Audio()) DropCache(cache);
    auto it = cache.clips.find(path);
    if (it != cache.clips.end()) return it->second;
    AudioClip clip = OpenClip(path);
    cache.clips.emplace(path, clip);
    return clip;
}

float ClipLength(const AudioClip& clip) { return clip ? clip->length : 0; }

bool AudioDeviceAudible() { return engine::Audio() && engine::Audio()->Audible(); }

AudioSource::AudioSource() : _channel(TakeChannel()) {}

AudioSource::~AudioSource() {
    StopVoice(_channel);
    Channels().taken.at(static_cast<std::size_t>(_channel)) = false;
}

AudioSource& AudioSource::Volume(float v) {
    _volume = v < 0 ? 0 : (v > 1 ? 1 : v);
    const int voice = VoiceOf(_channel);
    if (voice >= 0 && IsPlaying() && engine::Audio()) engine::Audio()->Volume(voice, _volume);
    return *this;
}

void AudioSource::Play() {
    StopVoice(_channel);
    _playing = true;
    _startedAt = Time::Now();
    engine::AudioDevice* device = engine::Audio();
    if (!device || !_clip) return;
    // Clips are decoded when first played, and only when someone can hear them: start-up stays quick
    // and a silent (headless) run never decodes the music at all.
    if (!_clip->native && !_clip->decodeTried && device->Audible()) {
        _clip->decodeTried = true;
        const float measured = _clip->length;  // the file's own header stays the word on length
        if (!device->Load(*_clip, _clip->file)) Log("Sound device could not decode " + _clip->file);
        if (measured > 0) _clip->length = measured;
    }
    if (!_clip->native) return;
    VoiceOf(_channel) = device->Play(*_clip, _volume, _loop, _channel);
}

void AudioSource::Stop() {
    StopVoice(_channel);
    _playing = false;
}

bool AudioSource::IsPlaying() const {
    if (!_playing) return false;
    if (_loop) return true;
    return Time::Now() - _startedAt < ClipLength(_clip);
}

}  // namespace platform
