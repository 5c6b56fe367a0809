#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>

#include "platform/AppServices.h"
#include "platform/engine/Backends.h"

namespace platform::sdl {

namespace {

const int MIX_BUFFER_FRAMES = 1024;

// What a clip loaded while the output was still opening holds as its native sound: the real one is
// made later, on the opening thread, and kept by the device (the clip itself is never written there).
char LATE_SOUND;

int MixerVolume(float volume) {
    const float v = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
    return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f);
}

bool OpenMixer() { return Mix_OpenAudio(SdlAudioDevice::SAMPLE_RATE, MIX_DEFAULT_FORMAT, 2, MIX_BUFFER_FRAMES) == 0; }

bool DummyDriverNamed() {
    const char* hint = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    return hint && std::string(hint) == "dummy";
}

}  // namespace

SdlAudioDevice::SdlAudioDevice(Opening opening) {
    Mix_Init(MIX_INIT_OGG);
    // The dummy driver (headless) opens at once and plays nothing: no thread, and a run that repeats.
    // The browser build has no threads; its output opens without waiting on a sound server anyway.
    bool atOnce = DummyDriverNamed();
#if defined(__EMSCRIPTEN__)
    atOnce = true;
#endif
    if (atOnce) {
        OpenOutput();
        std::lock_guard<std::mutex> lock(_mutex);
        Settle();
        return;
    }
    if (opening == Opening::WhenAsked) _waitingToOpen = true;
    else StartOpener();
}

void SdlAudioDevice::OpenOutputSoon() {
    if (!_waitingToOpen) return;
    _waitingToOpen = false;
    StartOpener();
}

void SdlAudioDevice::StartOpener() {
    _opener = std::thread([this] {
        OpenOutput();
        // SDL keeps what its calls leave behind per thread (the error text) until told: a thread that
        // SDL did not start must tell it before ending.
        SDL_TLSCleanup();
    });
}

SdlAudioDevice::~SdlAudioDevice() {
    if (engine::Audio() == this) engine::SetAudio(nullptr);
    if (_opener.joinable()) _opener.join();
    std::lock_guard<std::mutex> lock(_mutex);
    Settle();
    const bool open = _state == State::Open;
    if (open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (Mix_Chunk* chunk : _chunks) Mix_FreeChunk(chunk);
    for (Mix_Music* stream : _streams) Mix_FreeMusic(stream);
    _chunks.clear();
    _streams.clear();
    _late.clear();
    if (open) Mix_CloseAudio();
    Mix_Quit();
    if (_startedSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The driver SDL picks (or the one named by SDL_AUDIODRIVER). Runs on the opening thread, touching
// only SDL's audio and what _mutex guards.
void SdlAudioDevice::OpenOutput() {
    bool started = false;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) started = true;
    const bool opened = SDL_WasInit(SDL_INIT_AUDIO) && OpenMixer();
    const std::string error = opened ? "" : SDL_GetError();
    std::lock_guard<std::mutex> lock(_mutex);
    _startedSubsystem = started;
    _realOutput = opened;
    _openError = error;
    _openerDone = true;
    if (!opened) {
        // Nothing asked for now could be heard on the dummy driver the game switches to.
        _deferred.clear();
        return;
    }
    _state = State::Open;
    Mix_AllocateChannels(CHANNELS);
    const char* driver = SDL_GetCurrentAudioDriver();
    _dummy = !driver || std::string(driver) == "dummy";
    Log(std::string("Audio driver: ") + (driver ? driver : "none"));
    if (_dummy) _deferred.clear();
    StartDeferred();
    if (_paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    }
}

// On the game's thread, once the opening thread gave up: the dummy driver, which accepts every call
// and plays nothing. (Hints are the game thread's: SDL reads them unlocked.)
void SdlAudioDevice::Settle() {
    if (_state != State::Opening || !_openerDone) return;
    if (_opener.joinable()) _opener.join();
    if (_realOutput) return;
    Log("Audio output unavailable (" + _openError + "): using the dummy driver");
    if (!FallBackToDummy()) {
        Log("No sound: the audio device could not open");
        _state = State::Closed;
        return;
    }
    _state = State::Open;
    _dummy = true;
    Mix_AllocateChannels(CHANNELS);
    Log("Audio driver: dummy");
}

bool SdlAudioDevice::FallBackToDummy() {
    // Override, so that an SDL_AUDIODRIVER naming a driver that fails does not win over the fallback.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        _startedSubsystem = true;
    } else {
        // The subsystem is up on a driver that cannot open a device: switch it to the dummy one.
        SDL_AudioQuit();
        if (SDL_AudioInit("dummy") != 0) return false;
    }
    return OpenMixer();
}

bool SdlAudioDevice::Audible() const {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_state == State::Opening) return !_openerDone || _realOutput;
    return _state == State::Open && !_dummy;
}

void* SdlAudioDevice::Native(const AudioClipData& clip) const {
    if (clip.native != &LATE_SOUND) return clip.native;
    auto it = _late.find(&clip);
    return it == _late.end() ? nullptr : it->second;
}

bool SdlAudioDevice::Decode(const std::string& file, bool streamed, void*& native, float& length) {
    // Long clips stream: only a little of them is decoded at a time, as they play.
    if (streamed) {
        Mix_Music* stream = Mix_LoadMUS(file.c_str());
        if (!stream) {
            Log("Could not load music " + file + ": " + Mix_GetError());
            return false;
        }
        _streams.insert(stream);
        native = stream;
        return true;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        Log("Could not load sound " + file + ": " + Mix_GetError());
        return false;
    }
    _chunks.insert(chunk);
    native = chunk;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) && rate > 0 && channels > 0) {
        const int bytesPerFrame = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
        if (bytesPerFrame > 0) length = static_cast<float>(chunk->alen) / static_cast<float>(bytesPerFrame * rate);
    }
    return true;
}

