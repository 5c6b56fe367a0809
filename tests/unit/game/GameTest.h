#pragma once
// The base of the game tests that run the game's classes on the real engine: one reset that puts the
// engine back where a test starts from, and the fixture that gives each test its own empty data folder
// and the long-lived managers registered before anything of the test runs, as main() does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "data/MetadataLoader.h"
#include "platform/Advertising.h"
#include "platform/FrameLoop.h"
#include "platform/Resources.h"
#include "platform/SceneLoading.h"
#include "platform/Storage.h"
#include "platform/engine/Backends.h"
#include "platform/engine/InputState.h"
#include "platform/engine/LayoutSystem.h"
#include "platform/engine/World.h"
#include "services/AdMobManager.h"
#include "services/AudioManager.h"
#include "services/Bootstrap.h"
#include "services/PrefabManager.h"
#include "services/SceneLoader.h"
#include "services/VariableManager.h"

namespace testsupport {

inline constexpr int WINDOW_W = 540, WINDOW_H = 960;

inline void Frames(int n) {
    for (int i = 0; i < n; ++i) platform::engine::World::Get().RunFrame(platform::Time::FIXED_STEP, false);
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

inline bool ManagersRegistered() {
    return VariableManager::Instance() && PrefabManager::Instance() && AudioManager::Instance() &&
           AdMobManager::Instance();
}

// The engine as a test starts from: the scene loader back at its first scene, no objects (managers
// included), no input, no sound device, no safe-area inset, the test window, adverts that fill, the
// shipped resources with the catalogue unloaded.
inline void ResetEngine() {
    if (SceneLoader::CurrentScene() != Scenes::Main) {
        // Going back runs the banner and music rules, which ask the managers: a set lives for this step.
        if (!ManagersRegistered()) CreateLongLivedManagers();
        platform::SceneManager::Register("Main", [] {});
        SceneLoader::Load(Scenes::Main);
        Frames(1);
    }
    platform::engine::World::Get().Clear(false);
    platform::engine::InputState::Get().Reset();
    platform::engine::SetAudio(nullptr);
    platform::engine::SetSafeArea({0, 0, 1, 1});
    platform::engine::SetWindowSizeForLayout(WINDOW_W, WINDOW_H);
    platform::ads::SetBehaviour(platform::ads::Behaviour::Fill);
    platform::Resources::Root(HUESHAPE_TEST_RESOURCES);
    MetadataLoader::Unload();
}

// Each test on a reset engine with its own data folder and the
// long-lived managers registered; TearDown resets the engine again and removes the folder. A fixture
// that must prepare something before the managers start (a sound device) overrides SetUp and calls
// StartEngine, then StartManagers.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartEngine());
        ASSERT_NO_FATAL_FAILURE(StartManagers());
    }

    void TearDown() override {
        ResetEngine();
        if (_window.x > 0) platform::engine::SetWindowSizeForLayout(static_cast<int>(_window.x), static_cast<int>(_window.y));
        if (!_dir.empty()) RemoveFolder(_dir);
        _dir.clear();
    }

    // The reset engine and the test's empty data folder, named `folder` or else after the suite.
    void StartEngine(const std::string& folder = {}) {
        if (_window.x <= 0) _window = platform::engine::WindowSizeForLayout();
        ResetEngine();
        const std::string name = folder.empty() ? ::testing::UnitTest::GetInstance()->current_test_suite()->name() : folder;
        if (_dir.empty()) _dir = UseFreshDataFolder(name);
        ASSERT_FALSE(_dir.empty()) << "no temporary data folder";
    }

    // The long-lived managers, awake and registered, on the test's data folder.
    void StartManagers() {
        CreateLongLivedManagers();
        Frames(1);
        ASSERT_TRUE(ManagersRegistered());
    }

    const std::string& DataFolder() const { return _dir; }

private:
    std::string _dir;
    platform::Vec2 _window{};
};

}  // namespace testsupport
