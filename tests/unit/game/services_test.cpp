// The long-lived managers: registration and start-up, the copies a later scene brings, the banner and
// music rules of a scene change, the template choice by graphics setting, and the driver's state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameStateReport.h"
#include "data/SaveSystem.h"
#include "platform/Advertising.h"
#include "platform/AppServices.h"
#include "platform/FrameLoop.h"
#include "platform/Resources.h"
#include "platform/SceneLoading.h"
#include "platform/Storage.h"
#include "platform/engine/AppState.h"
#include "platform/engine/World.h"
#include "services/AdMobManager.h"
#include "services/AudioManager.h"
#include "services/Bootstrap.h"
#include "services/PrefabManager.h"
#include "services/S.h"
#include "services/SceneLoader.h"
#include "services/VariableManager.h"

#include "GameTestSupport.h"

using app::ServicesStateJson;
using platform::GameObject;
using platform::engine::World;

namespace {

using testsupport::Frames;
using testsupport::LogCapture;
using testsupport::Seconds;

// Only top-level objects are looked at, so a child with the same name is not counted. The
// comparison adds 1 or 0 per root.
int CountRootsNamed(const std::string& name) {
    int n = 0;
    for (GameObject* r : World::Get().Roots()) n += r->Name() == name;
    return n;
}

// Every scene starts, as the real ones do, by creating the long-lived managers, and leaves one object
// of its own so a test can tell which scene is built.
void RegisterTestScenes() {
    for (const char* name : {"Main", "Level", "Tutorial"}) {
        // The callback runs at a later load, so it keeps its own copy of the name pointer, which
        // points to a literal and stays valid. The names have to equal what ToString gives for the
        // scenes, because the tests compare the active scene with that.
        platform::SceneManager::Register(name, [name] {
            // Since this runs on each build, a second scene brings a second set of managers. That
            // is how the tests below get their copies without making them by hand.
            CreateLongLivedManagers();
            GameObject::Create(std::string(name) + "SceneContent");
        });
    }
}

// The managers themselves are under test here: each test creates them, or lets a scene do it.
class ServicesTest : public testsupport::GameTest {
protected:
    // A world with nothing in it, an empty data folder and a well-behaved advertising service.
    void SetUp() override {
        // A fatal failure inside a helper only leaves that helper. The wrapper makes SetUp return
        // as well, so no scene is registered on an engine that did not start.
        ASSERT_NO_FATAL_FAILURE(StartEngine("services"));
        platform::engine::App().platform = platform::PlatformKind::Desktop;
        RegisterTestScenes();
    }

    // Opens a scene through the loader and lets it be built.
    static void Go(Scenes scene) {
        // Load only asks for the scene; the frame after it is what lets the scene be built.
        // Without it a test would still be looking at the old one.
        SceneLoader::Load(scene);
        Frames(1);
    }
    // The game's start: the Main scene, then time for the advertising service and the banner.
    static void StartInMain() {
        Go(Scenes::Main);
        Seconds(1);
    }
};

// A getter asked before the managers exist (or after they are gone) stops the program with a line
// that names the missing manager, in every build.
void ExpectEveryGetterAborts() {
    // In this style GoogleTest starts the test program again for each death check and replays the
    // test up to that statement, instead of going on from a bare fork, which is fragile once other
    // threads run. The flag returns to its old value when the test ends.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* name;
        void (*ask)();
    } getters[] = {
        {"VariableManager", [] { S::VariableManager(); }},
        {"PrefabManager", [] { S::PrefabManager(); }},
        {"AudioManager", [] { S::AudioManager(); }},
        {"AdMobManager", [] { S::AdManager(); }},
    };
    for (const auto& getter : getters) {
        SCOPED_TRACE(getter.name);
        // The getter runs in a child process, so its abort does not end the test and the loop can
        // go on to the next one. The text is matched against the child's error output. The advert
        // getter is called AdManager, but the name expected in the message is AdMobManager.
        EXPECT_DEATH(getter.ask(), std::string(getter.name) + " is not registered");
    }
}

