// The audio manager: its sources, the two player switches, the pool of ten, and the fade-out between
// tracks. A fake sound device records what actually reaches the speakers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "data/PlayerData.h"
#include "platform/Audio.h"
#include "platform/FrameLoop.h"
#include "platform/Resources.h"
#include "platform/SceneLoading.h"
#include "platform/Storage.h"
#include "platform/engine/Backends.h"
#include "platform/engine/World.h"
#include "services/AudioManager.h"
#include "services/Bootstrap.h"
#include "services/S.h"
#include "services/SceneLoader.h"
#include "services/VariableManager.h"

#include "GameTest.h"

using platform::AudioSource;
using platform::engine::World;

namespace {

// The sound output the tests install. It logs each Play request and lets the remaining calls pass
// with little or no effect, so a test can tell a source that merely reports playing from a sound
// that was really sent out.
class RecordingDevice : public platform::engine::AudioDevice {
public:
    struct PlayCall {
        std::string path;
        float volume;
        bool loop;
    };
    bool Audible() const override { return true; }
    bool Load(platform::AudioClipData& clip, const std::string&) override {
        // The handle only has to be non-null. Nothing in this class reads through it, and Free
        // just clears it because no sound data was allocated.
        clip.native = &_token;
        return true;
    }
    void Free(platform::AudioClipData& clip) override { clip.native = nullptr; }
    int Play(const platform::AudioClipData& clip, float volume, bool loop, int preferred) override {
        plays.push_back({clip.path, volume, loop});
        return preferred;
    }
    void Volume(int, float) override {}
    void Stop(int) override {}
    void PauseAll(bool) override {}

    // Counts over the whole test, since the list is never emptied. The path must match exactly,
    // folder included, as in "Music/MainTheme"; each comparison adds 1 or 0.
    int PlaysOf(const std::string& path) const {
        int n = 0;
        for (const auto& p : plays) n += p.path == path;
        return n;
    }
    // In call order, so back() is the newest play, and an unchanged size() across some steps shows
    // that nothing was sent out meanwhile. The theme started during SetUp is already in it.
    std::vector<PlayCall> plays;

private:
    int _token = 0;
};

using testsupport::Frames;

// Steps whole frames until the engine clock has moved on by at least `s`, so it can overshoot by
// part of a frame. It relies on Frames advancing that clock; without that the loop would not end.
void Seconds(double s) {
    const double end = platform::Time::Now() + s;
    while (platform::Time::Now() < end) Frames(1);
}

// The managers start on the test's sound device, then the Main scene loads.
class AudioManagerTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        // A fatal failure inside a helper returns only from the helper. The macro makes SetUp
        // return as well, instead of going on without an engine.
        ASSERT_NO_FATAL_FAILURE(StartEngine("audio"));
        // Comes before the managers and the first scene, so that the opening theme is already
        // recorded; the start-up test expects exactly that one play.
        platform::engine::SetAudio(&device);
        // The scenes get empty builders, because these tests need only the change of scene and not
        // what is in it.
        for (const char* name : {"Main", "Level", "Tutorial"}) platform::SceneManager::Register(name, [] {});
        CreateLongLivedManagers();
        SceneLoader::Load(Scenes::Main);
        Frames(1);
        audio = S::AudioManager();
        // Points into the manager's own record, so a switch flipped through it is the one the
        // audio manager reads.
        data = &S::VariableManager()->PlayerData();
    }

    // Looks at the sound pool alone, so a playing music track does not add to the count.
    int BusyPoolSources() const {
        int n = 0;
        for (AudioSource* s : audio->SoundPool()) n += s->IsPlaying();
        return n;
    }

    RecordingDevice device;
    AudioManager* audio = nullptr;
    models::PlayerData* data = nullptr;
};

TEST_F(AudioManagerTest, start_up_builds_every_source_and_plays_the_main_theme) {
    ASSERT_EQ(audio->SoundPool().size(), 10u);
    for (AudioSource* s : audio->SoundPool()) {
        EXPECT_FLOAT_EQ(s->Volume(), AudioManager::SOUND_VOL);
        EXPECT_FALSE(s->Loop());
        EXPECT_FALSE(s->IsPlaying());
    }
    for (Music m : AllMusic()) {
        SCOPED_TRACE(MusicName(m));
        AudioSource* s = audio->MusicSource(m);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->Loop());
        EXPECT_FLOAT_EQ(s->Volume(), AudioManager::MUSIC_VOL);
        EXPECT_EQ(s->IsPlaying(), m == Music::MainTheme);
    }
    EXPECT_EQ(audio->CurrentMusic(), audio->MusicSource(Music::MainTheme));
    // One play in all: the other music sources and the ten pool sources are built without sending
    // anything to the device.
    ASSERT_EQ(device.plays.size(), 1u);
    EXPECT_EQ(device.plays[0].path, "Music/MainTheme");
    EXPECT_FLOAT_EQ(device.plays[0].volume, AudioManager::MUSIC_VOL);
    EXPECT_TRUE(device.plays[0].loop);
}

