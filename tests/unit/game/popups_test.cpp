// Popups on a real canvas: the confirmation popup's buttons, labels and back key, the order in which a
// press runs its steps, the popup's life from spawn to self-destruction, screens (Menu) and the
// animation callbacks. The button sound is heard through a recording sound device under the real
// audio manager.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/templates/CommonTemplates.h"
#include "data/Colors.h"
#include "platform/Advertising.h"
#include "platform/Animation.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/FrameLoop.h"
#include "platform/Resources.h"
#include "platform/SceneLoading.h"
#include "platform/Storage.h"
#include "platform/UI.h"
#include "platform/engine/Backends.h"
#include "platform/engine/InputState.h"
#include "platform/engine/LayoutSystem.h"
#include "platform/engine/World.h"
#include "services/AdMobManager.h"
#include "services/AnimationCallback.h"
#include "services/ConfirmationPopup.h"
#include "services/FloatingText.h"
#include "services/FloatingTextUI.h"
#include "services/Menu.h"
#include "services/RewardedAdOffer.h"
#include "services/S.h"
#include "services/SceneLoader.h"
#include "services/UIManager.h"
#include "services/VariableManager.h"

#include "GameTestSupport.h"
#include "Required.h"

using platform::GameObject;
using platform::engine::InputState;
using platform::engine::World;

namespace {

// Longer than any popup clip of the common templates.
constexpr double CLIP_TIME = 0.5;

using testsupport::BackKey;
using testsupport::CentreOf;
using testsupport::Frames;
using testsupport::Log;
using testsupport::Seconds;
using testsupport::Tap;
using testsupport::WINDOW_H;
using testsupport::WINDOW_W;

// A screen manager with no screens of its own: showing a menu does nothing, and a back press that
// gets past the popups is merely counted. The popup handling under test is all inherited from
// UIManager.
class TestUIManager : public UIManager {
public:
    void ShowMenu(Menus, Menus, bool) override {}
    // Reached when no popup takes the back key, so a test that expects a popup to swallow the
    // press checks that sceneBacks is still 0.
    void OnBack() override { ++sceneBacks; }
    int sceneBacks = 0;
};

// Builds a canvas with the common overlays and a manager for each test. Steps write short words
// into the inherited log, among them the button sound as "sound:ButtonPress", so a single
// comparison checks both what ran and in which order.
class PopupTest : public testsupport::GameSceneTest {
protected:
    void SetUp() override {
        // A fatal failure inside StartGame would by itself only leave that function; the macro
        // ends SetUp too, so nothing is built on a game that did not start.
        ASSERT_NO_FATAL_FAILURE(StartGame("popups"));
        // The templates come first because the overlays and the popups spawned later are made from
        // them.
        app::RegisterCommonTemplates();
        canvas = &GameObject::Create("Canvas");
        canvas->transform().HasRect(true);
        canvas->AddComponent<platform::Canvas>();
        app::AddCommonOverlays(*canvas);
        manager = &canvas->AddComponent<TestUIManager>();
        Frames(1);
    }

    // A shown popup whose hiding is logged, as the screen manager wired it plus a log line.
    ConfirmationPopup& Spawn() {
        // The exit action and the hide handler write separate entries, since the tests tell the
        // start of the exit from the report that the popup is hidden.
        ConfirmationPopup& popup = Required(manager->SpawnPopup<ConfirmationPopup>(), "the confirmation popup");
        popup.Message("Are you sure?").ExitAction([this] { log.push_back("exit"); });
        popup.OnHide([this] {
            log.push_back("hide");
            // Clears the grey overlay from this handler. The tests that tap the screen after
            // closing a popup from Spawn() depend on it.
            manager->GrayClear();
        });
        return popup;
    }
    // Finds children that are switched off as well: the "no" button is looked up while it is still
    // hidden.
    static GameObject& Named(ConfirmationPopup& popup, const char* name) {
        return RequiredDescendant(popup.gameObject(), name);
    }
    static std::string Label(ConfirmationPopup& popup, const char* name) {
        return RequiredComponent<platform::Text>(Named(popup, name)).Content();
    }
    platform::Animator& AnimatorOf(ConfirmationPopup& popup) {
        return RequiredComponent<platform::Animator>(popup.gameObject());
    }

