// The screen manager's shared duties: the open-popup flag and the back key with several popups, the
// fade overlay's grey and fade-in, the loading screen of a scene change, the drawing order of screens,
// overlay and popups, the wait for a rewarded advert, and the notice that progress cannot be saved.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/templates/CommonTemplates.h"
#include "data/SaveSystem.h"
#include "platform/Animation.h"
#include "platform/FrameLoop.h"
#include "platform/SceneLoading.h"
#include "platform/Storage.h"
#include "platform/UI.h"
#include "platform/engine/InputState.h"
#include "platform/engine/LayoutSystem.h"
#include "platform/engine/World.h"
#include "services/ConfirmationPopup.h"
#include "services/FadeTransition.h"
#include "services/LoadingScreen.h"
#include "services/SceneLoader.h"
#include "services/SaveFailureNotice.h"
#include "services/UIManager.h"

#include "FullStorage.h"
#include "Required.h"

#include "GameTest.h"

using platform::GameObject;
using platform::engine::InputState;
using platform::engine::World;

namespace {

using Log = std::vector<std::string>;

constexpr double CLIP_TIME = 0.5;
constexpr double FRAME = platform::Time::FIXED_STEP;

using testsupport::Frames;

void Seconds(double s) {
    const double end = platform::Time::Now() + s;
    while (platform::Time::Now() < end) Frames(1);
}

void BackKey() {
    InputState::Get().BackKey();
    Frames(1);
}

// Logs what the base class asks of its subclass, and answers the advert question from a script:
// the advert becomes ready at the poll numbered readyAtPoll (0: never).
class TestUIManager : public UIManager {
public:
    void ShowMenu(Menus menu, Menus previous, bool fadeIn) override {
        log->push_back(std::string("ShowMenu ") + MenuName(menu) + " " + MenuName(previous) + (fadeIn ? " fade" : ""));
        if (menu == Menus::LoadingScreen) LoadingScreenMenu()->Show();
        if (fadeIn) FadeOverlay()->FadeIn();
    }
    void OnBack() override { log->push_back("scene back"); }

    Log* log = nullptr;
    int readyAtPoll = 0;
    std::vector<double> pollTimes;

protected:
    bool RewardedAdReady() const override {
        auto& times = const_cast<std::vector<double>&>(pollTimes);
        times.push_back(platform::Time::Now());
        return readyAtPoll > 0 && static_cast<int>(times.size()) >= readyAtPoll;
    }
};

// A popup kind that names no template.
class UntemplatedPopup : public Popup {
public:
    Action OnBack() override { return nullptr; }
};

// A kind whose role has no template registered.
class MissingTemplatePopup : public ConfirmationPopup {
public:
    static constexpr PrefabRole PREFAB_ROLE = PrefabRole::MarkingTutorialPopup;
};

class UIManagerTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameTest::SetUp());
        app::RegisterCommonTemplates();
        BuildScreen();
    }

    void BuildScreen() {
        canvas = &GameObject::Create("Canvas");
        canvas->transform().HasRect(true);
        canvas->AddComponent<platform::Canvas>();
        GameObject::Create("screenA", canvas);
        app::AddCommonOverlays(*canvas);
        manager = &canvas->AddComponent<TestUIManager>();
        manager->log = &log;
        Frames(1);
    }

    ConfirmationPopup& Question(const std::string& name) {
        ConfirmationPopup& popup = Required(manager->SpawnPopup<ConfirmationPopup>(), "the confirmation popup");
        popup.Message(name)
            .YesButton("Yes", [this, name] { log.push_back(name + " yes"); })
            .NoButton("No", [this, name] { log.push_back(name + " no"); });
        popup.Show();
        return popup;
    }

    FadeTransition& Fade() { return Required(manager->FadeOverlay(), "the fade overlay"); }
    platform::Animator& FadeAnimator() { return RequiredComponent<platform::Animator>(Fade().gameObject()); }
    float FadeAlpha() { return RequiredComponent<platform::CanvasGroup>(Fade().gameObject()).Alpha; }

    Log log;
    GameObject* canvas = nullptr;
    TestUIManager* manager = nullptr;
};

