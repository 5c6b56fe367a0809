#pragma once
// The real level screen on a 540x960 window with the long-lived managers running, for the level screen
// and level popup tests: sounds that reach the speakers are written to a log ("sound:ButtonPress"),
// taps land at an object's centre, and game time runs frame by frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/templates/CommonTemplates.h"
#include "app/templates/LevelTemplates.h"
#include "data/Metadata.h"
#include "levelscreen/LevelUIManager.h"
#include "platform/Animation.h"
#include "platform/FrameLoop.h"
#include "platform/Resources.h"
#include "platform/SceneLoading.h"
#include "platform/Storage.h"
#include "platform/UI.h"
#include "platform/engine/Backends.h"
#include "platform/engine/InputState.h"
#include "platform/engine/LayoutSystem.h"
#include "platform/engine/World.h"
#include "services/S.h"
#include "services/SceneLoader.h"
#include "services/VariableManager.h"

#include "GameTestSupport.h"
#include "Required.h"

namespace levelscreen_test {

using platform::GameObject;
using platform::engine::InputState;
using platform::engine::World;
using testsupport::BackKey;
using testsupport::CentreOf;
using testsupport::Frames;
using testsupport::Log;
using testsupport::Seconds;
using testsupport::Tap;
using testsupport::WINDOW_H;
using testsupport::WINDOW_W;

// Runs frames until the condition holds, for at most `limit` seconds; whether it came true.
template <class Condition>
bool FramesUntil(Condition condition, double limit = 5) {
    const double end = platform::Time::Now() + limit;
    while (!condition()) {
        if (platform::Time::Now() >= end) return false;
        Frames(1);
    }
    return true;
}

class LevelScreenTest : public testsupport::GameSceneTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartGame("levelscreen"));
        app::RegisterCommonTemplates();
        app::RegisterLevelTemplates();
    }

    // The level screen of a mode, built as the Level scene builds it, once its fade-in is over (the
    // fade overlay takes the presses until then).
    LevelUIManager& Build(GameModes mode) {
        Variables().GameMode(mode);
        canvas = &app::BuildLevelScreen();
        screen = &RequiredComponent<LevelUIManager>(*canvas);
        Seconds(FADE_TIME);
        return *screen;
    }
    static constexpr double FADE_TIME = 0.5;

    static VariableManager& Variables() { return *S::VariableManager(); }
    static models::PlayerData& Player() { return Variables().PlayerData(); }

    // A pack of the test's own, so captions do not depend on the shipped catalogue.
    static std::shared_ptr<LevelPackDetails> Pack(const std::string& key, const std::string& title,
                                                  std::vector<float> colour) {
        auto pack = std::make_shared<LevelPackDetails>();
        pack->Key = key;
        pack->Title = title;
        pack->packColor = std::move(colour);
        pack->NoOfLevels = 10;
        return pack;
    }

    GameObject& Named(const char* name) {
        return RequiredDescendant(Required(canvas, "the level screen"), name);
    }
    bool Shown(const char* name) { return Named(name).ActiveInHierarchy(); }
    platform::Text& TextNamed(const char* name) { return RequiredComponent<platform::Text>(Named(name)); }

    Log SoundsIn(const Log& entries) const {
        Log sounds;
        for (const auto& e : entries)
            if (e.rfind("sound:", 0) == 0) sounds.push_back(e);
        return sounds;
    }

    GameObject* canvas = nullptr;
    LevelUIManager* screen = nullptr;
};

}  // namespace levelscreen_test
