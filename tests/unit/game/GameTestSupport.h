#pragma once
// Scaffolding shared by the game tests that run the real world frame by frame: a sound device that
// writes what reaches the speakers to a log, a log-line capture, game time by seconds, taps at an
// object's centre on a 540x960 window, and the fixture that starts the game's scenes for a test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/AppServices.h"
#include "platform/Audio.h"
#include "platform/FrameLoop.h"
#include "platform/SceneGraph.h"
#include "platform/SceneLoading.h"
#include "platform/Storage.h"
#include "platform/engine/Backends.h"
#include "platform/engine/InputState.h"
#include "platform/engine/LayoutSystem.h"
#include "platform/engine/World.h"
#include "data/MetadataLoader.h"
#include "platform/Resources.h"
#include "services/S.h"
#include "services/SceneLoader.h"
#include "services/VariableManager.h"
#include "GameTest.h"
#include "LogCapture.h"

namespace testsupport {

using ::LogCapture;

using Log = std::vector<std::string>;

// Writes every sound that reaches the speakers to the test's log, as "sound:ButtonPress".
class RecordingDevice : public platform::engine::AudioDevice {
public:
    bool Audible() const override { return true; }
    bool Load(platform::AudioClipData& clip, const std::string&) override {
        clip.native = &_token;
        return true;
    }
    void Free(platform::AudioClipData& clip) override { clip.native = nullptr; }
    int Play(const platform::AudioClipData& clip, float, bool loop, int preferred) override {
        if (log && !loop) log->push_back("sound:" + clip.path.substr(clip.path.find('/') + 1));
        return preferred;
    }
    void Volume(int, float) override {}
    void Stop(int) override {}
    void PauseAll(bool) override {}
    Log* log = nullptr;

private:
    int _token = 0;
};

inline void Seconds(double s) {
    const double end = platform::Time::Now() + s;
    while (platform::Time::Now() < end) Frames(1);
}

// The centre of an object in window pixels (y down), where a tap lands on it.
inline platform::Vec2 CentreOf(const platform::GameObject& o) {
    platform::Vec2 c[4];
    o.transform().WorldCorners(c);
    const platform::Vec2 mid = (c[0] + c[2]) * 0.5f;
    return {mid.x, WINDOW_H - mid.y};
}

// A press and a release at the object's centre, a frame each.
inline void Tap(const platform::GameObject& o) {
    const platform::Vec2 p = CentreOf(o);
    platform::engine::InputState::Get().PointerDown(p);
    Frames(1);
    platform::engine::InputState::Get().PointerUp(p);
    Frames(1);
}

inline void BackKey() {
    platform::engine::InputState::Get().BackKey();
    Frames(1);
}

// The set-up of tests that run the game's scenes: the base fixture's engine, data folder and managers
// (started after the sound device is set, so their clips load on it), then the Main scene loaded with
// whatever the test's Main scene builds.
class GameSceneTest : public GameTest {
protected:
    // folder names the test's data folder; with recordSounds, sounds reach `device`, which writes
    // them to `log`; mainScene is built in the Main scene. Call from SetUp through
    // ASSERT_NO_FATAL_FAILURE.
    void StartGame(const char* folder, bool recordSounds = true, std::function<void()> mainScene = {}) {
        ASSERT_NO_FATAL_FAILURE(StartEngine(folder));
        if (recordSounds) platform::engine::SetAudio(&device);
        ASSERT_NO_FATAL_FAILURE(StartManagers());
        platform::SceneManager::Register("Main", [build = std::move(mainScene)] {
            if (build) build();
        });
        SceneLoader::Load(Scenes::Main);
        Frames(1);
        device.log = &log;
    }

    void TearDown() override {
        device.log = nullptr;
        GameTest::TearDown();
    }

    RecordingDevice device;
    Log log;
};

}  // namespace testsupport
