// Audio sources on the game clock, and clips loaded once per resource path.
//
// A clip's length comes from its own file header rather than from the sound device, so a source stops
// "playing" at the same frame whether the game runs with speakers, with the dummy driver or headless.
#include <sys/stat.h>

#include <map>
#include <vector>

#include "platform/AppServices.h"
#include "platform/Audio.h"
#include "platform/FrameLoop.h"
#include "platform/Resources.h"
#include "platform/engine/Backends.h"
#include "platform/engine/SoundLength.h"

namespace platform {

AudioClipData::~AudioClipData() {
    if (native && engine::Audio()) engine::Audio()->Free(*this);
}

namespace {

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

// Regular files only: opening a named pipe put in a sound's place would wait for a writer for ever.
std::string FindSoundFile(const std::string& path) {
    static const char* const EXTENSIONS[] = {".wav", ".ogg"};
    for (const char* ext : EXTENSIONS) {
        const auto file = Resources::Locate(path + ext);
        struct stat st {};
        if (file && ::stat(file->c_str(), &st) == 0 && S_ISREG(st.st_mode)) return *file;
    }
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
    const engine::SoundLength own = engine::SoundFileLength(file);
    if (own.seconds > 0) clip->length = own.seconds;
    // A clip neither we nor the device can measure would play for no time at all: treat as unreadable.
    if (clip->length <= 0) {
        Log("Unreadable sound: " + file + " (" + own.problem + ")");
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