    // Both point at parts of the running scene, which owns them; the fixture deletes neither.
    GameObject* canvas = nullptr;
    TestUIManager* manager = nullptr;
};

// ---- the confirmation popup's answers ----

TEST_F(PopupTest, back_key_on_a_yes_only_popup_closes_it_with_the_sound_and_without_the_yes_action) {
    ConfirmationPopup& popup = Spawn();
    popup.YesButton("Ok", [this] { log.push_back("yes"); });
    popup.Show();
    Seconds(CLIP_TIME);
    // Drops whatever showing the popup logged, so the comparison below holds the answer's steps
    // alone.
    log.clear();

    BackKey();
    // The "yes" entry is absent on purpose: leaving a one-button popup by the back key dismisses
    // it and does not count as consent.
    EXPECT_EQ(log, (Log{"sound:ButtonPress", "exit", "hide"}));
    EXPECT_EQ(AnimatorOf(popup).CurrentClip(), "Exit");
    Seconds(CLIP_TIME);
    EXPECT_FALSE(manager->IsPopupShowing());
    // The popup used up the key press, so the scene beneath must not go back as well.
    EXPECT_EQ(manager->sceneBacks, 0);
}

// The back key is the "no" button: the same steps in the same order, down to the popup's closing.
TEST_F(PopupTest, back_key_on_a_yes_no_popup_does_exactly_what_pressing_no_does) {
    const struct {
        // The label for the trace and the way the popup is answered; everything else in the two
        // runs is the same.
        const char* how;
        bool useBackKey;
    } cases[] = {{"tap no", false}, {"back key", true}};
    std::vector<Log> logs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        log.clear();
        ConfirmationPopup& popup = Spawn();
        popup.YesButton("Sure!", [this] { log.push_back("yes"); }).NoButton("No", [this] { log.push_back("no"); });
        popup.Show();
        Seconds(CLIP_TIME);
        log.clear();
        if (c.useBackKey) BackKey();
        else Tap(Named(popup, "noButton"));
        Seconds(CLIP_TIME);
        // The final state goes into the log as its last word, so comparing the two logs also
        // compares whether the popup closed.
        log.push_back(manager->IsPopupShowing() ? "still open" : "closed");
        logs.push_back(log);
    }
    // For "no" the sound comes first and the caller's action last, after the popup has been told
    // to hide. The "yes" button runs its steps in another order.
    EXPECT_EQ(logs[0], (Log{"sound:ButtonPress", "exit", "hide", "no", "closed"}));
    EXPECT_EQ(logs[1], logs[0]);
}

TEST_F(PopupTest, an_empty_yes_label_keeps_the_templates_while_an_empty_no_label_empties_it) {
    // The first row passes empty labels for both buttons and gets different results: "yes" falls
    // back to the template's "Yes", "no" goes blank. The second row shows that given texts are
    // used as they are.
    const struct {
        const char* yes;
        const char* no;
        const char* shownYes;
        const char* shownNo;
    } cases[] = {{"", "", "Yes", ""}, {"Sure!", "Nope", "Sure!", "Nope"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("yes '") + c.yes + "', no '" + c.no + "'");
        ConfirmationPopup& popup = Spawn();
        popup.YesButton(c.yes, nullptr).NoButton(c.no, nullptr);
        EXPECT_EQ(Label(popup, "yesButtonText"), c.shownYes);
        EXPECT_EQ(Label(popup, "noButtonText"), c.shownNo);
        // A visible button with an empty label still counts, so the list has two entries and not
        // one.
        EXPECT_EQ(popup.ButtonLabels(), (std::vector<std::string>{c.shownYes, c.shownNo}));
    }
}

TEST_F(PopupTest, no_button_is_hidden_until_wired) {
    ConfirmationPopup& popup = Spawn();
    popup.YesButton("Ok", nullptr);
    EXPECT_FALSE(Named(popup, "noButton").ActiveSelf());
    // A hidden button is left out of the labels, unlike a visible one whose label is empty.
    EXPECT_EQ(popup.ButtonLabels(), std::vector<std::string>{"Ok"});
    // Wiring alone makes the button appear, even with no action to run.
    popup.NoButton("No", nullptr);
    EXPECT_TRUE(Named(popup, "noButton").ActiveSelf());
}

