#pragma once
#include <string>

namespace platform {

// What audio sources need of a sound back end. Channels are the back end's voices.
struct AudioClipData {
    std::string path;
    std::string file;        // the sound file, decoded on first play
    bool decodeTried = false;
    void* native = nullptr;  // the back end's decoded sound
    float length = 0;        // seconds
    ~AudioClipData();
};

}  // namespace platform

namespace platform::engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual bool Audible() const = 0;
    virtual bool Load(AudioClipData& clip, const std::string& file) = 0;
    virtual void Free(AudioClipData& clip) = 0;
    virtual int Play(const AudioClipData& clip, float volume, bool loop, int preferredChannel) = 0;
    virtual void Volume(int channel, float volume) = 0;
    virtual void Stop(int channel) = 0;
    virtual void PauseAll(bool paused) = 0;
};

}  // namespace platform::engine
