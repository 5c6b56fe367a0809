#pragma once
// The one player of music and sound effects, alive for the whole run. Each track has a looping source
// of its own; sound effects share a pool of ten sources, so a burst of sounds costs no allocation and a
// burst larger than the pool is cut short rather than queued.
#include <functional>
#include <map>
#include <vector>

#include "platform/Audio.h"
#include "platform/Behaviour.h"
#include "core/vocabulary/AudioTypes.h"

struct SceneChange;

// A clip as the game knows it: the sound data and the value it is played by.
class Audio {
public:
    const platform::AudioClip& Clip() const { return _clip; }

protected:
    explicit Audio(platform::AudioClip clip) : _clip(std::move(clip)) {}
    platform::AudioClip _clip;
};

class MusicClip : public Audio {
public:
    MusicClip(Music name, platform::AudioClip clip) : Audio(std::move(clip)), _name(name) {}
    Music Name() const { return _name; }

private:
    Music _name;
};

class SoundClip : public Audio {
public:
    SoundClip(Sounds name, platform::AudioClip clip) : Audio(std::move(clip)), _name(name) {}
    Sounds Name() const { return _name; }

private:
    Sounds _name;
};

class AudioManager : public platform::Behaviour {
public:
    static constexpr float MUSIC_VOL = 0.2f;
    static constexpr float SOUND_VOL = 0.5f;
    static constexpr int POOL_SIZE = 10;
    // The fade-out lowers the volume by this much every FADE_STEP_TIME seconds.
    static constexpr float FADE_STEP = 0.05f;
    static constexpr float FADE_STEP_TIME = 0.1f;

    static AudioManager* Instance() { return _instance; }
    const char* KindName() const override { return "AudioManager"; }

    void Awake() override;
    void OnDestroy() override;

    // Fades out the current track, then starts this one from the beginning at full music volume. Does
    // nothing while music is switched off.
    void PlayMusic(Music music);
    // Fades out and stops the current track, then runs onStopped (at once when nothing plays). A later
    // request during the fade replaces this one's onStopped.
    void StopMusic(std::function<void()> onStopped = nullptr);
    // Plays on the first idle pool source; dropped when sound effects are off or all ten are busy.
    void PlaySound(Sounds sound);

    // The source of the track last started, or nullptr.
    platform::AudioSource* CurrentMusic() const { return _currentMusic; }
    platform::AudioSource* MusicSource(Music music) const;
    const std::vector<platform::AudioSource*>& SoundPool() const { return _audioSourcePool; }
    bool IsFading() const { return _fadingOut.Running(); }

private:
    // Each scene has its track; the tutorial keeps whatever was playing when it was opened.
    void OnSceneChange(const SceneChange& change);
    void StartUp();
    void LoadClips();
    void BuildSources();
    // The music switch of the settings: bypasses the MusicOn check, since the hook may run before the
    // new value is stored.
    void OnMusicSwitched(bool on);
    void FadeOutThen(std::function<void()> onStopped);
    void StartTrack(Music music);
    platform::Task FadeOut(platform::AudioSource* source, std::function<void()> onFaded);

    static inline AudioManager* _instance = nullptr;

    std::vector<MusicClip> _musicClips;
    std::vector<SoundClip> _soundClips;
    std::map<Music, platform::AudioSource*> _musicDict;
    std::map<Sounds, platform::AudioClip> _soundClip;
    std::vector<platform::AudioSource*> _audioSourcePool;
    platform::AudioSource* _currentMusic = nullptr;
    platform::TaskHandle _fadingOut;
    int _sceneChangeListener = 0;
};