TEST_F(PopupTest, pressing_yes_hides_the_popup_before_the_sound_and_the_sound_before_the_callers_action) {
    ConfirmationPopup& popup = Spawn();
    popup.YesButton("Sure!", [this] { log.push_back("yes"); }).NoButton("No", [this] { log.push_back("no"); });
    popup.Show();
    Seconds(CLIP_TIME);
    log.clear();
    Tap(Named(popup, "yesButton"));
    // The reverse of "no": the popup starts to close before the sound, and the caller's action
    // comes last, so that action finds this popup already on its way out.
    EXPECT_EQ(log, (Log{"exit", "hide", "sound:ButtonPress", "yes"}));
}

// Once a popup is on its way out, neither a second tap nor the back key answers it again.
TEST_F(PopupTest, a_popup_on_its_way_out_takes_no_second_answer) {
    ConfirmationPopup& popup = Spawn();
    popup.YesButton("Sure!", [this] { log.push_back("yes"); }).NoButton("No", [this] { log.push_back("no"); });
    popup.Show();
    Seconds(CLIP_TIME);
    GameObject& yes = Named(popup, "yesButton");
    // The point is taken once, before the first press, so both presses land on the same spot
    // whatever the exit animation does to the button.
    const platform::Vec2 at = CentreOf(yes);
    InputState::Get().PointerDown(at);
    Frames(1);
    InputState::Get().PointerUp(at);
    Frames(1);
    // The second press comes one frame after the first release, while the exit animation is still
    // running. The back key then arrives in the same frame as the second release, so both kinds of
    // late answer are tried.
    InputState::Get().PointerDown(at);
    Frames(1);
    InputState::Get().PointerUp(at);
    InputState::Get().BackKey();
    Frames(1);
    // The log was not cleared after Show, so this also says that showing a popup logs nothing. One
    // set of entries means one answer.
    EXPECT_EQ(log, (Log{"exit", "hide", "sound:ButtonPress", "yes"}));
}