// ---- back key and the open-popup flag ----

TEST_F(UIManagerTest, back_key_goes_to_the_scene_when_no_popup_is_open) {
    BackKey();
    EXPECT_EQ(log, Log{"scene back"});
}

TEST_F(UIManagerTest, back_key_answers_the_last_popup_spawned_and_only_once) {
    ConfirmationPopup& first = Question("first");
    ConfirmationPopup& second = Question("second");
    Seconds(CLIP_TIME);
    EXPECT_EQ(manager->OpenPopup(), &second);
    BackKey();
    BackKey();  // the same popup, still on its way out: nothing more
    EXPECT_EQ(log, Log{"second no"});
    // Once the second has gone, the flag says no popup is open, though the first still is: the key
    // goes to the scene, and the first keeps its buttons.
    Seconds(CLIP_TIME);
    BackKey();
    EXPECT_EQ(log, (Log{"second no", "scene back"}));
    EXPECT_TRUE(first.IsOpen());
}

// One flag, not a count: whichever popup finishes closing, the manager counts none as open.
TEST_F(UIManagerTest, either_of_two_popups_closing_clears_the_flag) {
    for (bool closeFirst : {true, false}) {
        SCOPED_TRACE(closeFirst ? "the first closes" : "the second closes");
        ConfirmationPopup& first = Question("first");
        ConfirmationPopup& second = Question("second");
        Seconds(CLIP_TIME);
        ConfirmationPopup& closing = closeFirst ? first : second;
        ConfirmationPopup& staying = closeFirst ? second : first;
        closing.Hide();
        Seconds(CLIP_TIME);
        EXPECT_TRUE(staying.IsOpen());
        EXPECT_FALSE(manager->IsPopupShowing());
        log.clear();
        BackKey();
        EXPECT_EQ(log, Log{"scene back"});
        staying.Hide();
        Seconds(CLIP_TIME);
    }
}

TEST_F(UIManagerTest, a_kind_without_a_template_is_not_spawned_and_leaves_no_popup_open) {
    manager->LoadingScreenMenu()->Show();
    EXPECT_EQ(manager->SpawnPopup<UntemplatedPopup>(), nullptr);
    EXPECT_FALSE(manager->IsPopupShowing());
    EXPECT_EQ(manager->SpawnPopup<MissingTemplatePopup>(), nullptr);
    EXPECT_FALSE(manager->IsPopupShowing());
    BackKey();
    EXPECT_EQ(log, Log{"scene back"});
}

TEST_F(UIManagerTest, a_popup_and_gray_clear_hide_the_loading_screen) {
    LoadingScreen& loading = *manager->LoadingScreenMenu();
    loading.Show();
    Question("q");
    EXPECT_FALSE(loading.IsShowing());
    loading.Show();
    manager->GrayClear();
    EXPECT_FALSE(loading.IsShowing());
}

// ---- the fade overlay ----

TEST_F(UIManagerTest, gray_out_twice_does_not_restart_the_dimming) {
    manager->GrayOut();
    Frames(6);
    const float midway = FadeAnimator().ClipTime();
    ASSERT_EQ(FadeAnimator().CurrentClip(), "GrayOut");
    manager->GrayOut();
    Frames(1);
    EXPECT_GT(FadeAnimator().ClipTime(), midway);
    Seconds(CLIP_TIME);
    EXPECT_FLOAT_EQ(FadeAlpha(), 0.6f);
    manager->GrayOut();
    Frames(1);
    EXPECT_EQ(FadeAnimator().CurrentClip(), "") << "the finished grey began again";
    EXPECT_FLOAT_EQ(FadeAlpha(), 0.6f);
}