// The switch is changed between two identical requests with no call telling the audio manager, so
// a value cached at start-up would fail here.
TEST_F(AudioManagerTest, sound_effects_switch_is_read_at_every_play) {
    data->SFXOn(false);
    audio->PlaySound(Sounds::ButtonPress);
    EXPECT_EQ(device.PlaysOf("Sounds/ButtonPress"), 0);
    EXPECT_EQ(BusyPoolSources(), 0);
    data->SFXOn(true);
    audio->PlaySound(Sounds::ButtonPress);
    EXPECT_EQ(device.PlaysOf("Sounds/ButtonPress"), 1);
    EXPECT_EQ(BusyPoolSources(), 1);
    // The refused sound took no place in the pool: the first accepted one still lands in source 0.
    EXPECT_EQ(audio->SoundPool()[0]->Clip(), platform::LoadAudioClip("Sounds/ButtonPress"));
}

// No frame runs between the eleven requests, so no source can finish and be taken again. The last
// sound is given up rather than cutting off an earlier one.
TEST_F(AudioManagerTest, eleven_sounds_in_one_frame_drop_the_eleventh) {
    const Sounds burst[] = {Sounds::CellSelected1, Sounds::CellSelected2, Sounds::CellSelected3, Sounds::CellSelected4,
                            Sounds::CellSelected5, Sounds::CellSelected6, Sounds::CellSelected7, Sounds::CellSelected8,
                            Sounds::CellSelected9, Sounds::CellSelected10, Sounds::LevelClear};
    for (Sounds s : burst) audio->PlaySound(s);
    EXPECT_EQ(BusyPoolSources(), 10);
    EXPECT_EQ(device.PlaysOf("Sounds/LevelClear"), 0);
    // The pool is used in order, one source per sound.
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(audio->SoundPool()[i]->Clip(), platform::LoadAudioClip(std::string("Sounds/") + SoundName(burst[i])));

    // Once the sounds have ended the pool takes new ones again, from its first source.
    float longest = 0;
    // The clips differ in length, and the pool is free only when the longest has ended.
    for (std::size_t i = 0; i < 10; ++i) longest = std::max(longest, platform::ClipLength(audio->SoundPool()[i]->Clip()));
    Seconds(longest + 0.05);
    EXPECT_EQ(BusyPoolSources(), 0);
    audio->PlaySound(Sounds::LevelClear);
    EXPECT_EQ(device.PlaysOf("Sounds/LevelClear"), 1);
    EXPECT_EQ(audio->SoundPool()[0]->Clip(), platform::LoadAudioClip("Sounds/LevelClear"));
}

TEST_F(AudioManagerTest, fade_out_takes_five_steps_of_a_tenth_of_a_second) {
    AudioSource* theme = audio->MusicSource(Music::MainTheme);
    ASSERT_TRUE(theme->IsPlaying());
    int stopped = 0;
    const double start = platform::Time::Now();
    audio->StopMusic([&] { ++stopped; });
    // The first step comes at once.
    std::vector<float> volumes = {theme->Volume()};
    // Negative means the theme has not stopped yet, so only the first frame that finds it silent
    // sets the time.
    double stoppedAt = -1;
    // Runs far past the end of the fade, so that an extra volume change or a second call of the
    // follow-up would show.
    while (platform::Time::Now() - start < 2) {
        Frames(1);
        if (theme->Volume() != volumes.back()) volumes.push_back(theme->Volume());
        if (stoppedAt < 0 && !theme->IsPlaying()) stoppedAt = platform::Time::Now() - start;
    }
    // Fatal, because the checks below index all five entries.
    ASSERT_EQ(volumes.size(), 5u);
    EXPECT_NEAR(volumes[0], 0.15f, 1e-6);
    EXPECT_NEAR(volumes[1], 0.10f, 1e-6);
    EXPECT_NEAR(volumes[2], 0.05f, 1e-6);
    EXPECT_GT(volumes[3], 0.f);  // the sliver single precision leaves
    EXPECT_LT(volumes[3], 1e-6f);
    // Exactly zero: taking a full step from the remainder would give a negative volume, so the
    // last step has to be held at 0.
    EXPECT_EQ(volumes[4], 0.f);
    EXPECT_GT(stoppedAt, 0.45);
    EXPECT_LT(stoppedAt, 0.55);
    EXPECT_EQ(stopped, 1);
}