// The getters are checked on both sides of the managers' life: before creation, while they exist,
// and after their holder is gone. The last round shows that the registry forgets destroyed
// managers instead of handing out stale pointers.
TEST_F(ServicesTest, registry_is_empty_until_the_managers_exist) {
    ExpectEveryGetterAborts();
    GameObject& holder = CreateLongLivedManagers();
    EXPECT_EQ(S::VariableManager(), holder.GetComponent<VariableManager>());
    EXPECT_EQ(S::PrefabManager(), holder.GetComponent<PrefabManager>());
    EXPECT_EQ(S::AudioManager(), holder.GetComponent<AudioManager>());
    EXPECT_EQ(S::AdManager(), holder.GetComponent<AdMobManager>());
    EXPECT_TRUE(holder.KeptAcrossScenes());
    holder.Destroy();
    // The frame lets the teardown of the destroyed holder finish before the getters are asked
    // again.
    Frames(1);
    ExpectEveryGetterAborts();
}

TEST_F(ServicesTest, first_start_makes_a_record_with_five_free_advert_slots) {
    // Both values are set to the opposite of what start-up should choose, so the checks below can
    // pass only if creating the managers changed them: vsync from on to off, the frame rate from
    // 30 to 60.
    platform::engine::App().vsync = true;
    platform::engine::App().targetFrameRate = 30;
    LogCapture log;
    CreateLongLivedManagers();
    EXPECT_FALSE(platform::Application::VSync());
    EXPECT_EQ(platform::Application::TargetFrameRate(), 60);
    EXPECT_EQ(log.CountMentions("Ads enabled? True"), 1);
    // The free slots went through the setter, so the file exists now and holds them.
    ASSERT_TRUE(platform::Storage::Exists(SaveSystem::PlayerDataPath()));
    // LoadData gives the record as stored, while S::VariableManager()->PlayerData() is the one in
    // memory. Comparing both with five zeros shows that neither was filled without the other.
    const auto stored = SaveSystem::LoadData().AdsWatchedTimestamps();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, std::vector<std::int64_t>(5, 0));
    EXPECT_EQ(S::VariableManager()->PlayerData().AdsWatchedTimestamps(), stored);
}

// The older record is saved before the managers are created, because they read it as they start.
// Its five timestamps are all different and not zero, so a history refilled with free slots, as on
// a first start, or put in another order would show.
TEST_F(ServicesTest, start_up_upgrades_an_older_record_and_keeps_its_advert_history) {
    models::PlayerData old;
    old.AdsWatchedTimestamps(std::vector<std::int64_t>{11, 12, 13, 14, 15});
    old.AdsEnabled(false);
    // This has to differ from Constants::PLAYERDATA_VERSION, or there would be nothing to upgrade
    // and the checks on the version and the popup would prove nothing.
    old.Version = 6;
    ASSERT_TRUE(SaveSystem::SaveData(old));

    LogCapture log;
    CreateLongLivedManagers();
    const models::PlayerData& data = S::VariableManager()->PlayerData();
    EXPECT_EQ(log.CountMentions("Ads enabled? False"), 1);
    EXPECT_EQ(data.Version, Constants::PLAYERDATA_VERSION);
    EXPECT_TRUE(data.ShowWhatsNewPopup());
    EXPECT_EQ(data.AdsWatchedTimestamps(), (std::vector<std::int64_t>{11, 12, 13, 14, 15}));
}

TEST_F(ServicesTest, a_copy_in_the_same_scene_destroys_its_object_at_once) {
    GameObject& first = CreateLongLivedManagers();
    // The level number marks the first instance: reading 4 again at the end shows that the
    // registered manager kept its state and was not replaced by a new one.
    S::VariableManager()->CurrentLevel(4);
    // The returned reference is to an object that is already marked destroyed. It is read only
    // before the next frame, after which the object may be gone.
    GameObject& copy = CreateLongLivedManagers();
    EXPECT_TRUE(copy.Destroyed());
    EXPECT_FALSE(first.Destroyed());
    EXPECT_EQ(S::VariableManager(), first.GetComponent<VariableManager>());
    EXPECT_EQ(S::AudioManager(), first.GetComponent<AudioManager>());
    Frames(1);
    // The copy's teardown leaves the first instances registered.
    EXPECT_EQ(CountRootsNamed("LongLivedManagers"), 1);
    EXPECT_EQ(S::VariableManager()->CurrentLevel(), 4);
    EXPECT_EQ(S::PrefabManager(), first.GetComponent<PrefabManager>());
    EXPECT_EQ(S::AdManager(), first.GetComponent<AdMobManager>());
}