TEST_F(PopupTest, hide_on_yes_disabled_leaves_the_popup_open) {
    ConfirmationPopup& popup = Spawn();
    popup.HideOnYesDisabled().YesButton("Continue", [this] { log.push_back("yes"); });
    popup.Show();
    Seconds(CLIP_TIME);
    log.clear();
    Tap(Named(popup, "yesButton"));
    // Neither "exit" nor "hide" appears: with hiding switched off, the press only makes its sound
    // and runs the action.
    EXPECT_EQ(log, (Log{"sound:ButtonPress", "yes"}));
    EXPECT_TRUE(popup.IsOpen());
    Tap(Named(popup, "yesButton"));
    // Two entries for each of the two presses, 2 + 2 = 4: the button stays usable after its first
    // answer.
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(PopupTest, disable_exit_animation_switches_the_popup_off_at_once_without_reporting_its_closing) {
    ConfirmationPopup& popup = Spawn();
    // Without an exit animation the popup is just deactivated. The steps that normally hang on the
    // closing, the exit action and the hide report, do not run.
    popup.DisableExitAnimation()
        .YesButton("Yes", [this] { log.push_back("yes"); })
        .NoButton("No", [this] { log.push_back("no"); });
    popup.Show();
    Seconds(CLIP_TIME);
    log.clear();
    Tap(Named(popup, "yesButton"));
    EXPECT_EQ(log, (Log{"sound:ButtonPress", "yes"}));
    // Switched off but not destroyed, because a popup destroys itself at the end of its exit
    // animation and here none is played.
    EXPECT_FALSE(popup.gameObject().ActiveSelf());
    EXPECT_FALSE(popup.gameObject().Destroyed());
    // The hide handler is what clears the grey, and it was not called, so the overlay stays and
    // the manager still counts a popup as showing. Code that uses this option has to deal with
    // both.
    EXPECT_TRUE(manager->FadeOverlay()->IsGray());
    EXPECT_TRUE(manager->IsPopupShowing());

    // Too late to say "no" to a popup already gone: the back key leaves it alone.
    BackKey();
    Seconds(CLIP_TIME);
    EXPECT_EQ(log, (Log{"sound:ButtonPress", "yes"}));
    EXPECT_EQ(manager->sceneBacks, 0);
}

TEST_F(PopupTest, disabled_yes_button_is_grey_and_ignores_taps_until_enabled) {
    ConfirmationPopup& popup = Spawn();
    // Disabling comes before wiring, so this also checks that YesButton() does not switch the
    // button back on.
    popup.YesButtonDisabled().YesButton("Sure!", [this] { log.push_back("yes"); }).NoButton("No", nullptr);
    popup.Show();
    Seconds(CLIP_TIME);
    GameObject& yes = Named(popup, "yesButton");
    EXPECT_EQ(RequiredComponent<platform::Image>(yes).Tint(), Colors::BUTTON_GRAY);
    EXPECT_EQ(RequiredComponent<platform::Text>(Named(popup, "yesButtonText")).Tint(), Colors::BACKGROUND_GRAY);
    log.clear();
    Tap(yes);
    EXPECT_TRUE(log.empty());

    popup.YesButtonEnabled();
    EXPECT_EQ(RequiredComponent<platform::Image>(yes).Tint(), Colors::BUTTON_GREEN);
    // Dark on the light green: white there would be hard to read.
    EXPECT_EQ(RequiredComponent<platform::Text>(Named(popup, "yesButtonText")).Tint(), Colors::INK);
    Tap(yes);
    ASSERT_FALSE(log.empty());
    // Only the last entry matters here; the exit, hide and sound entries that precede it have a
    // test of their own.
    EXPECT_EQ(log.back(), "yes");
}

// ---- the rewarded-advert offer ----

platform::Task RecordAnswer(platform::Future<bool> answer, std::optional<bool>& received) {
    // Suspends until the offer answers. If no answer comes, `received` stays empty, which the
    // cases keep apart from an answer of false.
    received = co_await answer;
}

// The offer answers once, in a task that awaits it: what the player did decides the answer, and an
// offer that stays open answers nothing for an advert closed early.
TEST_F(PopupTest, a_rewarded_offer_answers_what_the_player_got) {
    // What the player does: refuses, presses "yes" and sees the advert through, or presses "yes"
    // and closes it before the reward.
    enum class Act { PressNo, WatchAdvert, CloseAdvertEarly };
    // The three switches set up the player and the offer, the act is played out, and the last two
    // fields say what must hold afterwards.
    struct Case {
        const char* name;
        bool adsOn;
        bool freeWithAdsOff;
        bool stayOpen;
        Act act;
        std::optional<bool> answer;  // nothing: no answer yet
        bool stillOpen;
    };
    // An early close answers false on a normal offer but nothing on one that stays open, as the
    // player may try again there. In the last row adverts are off, so pressing "yes" grants the
    // reward with no advert shown.
    const std::vector<Case> cases = {
        {"no", true, false, false, Act::PressNo, false, false},
        {"an advert watched to its end", true, false, false, Act::WatchAdvert, true, false},
        {"an advert closed early", true, false, false, Act::CloseAdvertEarly, false, false},
        {"staying open, an advert closed early", true, true, true, Act::CloseAdvertEarly, std::nullopt, true},
        {"staying open, an advert watched", true, true, true, Act::WatchAdvert, true, true},
        {"free with adverts off", false, true, false, Act::WatchAdvert, true, false},
    };
    // Makes the simulated service deliver adverts on request; the cases need one loaded before
    // "yes" can be pressed.
    platform::ads::SetBehaviour(platform::ads::Behaviour::Fill);
    Frames(60);  // the simulated service starts and loads its rewarded advert
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        S::VariableManager()->PlayerData().AdsEnabled(c.adsOn);
        ConfirmationPopup* popup = manager->SpawnPopup<ConfirmationPopup>();
        ASSERT_NE(popup, nullptr);
        // A reference that turns null when the popup is destroyed. Most cases close the popup, so
        // the raw pointer must not be read after the long wait below.
        const platform::PartRef<ConfirmationPopup> shown(*popup);
        popup->Message("Watch an ad?");
        RewardedAdOffer offer(*manager, *popup);
        offer.YesLabel("Sure!").NoLabel("No");
        if (c.freeWithAdsOff) offer.FreeWithAdsOff();
        if (c.stayOpen) offer.StayOpen();
        std::optional<bool> received;
        // The task starts waiting before any button is pressed, so an answer can be told to have
        // come during the press or after it.
        platform::StartTask(RecordAnswer(offer.Show(), received));
        EXPECT_EQ(popup->ButtonLabels(), (std::vector<std::string>{"Sure!", "No"}));
        Seconds(CLIP_TIME);
        // Stops the test if "yes" cannot be pressed yet; the clicks below would otherwise test
        // nothing.
        ASSERT_TRUE(popup->YesButtonUi()->Interactable());

        if (c.act == Act::PressNo) {
            popup->NoButtonUi()->Click();
        } else {
            popup->YesButtonUi()->Click();
            // With adverts off there is no advert to look for or close. For WatchAdvert nothing
            // more is done here: the simulated advert plays to its end during the wait below.
            if (c.adsOn) {
                ASSERT_EQ(platform::ads::ShowingAdKind(), "Rewarded");
                if (c.act == Act::CloseAdvertEarly) S::AdManager()->RewardedAdObject()->Closed(false);
            }
        }
        // The answer must come after the button's handler has returned, so the code waiting for it
        // does not run in the middle of the popup's own steps.
        EXPECT_FALSE(received.has_value()) << "answered inside the press";
        Seconds(platform::ads::REWARDED_SHOW_TIME + 0.5);
        EXPECT_EQ(received, c.answer);
        // An answered offer closes its popup, which is then destroyed: read it only while it lives.
        ConfirmationPopup* open = shown.Get();
        EXPECT_EQ(open && open->IsOpen(), c.stillOpen);
        // An offer that stays open is closed by hand, so the next case starts without a popup on
        // the screen.
        if (open && open->IsOpen()) open->Hide();
        Seconds(CLIP_TIME);
        Frames(120);  // the next rewarded advert loads
    }
}