TEST_F(AudioManagerTest, stop_music_with_nothing_playing_runs_its_follow_up_at_once) {
    audio->StopMusic();
    Seconds(1);
    ASSERT_FALSE(audio->CurrentMusic()->IsPlaying());
    int stopped = 0;
    audio->StopMusic([&] { ++stopped; });
    // No frame has run since the call, so the follow-up must have been called from within
    // StopMusic itself.
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(audio->IsFading());
}

// The InGame request is replaced while the theme is still fading for it. InGame must then never
// start, not even for a frame, which the device's list shows better than the sources' final state.
TEST_F(AudioManagerTest, the_latest_request_during_a_fade_wins) {
    AudioSource* theme = audio->MusicSource(Music::MainTheme);
    audio->PlayMusic(Music::InGame);
    Seconds(0.2);
    const float reached = theme->Volume();
    audio->PlayMusic(Music::ArcadeTheme);
    // The new fade carries on from where the first got to.
    EXPECT_NEAR(theme->Volume(), reached - AudioManager::FADE_STEP, 1e-6);
    Seconds(1);
    EXPECT_EQ(audio->CurrentMusic(), audio->MusicSource(Music::ArcadeTheme));
    EXPECT_TRUE(audio->MusicSource(Music::ArcadeTheme)->IsPlaying());
    EXPECT_FLOAT_EQ(audio->MusicSource(Music::ArcadeTheme)->Volume(), AudioManager::MUSIC_VOL);
    EXPECT_FALSE(theme->IsPlaying());
    EXPECT_FALSE(audio->MusicSource(Music::InGame)->IsPlaying());
    EXPECT_EQ(device.PlaysOf("Music/InGame"), 0);
}

TEST_F(AudioManagerTest, replaying_the_current_track_restarts_it_at_full_volume) {
    Seconds(2);
    audio->PlayMusic(Music::MainTheme);
    EXPECT_TRUE(audio->IsFading());
    Seconds(1);
    ASSERT_EQ(device.PlaysOf("Music/MainTheme"), 2);
    // The device notes the volume at the moment of the play, so the faded source must be back at
    // full volume before it starts, not after.
    EXPECT_FLOAT_EQ(device.plays.back().volume, AudioManager::MUSIC_VOL);
    EXPECT_TRUE(audio->CurrentMusic()->IsPlaying());
}

TEST_F(AudioManagerTest, music_off_silences_track_requests_and_scene_changes) {
    data->MusicOn(false);
    // The setter alone starts the fade; the test asks nothing of the audio manager.
    EXPECT_TRUE(audio->IsFading());
    Seconds(1);
    EXPECT_FALSE(audio->CurrentMusic()->IsPlaying());
    // Taken once the fade is over, so any later play, from the request or from the new scene,
    // changes the count.
    const std::size_t before = device.plays.size();
    audio->PlayMusic(Music::MainTheme);
    SceneLoader::Load(Scenes::Level);
    Frames(1);
    Seconds(1);
    EXPECT_EQ(device.plays.size(), before);
    for (Music m : AllMusic()) EXPECT_FALSE(audio->MusicSource(m)->IsPlaying()) << MusicName(m);
}

TEST_F(AudioManagerTest, switching_music_on_plays_the_scene_track) {
    struct Case {
        Scenes scene;
        Music track;
    };
    const Case cases[] = {{Scenes::Main, Music::MainTheme}, {Scenes::Level, Music::InGame}, {Scenes::Tutorial, Music::InGame}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.scene));
        // Music is off before the scene loads, so the track heard afterwards can come only from
        // switching it on.
        data->MusicOn(false);
        Seconds(1);
        SceneLoader::Load(c.scene);
        Frames(1);
        data->MusicOn(true);
        // Shorter than a fade: with nothing playing, the track must start without waiting for one.
        Seconds(0.1);
        EXPECT_EQ(audio->CurrentMusic(), audio->MusicSource(c.track));
        EXPECT_TRUE(audio->CurrentMusic()->IsPlaying());
        for (Music m : AllMusic()) {
            if (m == c.track) continue;
            EXPECT_FALSE(audio->MusicSource(m)->IsPlaying()) << MusicName(m);
        }
        // Goes back to Main with music on and gives a track change time to finish, so each case
        // starts from the same state.
        SceneLoader::Load(Scenes::Main);
        Frames(1);
        Seconds(1);
    }
}

// Lengths outside 1 to 12 take the nearest end: 13 gives the twelfth sound and 0 the first.
TEST_F(AudioManagerTest, cell_sounds_follow_the_path_length) {
    const std::pair<int, Sounds> cases[] = {
        {1, Sounds::CellSelected1}, {2, Sounds::CellSelected2}, {12, Sounds::CellSelected12},
        {13, Sounds::CellSelected12}, {0, Sounds::CellSelected1},
    };
    for (auto [length, sound] : cases) EXPECT_EQ(CellSelectedSound(length), sound) << length;
}

}  // namespace
