#pragma once
// The sound device on SDL2_mixer. When no real output opens it falls back to SDL's dummy driver, so a
// machine without sound still runs the game, silently.
#include <set>

#include "platform/engine/AudioDevice.h"

struct Mix_Chunk;

namespace platform::sdl {

class SdlAudioDevice : public engine::AudioDevice {
public:
    // Starts SDL's audio subsystem itself when the application has not.
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool Audible() const override { return _open && !_dummy; }
    bool Load(AudioClipData& clip, const std::string& file) override;
    void Free(AudioClipData& clip) override;
    int Play(const AudioClipData& clip, float volume, bool loop, int preferredChannel) override;
    void Volume(int channel, float volume) override;
    void Stop(int channel) override;
    void PauseAll(bool paused) override;

    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int CHANNELS = 32;

private:
    bool Open();
    bool OpenMixer();

    bool _open = false;
    bool _dummy = false;
    bool _startedSubsystem = false;
    // Chunks still loaded, freed when the device goes: cached clips may outlive it at exit.
    std::set<Mix_Chunk*> _chunks;
};

}  // namespace platform::sdl