// ---- a popup's life ----

TEST_F(PopupTest, a_popup_destroys_itself_when_its_exit_animation_ends) {
    ConfirmationPopup& popup = Spawn();
    bool closed = false;
    popup.YesButton("Ok", nullptr);
    popup.Show();
    EXPECT_TRUE(manager->IsPopupShowing());
    Seconds(CLIP_TIME);
    const platform::PartRef<ConfirmationPopup> ref(popup);
    // Read once while the popup lives, so that the null at the end means destroyed and not a
    // reference that was empty from the start.
    EXPECT_EQ(ref.Get(), &popup);
    popup.OnPopupClosed([&] { closed = true; });
    popup.Hide();
    // One frame is far less than the exit clip, so a close reported here would have come before
    // the animation had run.
    Frames(1);
    EXPECT_FALSE(closed) << "closed before its exit animation had run";
    Seconds(CLIP_TIME);
    EXPECT_TRUE(closed);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(PopupTest, show_greys_the_screen_and_hide_clears_it) {
    // Spawned through the manager and not Spawn(), which sets a hide handler of its own: here the
    // manager's wiring has to clear the grey.
    ConfirmationPopup* popup = manager->SpawnPopup<ConfirmationPopup>();
    ASSERT_NE(popup, nullptr);
    popup->YesButton("Ok", nullptr);
    FadeTransition& fade = Required(manager->FadeOverlay(), "the fade overlay");
    EXPECT_FALSE(fade.IsGray());
    popup->Show();
    Seconds(CLIP_TIME);
    // "GrayOut" names the dimmed state, with the overlay at 0.6 alpha, and "GrayIn" the cleared
    // one at 0.
    EXPECT_EQ(fade.State(), "GrayOut");
    EXPECT_FLOAT_EQ(RequiredComponent<platform::CanvasGroup>(fade.gameObject()).Alpha, 0.6f);
    popup->Hide();
    Seconds(CLIP_TIME);
    EXPECT_EQ(fade.State(), "GrayIn");
    EXPECT_FLOAT_EQ(RequiredComponent<platform::CanvasGroup>(fade.gameObject()).Alpha, 0);
    EXPECT_FALSE(manager->IsPopupShowing());
}

// The grey dims the screen and shields it, but the popup above it still takes its presses.
TEST_F(PopupTest, grey_overlay_takes_presses_meant_for_the_screen_but_not_those_for_the_popup) {
    GameObject& screenButton = GameObject::Create("screenButton", canvas);
    // Index 0 puts the button beneath everything else on the canvas, so overlay and popup are both
    // hit first although the button fills the whole canvas.
    screenButton.SiblingIndex(0);
    screenButton.transform().Fill();
    screenButton.AddComponent<platform::Image>().RaycastTarget(true);
    screenButton.AddComponent<platform::Button>().AddListener([this] { log.push_back("screen"); });
    GameObject& corner = GameObject::Create("corner", canvas);  // a spot the popup does not cover
    // A 60 by 60 square held at the canvas corner. It has no image or button and only gives Tap()
    // a place to press.
    corner.transform().Anchors({0, 0}, {0, 0}).Pivot({0, 0}).SizeDelta({60, 60});

    ConfirmationPopup& popup = Spawn();
    popup.YesButton("Ok", [this] { log.push_back("yes"); });
    popup.Show();
    Seconds(CLIP_TIME);
    log.clear();
    Tap(corner);
    EXPECT_TRUE(log.empty()) << "a press went through the grey";
    Tap(Named(popup, "yesButton"));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "yes");
    // The wait lets the exit and the clearing of the overlay finish; the same tap as before must
    // then reach the button beneath.
    Seconds(CLIP_TIME);
    Tap(corner);
    EXPECT_EQ(log.back(), "screen") << "the cleared overlay still takes presses";
}