TEST_F(ServicesTest, state_survives_scene_changes_while_the_new_copies_go) {
    StartInMain();
    VariableManager* first = S::VariableManager();
    AudioManager* audio = S::AudioManager();
    ASSERT_NE(first, nullptr);
    // The setters return the manager, so they can be chained. The hints go into the player record
    // and are read back through the manager's own NoOfHints, which covers both kinds of state.
    first->GameMode(GameModes::Zen).CurrentLevel(7).Menu(Menus::Main_ChallengeMode_LevelSelect);
    first->PlayerData().NoOfHints(9);

    for (Scenes scene : {Scenes::Level, Scenes::Tutorial, Scenes::Main}) {
        Go(scene);
        // Go has already run the frame that builds the scene. One more lets the destroyed copy of
        // the managers leave the world before the roots are counted.
        Frames(1);
        EXPECT_EQ(platform::SceneManager::ActiveScene(), ToString(scene));
        // The count also shows that the old scene was cleared. StartInMain built one
        // MainSceneContent, so if objects were left behind, the last pass, back in Main, would
        // find two.
        EXPECT_EQ(CountRootsNamed(std::string(ToString(scene)) + "SceneContent"), 1);
        EXPECT_EQ(CountRootsNamed("LongLivedManagers"), 1) << ToString(scene);
        EXPECT_EQ(S::VariableManager(), first);
        EXPECT_EQ(S::AudioManager(), audio);
        EXPECT_EQ(first->GameMode(), GameModes::Zen);
        EXPECT_EQ(first->CurrentLevel(), 7);
        EXPECT_EQ(first->Menu(), Menus::Main_ChallengeMode_LevelSelect);
        EXPECT_EQ(first->NoOfHints(), 9);
    }
}

// The load is followed step by step. Starting the task runs it up to its first wait, which already
// covers the scene rules; after one frame Main is still active, after three Level is, and after
// four the task has ended. A change in the number of waits inside LoadAsync shows up here.
TEST_F(ServicesTest, load_async_runs_the_rules_at_once_and_the_load_after_a_frame) {
    StartInMain();
    ASSERT_TRUE(platform::ads::BannerShown());
    platform::TaskHandle load = platform::StartTask(SceneLoader::LoadAsync(Scenes::Level));
    // The request is remembered and the banner goes before the old scene does.
    EXPECT_EQ(SceneLoader::CurrentScene(), Scenes::Level);
    EXPECT_FALSE(platform::ads::BannerShown());
    EXPECT_EQ(platform::SceneManager::ActiveScene(), "Main");
    EXPECT_TRUE(load.Running());
    Frames(1);
    EXPECT_EQ(platform::SceneManager::ActiveScene(), "Main");
    Frames(2);
    EXPECT_EQ(platform::SceneManager::ActiveScene(), "Level");
    Frames(1);
    EXPECT_FALSE(load.Running());
}