bool SdlAudioDevice::Load(AudioClipData& clip, const std::string& file) {
    std::lock_guard<std::mutex> lock(_mutex);
    Settle();
    if (_state == State::Opening) {
        Deferred d;
        d.clip = &clip;
        d.file = file;
        d.streamed = clip.length >= STREAM_SECONDS;
        _deferred.push_back(d);
        clip.native = &LATE_SOUND;
        return true;
    }
    if (_state != State::Open) return false;
    void* native = nullptr;
    float length = clip.length;
    if (!Decode(file, clip.length >= STREAM_SECONDS, native, length)) return false;
    clip.native = native;
    clip.length = length;
    return true;
}

void SdlAudioDevice::Free(AudioClipData& clip) {
    std::lock_guard<std::mutex> lock(_mutex);
    void* native = Native(clip);
    _late.erase(&clip);
    _deferred.erase(std::remove_if(_deferred.begin(), _deferred.end(), [&](const Deferred& d) { return d.clip == &clip; }),
                    _deferred.end());
    clip.native = nullptr;
    // Only sounds of this device: a clip from an earlier device must not free into this one.
    if (auto chunk = _chunks.find(static_cast<Mix_Chunk*>(native)); native && chunk != _chunks.end()) {
        _chunks.erase(chunk);
        Mix_FreeChunk(static_cast<Mix_Chunk*>(native));  // halts any channel still playing it
    } else if (auto stream = _streams.find(static_cast<Mix_Music*>(native)); native && stream != _streams.end()) {
        _streams.erase(stream);
        Mix_FreeMusic(static_cast<Mix_Music*>(native));  // halts it if it plays
    }
}

int SdlAudioDevice::Start(void* native, const std::string& what, float volume, bool loop, int preferredChannel) {
    if (_streams.count(static_cast<Mix_Music*>(native))) {
        // One stream plays at a time: it answers to the channel of the source that started it.
        Mix_VolumeMusic(MixerVolume(volume));
        if (Mix_PlayMusic(static_cast<Mix_Music*>(native), loop ? -1 : 1) != 0) {
            Log("Could not play " + what + ": " + Mix_GetError());
            return -1;
        }
        _streamChannel = preferredChannel;
        return preferredChannel;
    }
    auto* chunk = static_cast<Mix_Chunk*>(native);
    if (!_chunks.count(chunk)) return -1;
    // Sources own a channel each; more sources than voices simply get more voices.
    if (preferredChannel >= Mix_AllocateChannels(-1)) Mix_AllocateChannels(preferredChannel + 1);
    // Volume first when the channel is known, so the first samples are not heard at the old level.
    if (preferredChannel >= 0) Mix_Volume(preferredChannel, MixerVolume(volume));
    const int channel = Mix_PlayChannel(preferredChannel, chunk, loop ? -1 : 0);
    if (channel < 0) {
        Log("Could not play " + what + ": " + Mix_GetError());
        return -1;
    }
    Mix_Volume(channel, MixerVolume(volume));
    return channel;
}

// On the opening thread, once the output is open: what was loaded and played meanwhile, in order.
void SdlAudioDevice::StartDeferred() {
    std::vector<Deferred> deferred;
    deferred.swap(_deferred);
    for (const Deferred& d : deferred) {
        if (!d.play) {
            void* native = nullptr;
            float length = 0;
            if (Decode(d.file, d.streamed, native, length)) _late[d.clip] = native;
            continue;
        }
        if (auto it = _late.find(d.clip); it != _late.end()) Start(it->second, d.file, d.volume, d.loop, d.channel);
    }
}

int SdlAudioDevice::Play(const AudioClipData& clip, float volume, bool loop, int preferredChannel) {
    std::lock_guard<std::mutex> lock(_mutex);
    Settle();
    if (_state == State::Opening) {
        if (clip.native != &LATE_SOUND || preferredChannel < 0) return -1;
        Deferred d;
        d.clip = const_cast<AudioClipData*>(&clip);
        d.file = clip.path;
        d.play = true;
        d.volume = volume;
        d.loop = loop;
        d.channel = preferredChannel;
        _deferred.push_back(d);
        return preferredChannel;
    }
    void* native = Native(clip);
    if (_state != State::Open || !native) return -1;
    return Start(native, clip.path, volume, loop, preferredChannel);
}

void SdlAudioDevice::Volume(int channel, float volume) {
    std::lock_guard<std::mutex> lock(_mutex);
    Settle();
    if (channel < 0) return;
    if (_state == State::Opening) {
        for (Deferred& d : _deferred)
            if (d.play && d.channel == channel) d.volume = volume;
        return;
    }
    if (_state != State::Open) return;
    if (channel == _streamChannel) Mix_VolumeMusic(MixerVolume(volume));
    else Mix_Volume(channel, MixerVolume(volume));
}

void SdlAudioDevice::Stop(int channel) {
    std::lock_guard<std::mutex> lock(_mutex);
    Settle();
    if (channel < 0) return;
    if (_state == State::Opening) {
        _deferred.erase(std::remove_if(_deferred.begin(), _deferred.end(),
                                       [&](const Deferred& d) { return d.play && d.channel == channel; }),
                        _deferred.end());
        return;
    }
    if (_state != State::Open) return;
    if (channel == _streamChannel) {
        Mix_HaltMusic();
        _streamChannel = -1;
    } else {
        Mix_HaltChannel(channel);
    }
}

void SdlAudioDevice::PauseAll(bool paused) {
    std::lock_guard<std::mutex> lock(_mutex);
    Settle();
    _paused = paused;
    if (_state != State::Open) return;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

}  // namespace platform::sdl
