#pragma once
// Audio clips and sources. A source plays one clip at a time at its volume, once or looping. Whether it
// is playing follows the game clock, so headless runs are repeatable whatever the sound device does.
#include <memory>
#include <string>

#include "platform/SceneGraph.h"

namespace platform {

struct AudioClipData;
using AudioClip = std::shared_ptr<AudioClipData>;

// Loads a clip by resource path without extension ("Sounds/ButtonPress"); nullptr and a log line when
// the file is missing or unreadable.
AudioClip LoadAudioClip(const std::string& path);
float ClipLength(const AudioClip& clip);  // seconds

class AudioSource : public Component {
public:
    const char* KindName() const override { return "AudioSource"; }
    AudioSource();
    ~AudioSource() override;
    const AudioClip& Clip() const { return _clip; }
    AudioSource& Clip(AudioClip clip) { _clip = std::move(clip); return *this; }
    float Volume() const { return _volume; }
    AudioSource& Volume(float v);
    bool Loop() const { return _loop; }
    AudioSource& Loop(bool v) { _loop = v; return *this; }
    // Starts the clip from its beginning (restarting it if it plays).
    void Play();
    void Stop();
    bool IsPlaying() const;

private:
    AudioClip _clip;
    float _volume = 1;
    bool _loop = false;
    bool _playing = false;
    double _startedAt = 0;
    int _channel = -1;
};

// The sound device: whether sound is audible (false when the dummy driver is in use).
bool AudioDeviceAudible();

}  // namespace platform