// In these six cases the banner ends up shown exactly when the target is Main. The music changes
// only between Main and Level: Tutorial shares the main theme, so going there and back leaves the
// track alone, and so does reloading a scene.
TEST_F(ServicesTest, scene_changes_move_the_banner_and_the_music) {
    struct Case {
        Scenes from, to;
        bool bannerAfter;
        bool musicChanges;
        Music trackAfter;  // what plays afterwards when the music changes
    };
    const Case cases[] = {
        {Scenes::Main, Scenes::Level, false, true, Music::InGame},
        {Scenes::Level, Scenes::Main, true, true, Music::MainTheme},
        {Scenes::Main, Scenes::Tutorial, false, false, Music::MainTheme},
        {Scenes::Tutorial, Scenes::Main, true, false, Music::MainTheme},
        {Scenes::Level, Scenes::Level, false, false, Music::InGame},
        {Scenes::Main, Scenes::Main, true, false, Music::MainTheme},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.from)) + " -> " + ToString(c.to));
        // The fixture's own steps are called by hand so that each case starts from a new engine.
        // GoogleTest has already run SetUp once before the loop, and it runs the final TearDown
        // after the last case.
        TearDown();
        ASSERT_NO_FATAL_FAILURE(SetUp());
        StartInMain();
        if (c.from != Scenes::Main) {
            Go(c.from);
            // The way to the starting scene can begin a fade of its own, as Main to Level does. It
            // has to be over by now, or Level to Level would seem to fade when nothing should
            // change.
            Seconds(1);
        }
        AudioManager* audio = S::AudioManager();
        platform::AudioSource* before = audio->CurrentMusic();
        ASSERT_NE(before, nullptr);

        // The capture starts only after the starting scene has settled, so the banner request made
        // by the game's start is not counted against the change under test.
        LogCapture log;
        Go(c.to);
        // Asked right after the change, while a fade would still be running. The second that
        // follows lets it end, so the track and its full volume can be checked in their final
        // state.
        EXPECT_EQ(audio->IsFading(), c.musicChanges);
        Seconds(1);
        EXPECT_EQ(platform::ads::BannerShown(), c.bannerAfter);
        ASSERT_NE(audio->CurrentMusic(), nullptr);
        EXPECT_EQ(audio->CurrentMusic(), audio->MusicSource(c.trackAfter));
        EXPECT_TRUE(audio->CurrentMusic()->IsPlaying());
        EXPECT_FLOAT_EQ(audio->CurrentMusic()->Volume(), AudioManager::MUSIC_VOL);
        if (!c.musicChanges) {
            // The same source as before, not merely the same track: the music plays on without
            // being handed to another source.
            EXPECT_EQ(audio->CurrentMusic(), before);
        }
        // Staying in a scene keeps the banner as it is instead of asking for a new one.
        if (c.from == c.to) {
            EXPECT_EQ(log.CountMentions("Banner Ad Loading"), 0);
        }
    }
}

// A part that records which variant of a template an instance came from.
struct Variant : platform::Component {
    std::string detail;
};
// None of the templates registered here adds this part, so asking for it makes SpawnAs fail on an
// instance that was built.
struct Unused : platform::Component {};

void RegisterVariant(const std::string& name, const std::string& detail) {
    // The template is run at each spawn, long after the caller's strings may be gone, so it holds
    // copies of both.
    platform::Templates::Register(name, [name, detail](GameObject* parent) -> GameObject& {
        GameObject& o = GameObject::Create(name, parent);
        // A tilt that shows who decided the rotation: 45 is left when the template places itself,
        // while a spawn with a position sets it to 0.
        o.transform().LocalRotation(45);
        o.AddComponent<Variant>().detail = detail;
        return o;
    });
}

TEST_F(ServicesTest, default_template_names_follow_the_roles) {
    CreateLongLivedManagers();
    PrefabManager* prefabs = S::PrefabManager();
    EXPECT_EQ(prefabs->CellPrefab(), "Cell");
    EXPECT_EQ(prefabs->Prefab(PrefabRole::ConfirmationPopup), "ConfirmationPopup");
    // The setting is changed in the live record and the names are asked for again at once, so they
    // must be worked out on each request. Cell, line and shape field get the ending Low; the grid
    // keeps its name.
    S::VariableManager()->PlayerData().IsGraphicsHigh(false);
    EXPECT_EQ(prefabs->CellPrefab(), "CellLow");
    EXPECT_EQ(prefabs->LinePrefab(), "LineLow");
    EXPECT_EQ(prefabs->ShapeFieldPrefab(), "ShapeFieldLow");
    EXPECT_EQ(prefabs->Prefab(PrefabRole::Grid), "Grid");
}