// ---- screens ----

class CountingMenu : public Menu {
public:
    void OnEnable() override { ++shown; }
    int shown = 0;
};

TEST_F(PopupTest, menu_show_refreshes_only_on_a_hidden_to_visible_change) {
    GameObject& o = GameObject::Create("screen", canvas);
    auto& menu = o.AddComponent<CountingMenu>();
    EXPECT_TRUE(menu.IsShowing());
    // Adding the component to an active object already enables it once, so the count starts at 1
    // and not 0.
    EXPECT_EQ(menu.shown, 1);
    menu.Show();
    EXPECT_EQ(menu.shown, 1);
    menu.Hide();
    EXPECT_FALSE(menu.IsShowing());
    // Hiding twice and showing once gives a single change to visible, hence 2 in all and not 3.
    menu.Hide();
    menu.Show();
    EXPECT_TRUE(menu.IsShowing());
    EXPECT_EQ(menu.shown, 2);
}

TEST_F(PopupTest, menu_reload_and_popup_spawner_do_nothing_until_bound) {
    GameObject& o = GameObject::Create("screen", canvas);
    auto& menu = o.AddComponent<CountingMenu>();
    // ReloadMenu() without an argument runs the bound function, with one it binds it. Nothing is
    // bound yet, so this call must pass quietly.
    menu.ReloadMenu();
    EXPECT_EQ(menu.SpawnConfirmationPopup(), nullptr);
    EXPECT_FALSE(manager->IsPopupShowing());

    int reloads = 0;
    // Both setters return the menu, so they chain. The spawner hands the request on to the
    // manager, which is why the manager reports a popup showing at the end.
    menu.ReloadMenu([&] { ++reloads; }).ConfirmationPopupSpawner([this] {
        return manager->SpawnPopup<ConfirmationPopup>();
    });
    menu.ReloadMenu();
    menu.ReloadMenu();
    EXPECT_EQ(reloads, 2);
    EXPECT_NE(menu.SpawnConfirmationPopup(), nullptr);
    EXPECT_TRUE(manager->IsPopupShowing());
}

// ---- animation callbacks and floating texts ----

TEST_F(PopupTest, animation_callbacks_run_once_each) {
    GameObject& parent = GameObject::Create("parent", canvas);
    GameObject& o = GameObject::Create("animated", &parent);
    auto& callback = o.AddComponent<AnimationCallback>();
    int started = 0, completed = 0, destroyed = 0;
    callback.OnAnimationStarted([&] { ++started; }).OnAnimationComplete([&] { ++completed; });
    callback.OnDestroySelf([&] { ++destroyed; });
    // Each event is sent twice, as a clip that is replayed would do; a handler is used up by its
    // first run, so both counts stay at 1.
    for (const char* event : {"OnAnimationStarted", "OnAnimationComplete", "OnAnimationStarted", "OnAnimationComplete"})
        callback.InvokeAnimationEvent(event);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);

    callback.DisableSelf();
    EXPECT_FALSE(o.ActiveSelf());
    callback.DestroySelf();
    // The destruction event arrives after DestroySelf() has already reported it; the handler must
    // not run a second time.
    callback.OnDestroySelf();
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(o.Destroyed());
    EXPECT_FALSE(parent.Destroyed());
}

