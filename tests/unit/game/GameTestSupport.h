#pragma once
// Scaffolding shared by the game tests that run the real world frame by frame: a sound device that
// writes what reaches the speakers to a log, a log-line capture, game time by frames or seconds, taps
// at an object's centre on a 540x960 window, a fresh data folder per test, and the fixture that starts
// the game's managers for a test.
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
#include "services/Bootstrap.h"
#include "services/S.h"
#include "services/SceneLoader.h"
#include "services/VariableManager.h"
#include "LogCapture.h"

namespace testsupport {

using ::LogCapture;

inline constexpr int WINDOW_W = 540, WINDOW_H = 960;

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

inline void Frames(int n) {
    for (int i = 0; i < n; ++i) platform::engine::World::Get().RunFrame(platform::Time::FIXED_STEP, false);
}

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

// A new empty folder under /tmp named after the test, made the game's data folder; empty if it could
// not be made (and then the data folder is left alone).
inline std::string UseFreshDataFolder(const std::string& name) {
    std::string folder = "/tmp/hueshape-" + name + "-XXXXXX";
    if (!mkdtemp(folder.data())) return {};
    platform::Storage::DataDirectory(folder);
    return folder;
}

inline void RemoveFolder(const std::string& dir) { std::system(("rm -rf '" + dir + "'").c_str()); }

// Back to the loader's first scene without building managers for it, so no manager outlives its test.
inline void ClearScenes() {
    platform::engine::World::Get().Clear(false);
    platform::SceneManager::Register("Main", [] {});
    SceneLoader::Load(Scenes::Main);
    Frames(1);
    platform::engine::World::Get().Clear(false);
}

// The set-up of tests that run the game's managers on a real world: an empty world at the test
// window's size, a fresh data folder, the shipped resources, and the Main scene loaded with the
// long-lived managers (and whatever else the test's Main scene builds). TearDown undoes all of it.
class GameSceneTest : public ::testing::Test {
protected:
    // folder names the test's data folder; with recordSounds, sounds reach `device`, which writes
    // them to `log`; mainScene is built in the Main scene after the managers. Call from SetUp
    // through ASSERT_NO_FATAL_FAILURE.
    void StartGame(const char* folder, bool recordSounds = true, std::function<void()> mainScene = {}) {
        platform::engine::World::Get().Clear(false);
        platform::engine::InputState::Get().Reset();
        _window = platform::engine::WindowSizeForLayout();
        platform::engine::SetWindowSizeForLayout(WINDOW_W, WINDOW_H);
        _dir = UseFreshDataFolder(folder);
        ASSERT_FALSE(_dir.empty());
        platform::Resources::Root(HUESHAPE_TEST_RESOURCES);
        MetadataLoader::Unload();
        if (recordSounds) platform::engine::SetAudio(&device);
        platform::SceneManager::Register("Main", [build = std::move(mainScene)] {
            CreateLongLivedManagers();
            if (build) build();
        });
        SceneLoader::Load(Scenes::Main);
        Frames(1);
        ASSERT_NE(S::VariableManager(), nullptr);
        device.log = &log;
    }

    void TearDown() override {
        device.log = nullptr;
        ClearScenes();
        platform::engine::InputState::Get().Reset();
        platform::engine::SetAudio(nullptr);
        platform::engine::SetSafeArea({0, 0, 1, 1});
        if (_window.x > 0) platform::engine::SetWindowSizeForLayout(static_cast<int>(_window.x), static_cast<int>(_window.y));
        if (!_dir.empty()) RemoveFolder(_dir);
    }

    RecordingDevice device;
    Log log;

private:
    std::string _dir;
    platform::Vec2 _window{};
};

}  // namespace testsupport