TEST_F(ServicesTest, graphics_setting_picks_the_template_at_each_spawn) {
    CreateLongLivedManagers();
    PrefabManager* prefabs = S::PrefabManager();
    models::PlayerData& data = S::VariableManager()->PlayerData();
    for (PrefabRole role : {PrefabRole::Cell, PrefabRole::Line, PrefabRole::ShapeField}) {
        SCOPED_TRACE(PrefabRoleName(role));
        const std::string high = std::string("ServicesTest") + PrefabRoleName(role) + "High";
        const std::string low = std::string("ServicesTest") + PrefabRoleName(role) + "Low";
        RegisterVariant(high, "high");
        RegisterVariant(low, "low");
        // The three-argument form gives the role a template for high and one for low graphics,
        // replacing its default names. The form with one name, used for the grid further down,
        // serves both settings.
        prefabs->Prefab(role, high, low);

        data.IsGraphicsHigh(true);
        Variant* first = prefabs->SpawnAs<Variant>(role);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->detail, "high");
        data.IsGraphicsHigh(false);
        Variant* second = prefabs->SpawnAs<Variant>(role);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->detail, "low");
        // What was built before the change keeps its variant.
        EXPECT_EQ(first->detail, "high");
    }
    // Every other role has one template whatever the setting.
    RegisterVariant("ServicesTestGrid", "only");
    prefabs->Prefab(PrefabRole::Grid, "ServicesTestGrid");
    for (bool high : {true, false}) {
        data.IsGraphicsHigh(high);
        Variant* grid = prefabs->SpawnAs<Variant>(PrefabRole::Grid);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->detail, "only");
    }
}

TEST_F(ServicesTest, spawn_places_attaches_and_reports_missing_templates) {
    CreateLongLivedManagers();
    PrefabManager* prefabs = S::PrefabManager();
    RegisterVariant("ServicesTestPopup", "popup");
    prefabs->Prefab(PrefabRole::ConfirmationPopup, "ServicesTestPopup");
    GameObject& parent = GameObject::Create("ServicesTestParent");
    // The parent is moved and turned so that world and local placement cannot be confused. Even
    // without the turn, a child put at local (3, 4) would land at (13, 24), not at (3, 4).
    parent.transform().LocalPosition({10, 20, 0}).LocalRotation(30);

    // A two-dimensional position gets a depth of 0, and giving a position also replaces the
    // template's tilt of 45 with no rotation.
    GameObject* atRoot = prefabs->Spawn(PrefabRole::ConfirmationPopup, platform::Vec2{3, 4});
    ASSERT_NE(atRoot, nullptr);
    EXPECT_EQ(atRoot->Parent(), nullptr);
    EXPECT_FLOAT_EQ(atRoot->transform().Position().x, 3);
    EXPECT_FLOAT_EQ(atRoot->transform().Position().y, 4);
    EXPECT_FLOAT_EQ(atRoot->transform().Position().z, 0);
    EXPECT_NEAR(atRoot->transform().Rotation(), 0, 1e-4);

    // With a parent the position is still where it lands in the world.
    GameObject* underParent = prefabs->Spawn(PrefabRole::ConfirmationPopup, &parent, platform::Vec3{3, 4, 0});
    ASSERT_NE(underParent, nullptr);
    EXPECT_EQ(underParent->Parent(), &parent);
    EXPECT_NEAR(underParent->transform().Position().x, 3, 1e-4);
    EXPECT_NEAR(underParent->transform().Position().y, 4, 1e-4);
    // No rotation in the world, although the parent is turned by 30: the child's local rotation
    // has to make up for it with -30.
    EXPECT_NEAR(underParent->transform().Rotation(), 0, 1e-4);

    // Without a position the template keeps its own placement.
    GameObject* plain = prefabs->Spawn("ServicesTestPopup", &parent);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Parent(), &parent);
    EXPECT_FLOAT_EQ(plain->transform().LocalRotation(), 45);

    LogCapture log;
    EXPECT_EQ(prefabs->Spawn("ServicesTestNoSuchTemplate"), nullptr);
    EXPECT_EQ(log.CountMentions("ServicesTestNoSuchTemplate"), 1);
    // The last child is remembered so that the check below can tell a new instance from an old
    // one. The count is tested first because an empty parent has no last child to ask for.
    GameObject* before = parent.ChildCount() ? &parent.Child(parent.ChildCount() - 1) : nullptr;
    EXPECT_EQ(prefabs->SpawnAs<Unused>(PrefabRole::ConfirmationPopup, &parent), nullptr);
    // The instance without the part is not left lying around.
    GameObject* last = &parent.Child(parent.ChildCount() - 1);
    // A new last child proves that the template was built before the part was found missing. It
    // can still be looked at because no frame has run since it was destroyed.
    EXPECT_NE(last, before);
    EXPECT_TRUE(last->Destroyed());
}