TEST_F(PopupTest, destroy_parent_takes_the_parent_and_leaves_a_root_alone) {
    GameObject& parent = GameObject::Create("parent", canvas);
    auto& child = GameObject::Create("child", &parent).AddComponent<AnimationCallback>();
    child.DestroyParent();
    EXPECT_TRUE(parent.Destroyed());
    Frames(1);
    // An object created without a parent. DestroyParent() has nothing to take here and must not
    // destroy the object itself instead.
    auto& root = GameObject::Create("lonely").AddComponent<AnimationCallback>();
    root.DestroyParent();
    EXPECT_FALSE(root.gameObject().Destroyed());
}

TEST_F(PopupTest, floating_time_text_shows_its_text_and_goes_after_its_animation) {
    Frames(1);  // the canvas laid out, so positions are real
    const platform::Vec3 at{200, 700, 0};
    // Both animations share the template, so each has to place the text, let it rise and remove
    // it.
    for (bool penalty : {false, true}) {
        SCOPED_TRACE(penalty ? "penalty" : "time add");
        FloatingTextUI* text = manager->SpawnFloatingTextUI(at);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->gameObject().Parent(), canvas);
        EXPECT_NEAR(text->transform().Position().x, at.x, 0.01f);
        EXPECT_NEAR(text->transform().Position().y, at.y, 0.01f);
        text->Init(penalty ? "-2s" : "+5s");
        if (penalty) text->AnimatePenalty();
        else text->AnimateTimeAdd();
        EXPECT_EQ(text->TextUi()->Content(), penalty ? "-2s" : "+5s");
        Seconds(CLIP_TIME);
        EXPECT_GT(text->TextUi()->transform().AnchoredPosition().y, 0) << "the text does not rise";
        Seconds(1.5);
        int left = 0;
        // Counted by name among the canvas's children, because the text should be destroyed by now
        // and its pointer may no longer be read.
        for (GameObject* child : canvas->Children()) left += child->Name() == "FloatingTextUI";
        EXPECT_EQ(left, 0) << "the text stays after its animation";
    }
}

// A world text stays over its world point while the camera glides, on a layer under the interface.
TEST_F(PopupTest, floating_world_text_follows_its_point_through_the_camera) {
    GameObject& camera = GameObject::Create("Main Camera");
    camera.AddComponent<platform::Camera>();
    Frames(1);
    // Placed at depth 7 while the expected screen point below is worked out at depth 0: depth must
    // not shift where the text appears.
    FloatingText* text = manager->SpawnFloatingText({1, 2, 7});
    ASSERT_NE(text, nullptr);
    text->Init("-4s").AnimatePenalty();
    GameObject* layer = text->gameObject().Parent();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->GetComponent<platform::Canvas>(), nullptr);
    // A lower sort order draws the text's layer beneath the canvas that carries the interface.
    EXPECT_LT(layer->GetComponent<platform::Canvas>()->SortOrder(), RequiredComponent<platform::Canvas>(*canvas).SortOrder());
    // Moving the camera up by 3 shifts the point on the screen, so a text placed just once at
    // spawn would fail the second round.
    for (platform::Vec3 cameraAt : {platform::Vec3{0, 0, 0}, platform::Vec3{0, 3, 0}}) {
        camera.transform().Position(cameraAt);
        Frames(1);
        const platform::Vec2 screen = platform::Camera::Main()->WorldToScreenPoint({1, 2, 0});
        EXPECT_NEAR(text->transform().Position().x, screen.x, 0.01f);
        // The two heights are counted from opposite edges of the window, so the camera's y is
        // subtracted from the window height.
        EXPECT_NEAR(text->transform().Position().y, WINDOW_H - screen.y, 0.01f);
    }
    Seconds(1.5);
    // The text's layer itself stays in the scene; only the finished text is gone from it.
    EXPECT_EQ(layer->ChildCount(), 0u) << "the text stays after its animation";
}

}  // namespace