// Requests that cancel out in one frame leave the overlay where it was, without a flash.
TEST_F(UIManagerTest, grey_and_clear_in_one_frame_cancel_out) {
    const struct {
        const char* order;
        bool greyFirst;
        bool startsGrey;
        float alpha;
    } cases[] = {{"grey then clear on a clear screen", true, false, 0.f},
                 {"clear then grey on a grey screen", false, true, 0.6f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        if (c.startsGrey) manager->GrayOut();
        else manager->GrayClear();
        Seconds(CLIP_TIME);
        std::vector<float> seen;
        if (c.greyFirst) {
            manager->GrayOut();
            manager->GrayClear();
        } else {
            manager->GrayClear();
            manager->GrayOut();
        }
        for (int i = 0; i < 20; ++i) {
            Frames(1);
            seen.push_back(FadeAlpha());
        }
        for (float a : seen) EXPECT_FLOAT_EQ(a, c.alpha);
    }
}

TEST_F(UIManagerTest, fade_in_runs_its_load_action_once_when_it_ends) {
    int loads = 0;
    Fade().OnLoad([&] { ++loads; });
    Fade().FadeIn();
    Frames(1);
    EXPECT_GT(FadeAlpha(), 0.8f) << "a fade-in starts from the screen as it was";
    EXPECT_LT(FadeAlpha(), 1.f);
    manager->GrayClear();  // nothing grey to clear: the fade-in goes on
    Frames(12);
    EXPECT_EQ(loads, 0);
    Seconds(CLIP_TIME);
    EXPECT_EQ(loads, 1);
    EXPECT_FLOAT_EQ(FadeAlpha(), 0);
    Fade().FadeIn();
    Seconds(CLIP_TIME);
    EXPECT_EQ(loads, 1);
}

TEST_F(UIManagerTest, overlay_sits_above_every_screen_and_below_every_popup) {
    GameObject& later = GameObject::Create("screenB", canvas);  // a screen built after the overlays
    ConfirmationPopup& popup = Question("q");
    manager->LoadingScreenMenu()->Show();
    Frames(1);
    std::vector<std::string> order;
    for (GameObject* child : canvas->Children()) order.push_back(child->Name());
    EXPECT_EQ(order, (std::vector<std::string>{"screenA", later.Name(), "loadingScreen", "fadeTransition",
                                               popup.gameObject().Name()}));
}

// One card at a time: a popup opened over an open one takes the front and the grey dims the one behind.
TEST_F(UIManagerTest, a_popup_over_an_open_one_leaves_that_one_behind_the_grey) {
    ConfirmationPopup& first = Question("first");
    Frames(20);
    ConfirmationPopup& second = Question("second");
    Frames(1);
    std::vector<std::string> order;
    for (GameObject* child : canvas->Children()) order.push_back(child->Name());
    EXPECT_EQ(order, (std::vector<std::string>{"screenA", "loadingScreen", first.gameObject().Name(), "fadeTransition",
                                               second.gameObject().Name()}));
    EXPECT_TRUE(first.IsOpen());
}

// A card on its way out is gone before the next one comes in, so the two never overlap and the new
// one's opening is the last word on the open-popup flag.
TEST_F(UIManagerTest, a_popup_opened_while_another_leaves_ends_that_exit_first) {
    ConfirmationPopup& first = Question("first");
    Frames(20);
    first.Hide();
    Frames(2);
    ASSERT_TRUE(first.IsLeaving());
    ConfirmationPopup& second = Question("second");
    EXPECT_TRUE(first.gameObject().Destroyed());
    EXPECT_TRUE(manager->IsPopupShowing());
    EXPECT_EQ(manager->OpenPopup(), &second);
    Seconds(CLIP_TIME);
    EXPECT_TRUE(manager->IsPopupShowing()) << "the first card's end no longer clears the flag later";
}

// The still a fade-in starts from already shows a card that was leaving: it goes at once.
TEST_F(UIManagerTest, a_fade_in_ends_an_exit_under_way) {
    ConfirmationPopup& popup = Question("q");
    Frames(20);
    popup.Hide();
    Frames(1);
    ASSERT_TRUE(popup.IsLeaving());
    manager->ShowMenu(Menus::Main_Play, Menus::Unknown, true);
    EXPECT_TRUE(popup.gameObject().Destroyed());
    EXPECT_FALSE(manager->IsPopupShowing());
    ConfirmationPopup& open = Question("open");
    Frames(20);
    manager->ShowMenu(Menus::Main_Play, Menus::Unknown, true);
    EXPECT_TRUE(open.IsOpen()) << "an open card stays";
}

// ---- scene changes ----

TEST_F(UIManagerTest, load_scene_shows_the_loading_screen_with_a_fade_in_before_loading) {
    for (Scenes scene : {Scenes::Level, Scenes::Tutorial, Scenes::Main}) {
        const std::string name = ToString(scene);
        SCOPED_TRACE(name);
        log.clear();
        platform::SceneManager::Register(name, [this, name] { log.push_back(name + " built"); });
        manager->LoadScene(scene);
        EXPECT_EQ(log, Log{"ShowMenu LoadingScreen Unknown fade"});
        EXPECT_TRUE(manager->LoadingScreenMenu()->IsShowing());
        EXPECT_TRUE(FadeAnimator().IsTriggerPending("FadeIn"));
        manager->LoadScene(scene);  // a second request while the first runs
        Frames(5);
        EXPECT_EQ(log, (Log{"ShowMenu LoadingScreen Unknown fade", name + " built"}));
        EXPECT_EQ(platform::SceneManager::ActiveScene(), name);
        BuildScreen();
    }
}

// ---- waiting for a rewarded advert ----

TEST_F(UIManagerTest, rewarded_ad_wait_asks_every_tenth_of_a_second_and_acts_once) {
    int runs = 0;
    manager->readyAtPoll = 4;
    manager->StartWaitingForRewardedAd([&] { ++runs; });
    EXPECT_EQ(manager->pollTimes.size(), 1u) << "the first question is asked at once";
    EXPECT_TRUE(manager->IsWaitingForRewardedAd());
    Seconds(1);
    ASSERT_EQ(manager->pollTimes.size(), 4u);
    for (std::size_t i = 1; i < manager->pollTimes.size(); ++i) {
        const double gap = manager->pollTimes[i] - manager->pollTimes[i - 1];
        EXPECT_GE(gap, UIManager::REWARDED_AD_POLL - 1e-6);
        EXPECT_LT(gap, UIManager::REWARDED_AD_POLL + FRAME + 1e-6);
    }
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(manager->IsWaitingForRewardedAd());
}

TEST_F(UIManagerTest, rewarded_ad_wait_ends_at_once_when_an_advert_is_ready) {
    int runs = 0;
    manager->readyAtPoll = 1;
    manager->StartWaitingForRewardedAd([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(manager->IsWaitingForRewardedAd());
    Seconds(0.5);
    EXPECT_EQ(manager->pollTimes.size(), 1u);
}

TEST_F(UIManagerTest, stopped_rewarded_ad_wait_never_acts) {
    int runs = 0;
    manager->StartWaitingForRewardedAd([&] { ++runs; });
    Seconds(0.35);
    const std::size_t asked = manager->pollTimes.size();
    EXPECT_GE(asked, 3u);
    manager->StopWaitingForRewardedAd();
    EXPECT_FALSE(manager->IsWaitingForRewardedAd());
    manager->readyAtPoll = 1;
    Seconds(0.5);
    EXPECT_EQ(manager->pollTimes.size(), asked);
    EXPECT_EQ(runs, 0);
}

// ---- telling the player that progress cannot be saved ----

// A data folder where every save fails as on a full disk, and a new run's notice state.
class SaveFailureTest : public UIManagerTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(UIManagerTest::SetUp());
        (void)SaveSystem::LoadData();
        SaveFailureNotice::Forget();
    }
    void TearDown() override {
        // The next test starts with nothing to tell.
        (void)SaveSystem::LoadData();
        SaveFailureNotice::Forget();
        UIManagerTest::TearDown();
    }
    void FailASave() {
        FullStorage full;
        EXPECT_FALSE(SaveSystem::SaveData(player));
    }
    std::string OpenMessage() const {
        auto* popup = dynamic_cast<ConfirmationPopup*>(manager->OpenPopup());
        return popup ? popup->MessageText() : "";
    }

    models::PlayerData player;
};

TEST_F(SaveFailureTest, the_notice_names_the_kind_of_failure) {
    using platform::WriteFailure;
    EXPECT_EQ(SaveFailureNotice::Message(WriteFailure::None), "");
    EXPECT_NE(SaveFailureNotice::Message(WriteFailure::StorageFull).find("The storage is full"), std::string::npos);
    EXPECT_NE(SaveFailureNotice::Message(WriteFailure::NoPermission).find("not allowed to write"), std::string::npos);
    EXPECT_NE(SaveFailureNotice::Message(WriteFailure::Other).find("cannot be written"), std::string::npos);
}

TEST_F(SaveFailureTest, a_failed_save_is_told_once_a_run_while_saving_goes_on) {
    Frames(2);
    EXPECT_FALSE(manager->IsPopupShowing());
    FailASave();
    Frames(1);
    ASSERT_TRUE(manager->IsPopupShowing());
    EXPECT_EQ(OpenMessage(), SaveFailureNotice::FULL_MESSAGE);
    EXPECT_EQ(dynamic_cast<ConfirmationPopup*>(manager->OpenPopup())->ButtonLabels(), std::vector<std::string>{"OK"});
    BackKey();
    Seconds(CLIP_TIME);
    EXPECT_FALSE(manager->IsPopupShowing());

    // Later failures of the same run are not told again; each change still tries, and one that works
    // writes the whole record.
    FailASave();
    Seconds(1);
    EXPECT_FALSE(manager->IsPopupShowing());
    player.NoOfHints(9);
    EXPECT_EQ(SaveSystem::UnsavedBecause(), platform::WriteFailure::None);
    EXPECT_EQ(SaveSystem::LoadData().NoOfHints(), 9);
}

TEST_F(SaveFailureTest, the_notice_waits_for_an_open_popup_and_for_a_scene_change) {
    ConfirmationPopup& question = Question("question");
    FailASave();
    Seconds(1);
    EXPECT_EQ(manager->OpenPopup(), &question);
    question.Hide();
    Seconds(CLIP_TIME);
    Frames(1);
    EXPECT_EQ(OpenMessage(), SaveFailureNotice::FULL_MESSAGE);
    manager->OpenPopup()->Hide();
    Seconds(CLIP_TIME);

    SaveFailureNotice::Forget();
    manager->LoadingScreenMenu()->Show();
    Seconds(0.5);
    EXPECT_FALSE(manager->IsPopupShowing()) << "not over the loading screen";
    manager->LoadingScreenMenu()->Hide();
    Frames(1);
    EXPECT_EQ(OpenMessage(), SaveFailureNotice::FULL_MESSAGE);
}

// A failure that a later save mends before the player could be told needs no telling.
TEST_F(SaveFailureTest, a_failure_mended_before_it_could_be_shown_is_not_told) {
    ConfirmationPopup& question = Question("question");
    FailASave();
    Frames(2);
    ASSERT_TRUE(SaveSystem::SaveData(player));
    question.Hide();
    Seconds(1);
    EXPECT_FALSE(manager->IsPopupShowing());
    EXPECT_FALSE(SaveFailureNotice::Told());
}

}  // namespace