TEST_F(ServicesTest, state_reports_the_player_record_and_the_mode_in_a_level) {
    StartInMain();
    S::VariableManager()->GameMode(GameModes::Zen).PlayerData().NoOfHints(3);
    // The JSON is kept in a variable because player refers into it. A reference taken straight
    // from the returned temporary would be left dangling.
    nlohmann::json state = ServicesStateJson();
    const nlohmann::json& player = state.at("player");
    EXPECT_EQ(player.at("_noOfHints"), 3);
    EXPECT_EQ(player.at("_adsWatchedTimestamps"), nlohmann::json::array({0, 0, 0, 0, 0}));
    EXPECT_EQ(player.at("Version"), Constants::PLAYERDATA_VERSION);
    EXPECT_EQ(player.at("_activeShapeTheme"), "default");
    EXPECT_EQ(player.at("_isFirstPlay"), true);
    EXPECT_EQ(player.at("_dailyResults"), nlohmann::json::array());
    // The exact number of fields guards the shape of the report: one added to or dropped from the
    // player's part has to be entered here too.
    EXPECT_EQ(player.size(), 18u);
    // The mode was set to Zen above, yet it is reported only while the Level scene is current; in
    // Main and Tutorial the entry is there but null.
    EXPECT_TRUE(state.at("mode").is_null());

    Go(Scenes::Level);
    EXPECT_EQ(ServicesStateJson().at("mode"), "Zen");
    Go(Scenes::Tutorial);
    EXPECT_TRUE(ServicesStateJson().at("mode").is_null());
}

}  // namespace

TEST_F(ServicesTest, scene_changes_are_announced_with_the_scene_left_and_the_scene_loaded) {
    StartInMain();
    std::vector<std::pair<Scenes, Scenes>> heard;
    // The callback writes into a local vector by reference, so the id is kept and the listener
    // removed before that vector goes out of scope.
    const SceneLoader::ListenerId listener =
        SceneLoader::OnSceneChange([&heard](const SceneChange& change) { heard.emplace_back(change.leaving, change.loaded); });
    // A restart reloads the scene it is in and is no change.
    for (Scenes scene : {Scenes::Level, Scenes::Level, Scenes::Tutorial, Scenes::Main}) Go(scene);
    SceneLoader::RemoveListener(listener);
    // This change comes after the removal and must not be recorded. Four loads were made while
    // listening, and with the reload of Level left out three pairs remain.
    Go(Scenes::Level);
    const std::vector<std::pair<Scenes, Scenes>> expected{
        {Scenes::Main, Scenes::Level}, {Scenes::Level, Scenes::Tutorial}, {Scenes::Tutorial, Scenes::Main}};
    EXPECT_EQ(heard, expected);
}

TEST_F(ServicesTest, a_listener_that_leaves_during_an_announcement_lets_the_others_hear_it) {
    StartInMain();
    std::vector<int> heard;
    // Declared before the callback that uses it, because the id is known only once OnSceneChange
    // has returned. The callback captures the variable by reference and so sees the final value
    // when it runs.
    SceneLoader::ListenerId first = 0;
    first = SceneLoader::OnSceneChange([&](const SceneChange&) {
        heard.push_back(1);
        SceneLoader::RemoveListener(first);
    });
    const SceneLoader::ListenerId second = SceneLoader::OnSceneChange([&](const SceneChange&) { heard.push_back(2); });
    Go(Scenes::Level);
    Go(Scenes::Main);
    SceneLoader::RemoveListener(second);
    // The change to Level reaches both listeners and gives 1, 2. The first has then removed
    // itself, so the change to Main adds only another 2. A missing first 2 would mean that the
    // removal made the announcement skip the next listener.
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 2}));
}
