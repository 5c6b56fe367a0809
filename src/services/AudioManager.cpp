#include "services/AudioManager.h"

#include <string>

#include "data/PlayerData.h"
#include "platform/AppServices.h"
#include "platform/FrameLoop.h"
#include "services/S.h"
#include "services/SceneLoader.h"
#include "services/SoleInstance.h"
#include "services/VariableManager.h"

using platform::AudioSource;
using platform::GameObject;

void AudioManager::Awake() {
    // The start-up asks the player record whether music is on: VariableManager is created first.
    if (!ClaimSoleInstance(_instance, *this)) return;
    _sceneChangeListener = SceneLoader::OnSceneChange([this](const SceneChange& change) { OnSceneChange(change); });
    StartUp();
}

void AudioManager::OnDestroy() {
    if (!ReleaseSoleInstance(_instance, *this)) return;
    SceneLoader::RemoveListener(_sceneChangeListener);
    models::PlayerData::OnMusicSwitched(nullptr);
}

void AudioManager::OnSceneChange(const SceneChange& change) {
    if (change.leaving == Scenes::Level && change.loaded == Scenes::Main) PlayMusic(Music::MainTheme);
    else if (change.leaving == Scenes::Main && change.loaded == Scenes::Level) PlayMusic(Music::InGame);
}

void AudioManager::StartUp() {
    LoadClips();
    BuildSources();
    models::PlayerData::OnMusicSwitched([this](bool on) { OnMusicSwitched(on); });
    // A run that starts straight in a level (the driver's --play) hears the level's track.
    PlayMusic(SceneLoader::CurrentScene() == Scenes::Level ? Music::InGame : Music::MainTheme);
}

// Each value's clip is the synthesized file of the same name; a missing file is logged by the loader
// and leaves that value silent.
void AudioManager::LoadClips() {
    for (Music music : AllMusic())
        if (auto clip = platform::LoadAudioClip(std::string("Music/") + MusicName(music))) _musicClips.emplace_back(music, clip);
    for (Sounds sound : AllSounds())
        if (auto clip = platform::LoadAudioClip(std::string("Sounds/") + SoundName(sound))) _soundClips.emplace_back(sound, clip);
}

void AudioManager::BuildSources() {
    GameObject& musicHolder = GameObject::Create("Music", &gameObject());
    for (const MusicClip& entry : _musicClips) {
        auto& source = musicHolder.AddComponent<AudioSource>();
        source.Clip(entry.Clip()).Volume(MUSIC_VOL).Loop(true);
        _musicDict[entry.Name()] = &source;
    }
    GameObject& poolHolder = GameObject::Create("SoundPool", &gameObject());
    for (int i = 0; i < POOL_SIZE; ++i) _audioSourcePool.push_back(&poolHolder.AddComponent<AudioSource>().Volume(SOUND_VOL));
    for (const SoundClip& entry : _soundClips) _soundClip[entry.Name()] = entry.Clip();
}

AudioSource* AudioManager::MusicSource(Music music) const {
    auto it = _musicDict.find(music);
    return it == _musicDict.end() ? nullptr : it->second;
}

void AudioManager::PlayMusic(Music music) {
    if (!S::VariableManager()->MusicOn()) return;
    FadeOutThen([this, music] { StartTrack(music); });
}

void AudioManager::StopMusic(std::function<void()> onStopped) { FadeOutThen(std::move(onStopped)); }

void AudioManager::OnMusicSwitched(bool on) {
    if (!on) {
        StopMusic();
        return;
    }
    const Music track = SceneLoader::CurrentScene() == Scenes::Main ? Music::MainTheme : Music::InGame;
    FadeOutThen([this, track] { StartTrack(track); });
}

void AudioManager::FadeOutThen(std::function<void()> onStopped) {
    if (!_currentMusic || !_currentMusic->IsPlaying()) {
        if (onStopped) onStopped();
        return;
    }
    // Only the latest request's follow-up runs: the new fade starts from wherever the old one got to.
    _fadingOut.Stop();
    AudioSource* fading = _currentMusic;
    _fadingOut = StartTask(FadeOut(fading, [fading, onStopped = std::move(onStopped)] {
        fading->Stop();
        if (onStopped) onStopped();
    }));
}

platform::Task AudioManager::FadeOut(AudioSource* source, std::function<void()> onFaded) {
    // Five steps from the music volume: in single precision the fourth leaves a sliver above zero.
    while (source->Volume() > 0) {
        source->Volume(source->Volume() - FADE_STEP);
        co_await platform::WaitSeconds(FADE_STEP_TIME);
    }
    onFaded();
}

void AudioManager::StartTrack(Music music) {
    AudioSource* source = MusicSource(music);
    if (!source) return;
    _currentMusic = source;
    source->Volume(MUSIC_VOL);
    source->Play();
}

void AudioManager::PlaySound(Sounds sound) {
    if (!S::VariableManager()->SoundOn()) return;
    auto clip = _soundClip.find(sound);
    if (clip == _soundClip.end()) return;
    for (AudioSource* source : _audioSourcePool) {
        if (source->IsPlaying()) continue;
        source->Clip(clip->second);
        source->Play();
        return;
    }
}
