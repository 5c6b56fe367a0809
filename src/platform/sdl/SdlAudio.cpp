#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "platform/AppServices.h"
#include "platform/engine/Backends.h"

namespace platform::sdl {

namespace {

const int MIX_BUFFER_FRAMES = 1024;

int MixerVolume(float volume) {
    const float v = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
    return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

SdlAudioDevice::SdlAudioDevice() {
    Mix_Init(MIX_INIT_OGG);
    _open = Open();
    if (!_open) {
        Log("No sound: the audio device could not open");
        return;
    }
    Mix_AllocateChannels(CHANNELS);
    const char* driver = SDL_GetCurrentAudioDriver();
    _dummy = !driver || std::string(driver) == "dummy";
    Log(std::string("Audio driver: ") + (driver ? driver : "none"));
}

SdlAudioDevice::~SdlAudioDevice() {
    if (engine::Audio() == this) engine::SetAudio(nullptr);
    if (_open) Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : _chunks) Mix_FreeChunk(chunk);
    _chunks.clear();
    if (_open) Mix_CloseAudio();
    Mix_Quit();
    if (_startedSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The driver SDL picks (or the one named by SDL_AUDIODRIVER), and failing that the dummy driver,
// which accepts every call and plays nothing.
bool SdlAudioDevice::Open() {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) _startedSubsystem = true;
    if (SDL_WasInit(SDL_INIT_AUDIO) && OpenMixer()) return true;
    Log(std::string("Audio output unavailable (") + SDL_GetError() + "): using the dummy driver");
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

bool SdlAudioDevice::OpenMixer() {
    return Mix_OpenAudio(SAMPLE_RATE, MIX_DEFAULT_FORMAT, 2, MIX_BUFFER_FRAMES) == 0;
}

bool SdlAudioDevice::Load(AudioClipData& clip, const std::string& file) {
    if (!_open) return false;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        Log("Could not load sound " + file + ": " + Mix_GetError());
        return false;
    }
    _chunks.insert(chunk);
    clip.native = chunk;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) && rate > 0 && channels > 0) {
        const int bytesPerFrame = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
        if (bytesPerFrame > 0) clip.length = static_cast<float>(chunk->alen) / static_cast<float>(bytesPerFrame * rate);
    }
    return true;
}

void SdlAudioDevice::Free(AudioClipData& clip) {
    auto* chunk = static_cast<Mix_Chunk*>(clip.native);
    clip.native = nullptr;
    // Only chunks of this device: a clip from an earlier device must not free into this one.
    if (!chunk || _chunks.erase(chunk) == 0) return;
    Mix_FreeChunk(chunk);  // halts any channel still playing it
}

int SdlAudioDevice::Play(const AudioClipData& clip, float volume, bool loop, int preferredChannel) {
    auto* chunk = static_cast<Mix_Chunk*>(clip.native);
    if (!_open || !chunk || _chunks.count(chunk) == 0) return -1;
    // Sources own a channel each; more sources than voices simply get more voices.
    if (preferredChannel >= Mix_AllocateChannels(-1)) Mix_AllocateChannels(preferredChannel + 1);
    // Volume first when the channel is known, so the first samples are not heard at the old level.
    if (preferredChannel >= 0) Mix_Volume(preferredChannel, MixerVolume(volume));
    const int channel = Mix_PlayChannel(preferredChannel, chunk, loop ? -1 : 0);
    if (channel < 0) {
        Log(std::string("Could not play ") + clip.path + ": " + Mix_GetError());
        return -1;
    }
    Mix_Volume(channel, MixerVolume(volume));
    return channel;
}

void SdlAudioDevice::Volume(int channel, float volume) {
    if (_open && channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

void SdlAudioDevice::Stop(int channel) {
    if (_open && channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudioDevice::PauseAll(bool paused) {
    if (!_open) return;
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

}  // namespace platform::sdl
