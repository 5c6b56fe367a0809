// Animators: curve arithmetic, triggers, clip lifetimes, events, and what clips write to objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Animation.h"
#include "platform/Behaviour.h"
#include "platform/FrameLoop.h"
#include "platform/Motion.h"
#include "platform/Rendering.h"
#include "platform/UI.h"
#include "platform/engine/AnimationClips.h"
#include "platform/engine/AnimationSystem.h"
#include "platform/engine/World.h"

namespace {

using namespace platform;
namespace Clips = platform::engine::Clips;

// Steps that add up exactly in binary, so that clip ends and event times are hit without rounding.
constexpr float QUARTER = 0.25f;

// Writes every animation event it hears, by name, to a shared log.
class EventLog : public Behaviour {
public:
    // The log is kept by reference, so the vector must outlive the component. The tests pass the
    // fixture's own _log, which is still there when TearDown clears the world.
    explicit EventLog(std::vector<std::string>& log) : _log(log) {}
    // With no entry given, the event's own name is logged. A separate entry lets a test tell apart
    // several listeners to one event. Returning the component allows calls to be chained.
    EventLog& Listen(const std::string& name, const std::string& entry = "") {
        // The name and the entry are captured by value because the handler runs long after this
        // call's arguments are gone.
        OnAnimationEvent(name, [this, name, entry] { _log.push_back(entry.empty() ? name : entry); });
        return *this;
    }

private:
    std::vector<std::string>& _log;
};

// The empty path aims the curve at the animator's own object. The clip gets neither a name nor a
// length, so it goes by its trigger's name and lasts until its last key.
AnimationClip Ramp(AnimProperty property, float length, float from = 0, float to = 1) {
    AnimationClip clip;
    // Linear sits on the second key because a key's easing shapes the stretch that leads up to it.
    // The first key has no such stretch, so its easing can stay at the default.
    clip.curves.push_back({"", property, {{0, from}, {length, to, Easing::Linear}}});
    return clip;
}

// Replaces whatever events the clip had instead of adding to them. The clip is taken by value, so
// the caller's copy stays as it was.
AnimationClip WithEvents(AnimationClip clip, std::vector<AnimEvent> events) {
    clip.events = std::move(events);
    return clip;
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        _object = &GameObject::Create("animated");
        _animator = &_object->AddComponent<Animator>();
        // Listeners add up and do not replace one another: a test that registers its own start or
        // complete listener still finds these entries in _log.
        _animator->OnClipStart([this](const std::string& c) { _log.push_back("start:" + c); });
        _animator->OnClipComplete([this](const std::string& c) { _log.push_back("complete:" + c); });
    }
    // The world is shared by all tests, so it is emptied here to keep one test's objects from
    // reaching the next.
    void TearDown() override { engine::World::Get().Clear(false); }

    // Drives the animator directly, without the frame loop. With the default step, a clip of one
    // second at normal speed ends on exactly the fourth call.
    void Steps(int n, float dt = QUARTER) {
        for (int i = 0; i < n; ++i) _animator->Step(dt);
    }
    float ScaleX() const { return _object->transform().LocalScale().x; }
    // Each call adds another EventLog to the object, so calling it twice gives two listeners. A
    // test that needs the same one again must keep the reference.
    EventLog& Events() { return _object->AddComponent<EventLog>(_log); }

    GameObject* _object = nullptr;
    Animator* _animator = nullptr;
    std::vector<std::string> _log;
};

// ---- curve arithmetic ----

struct EaseCase {
    Easing easing;
    float u;
    float expected;
};

TEST(EaseTest, shapes_of_each_easing) {
    // The expected values fit simple polynomials: EaseIn is u * u, EaseOut is 1 - (1 - u) * (1 -
    // u), and EaseInOut is 3u² - 2u³, which at 0.25 gives 0.1875 - 0.03125 = 0.15625. Step stays
    // at 0 until u reaches 1.
    const EaseCase cases[] = {
        {Easing::Linear, 0.25f, 0.25f},     {Easing::EaseIn, 0.5f, 0.25f},
        {Easing::EaseOut, 0.5f, 0.75f},     {Easing::EaseInOut, 0.25f, 0.15625f},
        {Easing::EaseInOut, 0.5f, 0.5f},    {Easing::EaseInOut, 0.75f, 0.84375f},
        {Easing::Step, 0.99f, 0.f},         {Easing::Step, 1.f, 1.f},
        {Easing::BackOut, 0.f, 0.f},        {Easing::BackOut, 1.f, 1.f},
        {Easing::Linear, -0.5f, 0.f},       {Easing::EaseOut, 1.5f, 1.f},  // out of range clamps
    };
    for (const auto& c : cases)
        EXPECT_NEAR(engine::Ease(c.easing, c.u), c.expected, 1e-5f)
            << "easing " << static_cast<int>(c.easing) << " at " << c.u;
}

TEST(EaseTest, back_out_overshoots_by_a_tenth_then_settles) {
    float peak = 0;
    // The peak is found by sampling 101 evenly spaced points, so it can fall slightly short of the
    // true maximum. The tolerance below leaves room for that.
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, engine::Ease(Easing::BackOut, static_cast<float>(i) / 100.f));
    EXPECT_NEAR(peak, 1.1f, 0.005f);
    // Still above 1 this late, the curve comes down to its end value from above.
    EXPECT_GT(engine::Ease(Easing::BackOut, 0.9f), 1.f);
}

TEST(CurveTest, interpolates_with_the_later_keys_easing_and_holds_the_ends) {
    // The first key's Step easing must have no effect: no stretch leads up to that key, and the
    // value 5 at t = 0.5 shows that key 1's Linear is used there.
    const std::vector<Keyframe> keys = {
        {0, 0, Easing::Step}, {1, 10, Easing::Linear}, {2, 0, Easing::EaseIn}, {3, 4, Easing::Step}};
    const struct {
        float t, expected;
    } cases[] = {
        {-1, 0},     // before the first key: its value
        {0, 0},      {0.5f, 5},   // linear towards key 1
        {1, 10},     {1.5f, 7.5f},  // ease-in towards key 2: 10 - 10 * 0.25
        {2.5f, 0},   // a step key holds the previous value until its time
        {3, 4},      {9, 4},      // at and after the last key: its value
    };
    for (const auto& c : cases) EXPECT_NEAR(engine::EvaluateCurve(keys, c.t), c.expected, 1e-5f) << "t=" << c.t;
}

TEST(CurveTest, degenerate_curves) {
    // A curve without keys evaluates to 0 and does not fail, while a single key gives its value at
    // any time, before or after its own.
    EXPECT_EQ(engine::EvaluateCurve({}, 1), 0);
    EXPECT_EQ(engine::EvaluateCurve({{2, 7}}, 0), 7);
    EXPECT_EQ(engine::EvaluateCurve({{2, 7}}, 5), 7);
    // Two keys at one time: a jump, with the later key's value from then on.
    const std::vector<Keyframe> jump = {{0, 0, Easing::Linear}, {1, 1, Easing::Linear}, {1, 5, Easing::Linear},
                                        {2, 5, Easing::Linear}};
    // The two keys at time 1 enclose a stretch of zero length, which must never be used as a
    // divisor. At 0.5 the value still climbs towards the earlier of the two, so it is 0.5 and not
    // 2.5.
    EXPECT_NEAR(engine::EvaluateCurve(jump, 0.5f), 0.5f, 1e-5f);
    EXPECT_EQ(engine::EvaluateCurve(jump, 1.5f), 5);
}

TEST(ClipLengthTest, explicit_length_or_last_key_or_event) {
    // With no length set, the later of the last key and the last event counts: 0.5 from the key,
    // then 0.75 once the event is added. Setting length to 2 takes over from both.
    AnimationClip clip = Ramp(AnimProperty::Scale, 0.5f);
    EXPECT_EQ(clip.Length(), 0.5f);
    clip.events.push_back({0.75f, "late"});
    EXPECT_EQ(clip.Length(), 0.75f);
    clip.length = 2;
    EXPECT_EQ(clip.Length(), 2);
}

// ---- triggers and clip lifetimes ----

TEST_F(AnimatorTest, trigger_plays_its_clip_to_completion) {
    // No frame of the ramp from 0 to 1 can write a scale of 5, so reading 5 in the start listener
    // proves that nothing has been written yet.
    _object->transform().LocalScale({5, 5});
    float scaleAtStart = -1, scaleAtComplete = -1;
    _animator->OnClipStart([&](const std::string&) { scaleAtStart = ScaleX(); });
    _animator->OnClipComplete([&](const std::string&) { scaleAtComplete = ScaleX(); });
    _animator->AddClip(Ramp(AnimProperty::Scale, 1), "Pop");

    // Setting a trigger only marks it as pending. The clip is chosen and started inside the next
    // Step.
    _animator->SetTrigger("Pop");
    _animator->SetTrigger("Pop");  // pending once: it must not replay the clip
    EXPECT_TRUE(_animator->IsTriggerPending("Pop"));
    EXPECT_FALSE(_animator->IsPlaying());
    // The step that starts a clip also advances it by the whole time step, so the first frame
    // shows 0.25 and not 0.
    _animator->Step(QUARTER);
    EXPECT_FALSE(_animator->IsTriggerPending("Pop"));
    EXPECT_EQ(_animator->CurrentClip(), "Pop");  // an unnamed clip goes by its trigger
    EXPECT_FLOAT_EQ(ScaleX(), 0.25f);
    EXPECT_EQ(scaleAtStart, 5);  // start is heard before the first frame is written

    Steps(2);
    EXPECT_FLOAT_EQ(ScaleX(), 0.75f);
    EXPECT_EQ(_log, (std::vector<std::string>{"start:Pop"}));
    // The fourth step brings the clip time to exactly 1, the clip's length, and the clip completes
    // within that step, not one later.
    Steps(1);
    EXPECT_EQ(_log, (std::vector<std::string>{"start:Pop", "complete:Pop"}));
    EXPECT_EQ(scaleAtComplete, 1);  // complete is heard after the final frame is written
    EXPECT_EQ(_animator->CurrentClip(), "");
    Steps(4);
    EXPECT_EQ(_log.size(), 2u);  // an idle animator stays quiet
}

TEST_F(AnimatorTest, reset_before_the_step_cancels_the_trigger) {
    _animator->AddClip(Ramp(AnimProperty::Scale, 1, 0, 2), "Pop");
    _animator->SetTrigger("Pop");
    _animator->SetTrigger("Pop");  // pending once, so one reset clears it
    _animator->ResetTrigger("Pop");
    Steps(3);
    EXPECT_FALSE(_animator->IsPlaying());
    EXPECT_TRUE(_log.empty());
    // The ramp runs from 0 to 2, so one step would leave 0.5 and three would leave 1.5. A scale of
    // 1 therefore means that no frame was written.
    EXPECT_EQ(ScaleX(), 1);
}

TEST_F(AnimatorTest, trigger_without_a_clip_waits_and_does_not_block_others) {
    _animator->AddClip(Ramp(AnimProperty::Scale, 1), "Pop");
    // The trigger without a clip is set first, so this also covers the case where it stands ahead
    // of one that can play.
    _animator->SetTrigger("Nothing");
    _animator->SetTrigger("Pop");
    Steps(1);
    EXPECT_EQ(_animator->CurrentClip(), "Pop");
    EXPECT_TRUE(_animator->IsTriggerPending("Nothing"));
    // A clip added later picks up the waiting trigger.
    _animator->AddClip(Ramp(AnimProperty::ScaleY, 1), "Nothing");
    // The waiting trigger now finds its clip and interrupts Pop, which had only reached a quarter
    // of its length.
    Steps(1);
    EXPECT_EQ(_animator->CurrentClip(), "Nothing");
    EXPECT_FALSE(_animator->IsTriggerPending("Nothing"));
}

TEST_F(AnimatorTest, disabled_animator_keeps_still_and_keeps_triggers) {
    _animator->AddClip(Ramp(AnimProperty::Scale, 1), "Pop").AddClip(Ramp(AnimProperty::ScaleY, 1, 3, 4), "Other");
    _animator->SetTrigger("Pop");
    Steps(2);
    _animator->Enabled(false);
    _animator->SetTrigger("Other");
    // Five steps would be more than enough to finish Pop, which needs only two more, or to start
    // Other. Neither the time, the pose nor the pending trigger may change.
    Steps(5);
    EXPECT_EQ(_animator->CurrentClip(), "Pop");
    EXPECT_EQ(_animator->ClipTime(), 0.5f);
    EXPECT_FLOAT_EQ(ScaleX(), 0.5f);
    EXPECT_TRUE(_animator->IsTriggerPending("Other"));

    _animator->Enabled(true);
    // The trigger set while the animator was off takes effect on the first step after it is
    // switched on, ahead of what remained of Pop.
    Steps(1);
    EXPECT_EQ(_animator->CurrentClip(), "Other");
}

TEST_F(AnimatorTest, held_looping_clip_keeps_its_pose_and_goes_on_from_there) {
    AnimationClip spin = Ramp(AnimProperty::Rotation, 1, 0, -360);
    spin.loop = true;
    _animator->AddClip(spin, "Spin").SetTrigger("Spin");
    Steps(1);
    const float angle = _object->transform().LocalRotation();
    _animator->Held(true);
    // Seven quarter steps make one and three quarter turns. A multiple of four would bring the
    // spin back to the same angle and hide a hold that does not work.
    Steps(7);
    EXPECT_EQ(_object->transform().LocalRotation(), angle);
    EXPECT_EQ(_animator->ClipTime(), QUARTER);
    EXPECT_EQ(_animator->CurrentClip(), "Spin");

    _animator->Held(false);
    Steps(1);
    // The time spent held is not caught up: the clip goes on from 0.25 to 0.5.
    EXPECT_EQ(_animator->ClipTime(), 2 * QUARTER);
    EXPECT_NE(_object->transform().LocalRotation(), angle);
}

TEST_F(AnimatorTest, clearing_then_disabling_leaves_everything_still) {
    // How a node goes dark: clear its pending trigger, switch its animator off, reset its pose.
    _animator->AddClip(Clips::SpinLoop(1), "Activate");
    _animator->SetTrigger("Activate");
    _animator->ResetTrigger("Activate");
    _animator->Enabled(false);
    _object->transform().LocalRotation(0);
    Steps(3);
    EXPECT_FALSE(_animator->IsPlaying());
    // Three steps of this spin would leave the object at -270, so a rotation of 0 shows that the
    // cancelled trigger never started it.
    EXPECT_EQ(_object->transform().LocalRotation(), 0);
}

TEST_F(AnimatorTest, a_new_trigger_interrupts_the_playing_clip_where_it_stands) {
    // Named gives the clip a name of its own, which the listeners and CurrentClip then report
    // instead of the trigger's name.
    _animator->AddClip(Clips::Named("A", Ramp(AnimProperty::ScaleX, 1)), "GoA");
    _animator->AddClip(Clips::Named("B", Ramp(AnimProperty::ScaleY, 1)), "GoB");
    _animator->SetTrigger("GoA");
    Steps(2);
    _animator->SetTrigger("GoB");
    // B starts from its own beginning and takes this whole step, while A gets no further frame.
    Steps(1);
    EXPECT_EQ(_animator->CurrentClip(), "B");
    EXPECT_EQ(_animator->ClipTime(), QUARTER);
    EXPECT_FLOAT_EQ(ScaleX(), 0.5f);  // A stopped where it was
    Steps(4);
    EXPECT_FLOAT_EQ(ScaleX(), 0.5f);
    // An interrupted clip is dropped without completing, so there is no complete entry for A.
    EXPECT_EQ(_log, (std::vector<std::string>{"start:A", "start:B", "complete:B"}));
}

TEST_F(AnimatorTest, retrigger_restarts_the_same_clip) {
    _animator->AddClip(Ramp(AnimProperty::Scale, 1), "Pop");
    _animator->SetTrigger("Pop");
    // The clip stands at 0.75 when it is triggered again. The next step begins a new run, so the
    // time is 0.25 and not 1, and the first run never reports that it completed.
    Steps(3);
    _animator->SetTrigger("Pop");
    Steps(1);
    EXPECT_EQ(_animator->ClipTime(), QUARTER);
    EXPECT_EQ(_log, (std::vector<std::string>{"start:Pop", "start:Pop"}));
}

TEST_F(AnimatorTest, speed_multiplies_clip_and_animator) {
    AnimationClip clip = Ramp(AnimProperty::Scale, 1);
    clip.speed = 4;
    _animator->AddClip(clip, "Pop");
    _animator->Speed = 0.5f;
    _animator->SetTrigger("Pop");
    // The two speeds multiply: 0.25 * 4 * 0.5 moves the clip by 0.5 in this one step.
    Steps(1);
    EXPECT_FLOAT_EQ(ScaleX(), 0.5f);
}

TEST_F(AnimatorTest, default_clip_plays_when_idle_and_after_a_triggered_clip) {
    _animator->DefaultClip(Clips::SpinLoop(1));
    _animator->AddClip(Ramp(AnimProperty::Scale, 0.5f), "Pop");
    // No trigger is needed, since an idle animator starts its default clip by itself. An unnamed
    // default clip is reported as "Default", and a quarter of a full turn of -360 gives -90.
    Steps(1);
    EXPECT_EQ(_animator->CurrentClip(), "Default");
    EXPECT_FLOAT_EQ(_object->transform().LocalRotation(), -90);
    _animator->SetTrigger("Pop");
    // Pop lasts 0.5 and completes on the second step. The default clip starts within that same
    // step but is not advanced by it, which is why its time is 0.
    Steps(2);
    EXPECT_EQ(_animator->CurrentClip(), "Default");  // back at once, from its start
    EXPECT_EQ(_animator->ClipTime(), 0);
    EXPECT_EQ(_log, (std::vector<std::string>{"start:Default", "start:Pop", "complete:Pop", "start:Default"}));
}

TEST_F(AnimatorTest, default_clip_that_does_not_loop_holds_its_last_frame) {
    _animator->DefaultClip(Clips::Named("Idle", Ramp(AnimProperty::Scale, 0.5f, 0, 3)));
    // The clip ends on the second step. On the other four it stays current at its last frame,
    // without starting over or completing a second time.
    Steps(6);
    EXPECT_EQ(_animator->CurrentClip(), "Idle");
    EXPECT_FLOAT_EQ(ScaleX(), 3);
    EXPECT_EQ(_log, (std::vector<std::string>{"start:Idle", "complete:Idle"}));
}

TEST_F(AnimatorTest, finish_jumps_to_the_end) {
    auto& events = Events();
    events.Listen("mid").Listen("end");
    _animator->AddClip(WithEvents(Ramp(AnimProperty::Scale, 1, 0, 2), {{0.5f, "mid"}, {1, "end"}}), "Pop");
    _animator->SetTrigger("Pop");
    Steps(1);
    // Only 0.25 of the clip has played, so both events are still ahead. Finish fires them in time
    // order, writes the last frame and then reports completion, all before it returns.
    _animator->Finish();
    EXPECT_FLOAT_EQ(ScaleX(), 2);
    EXPECT_EQ(_log, (std::vector<std::string>{"start:Pop", "mid", "end", "complete:Pop"}));
    EXPECT_FALSE(_animator->IsPlaying());
    _animator->Finish();  // nothing left to finish
    EXPECT_EQ(_log.size(), 4u);
}

TEST_F(AnimatorTest, stop_drops_the_clip_and_the_triggers_where_they_stand) {
    auto& events = Events();
    events.Listen("end");
    _animator->AddClip(WithEvents(Ramp(AnimProperty::Scale, 1, 0, 2), {{1, "end"}}), "Pop");
    _animator->AddClip(Ramp(AnimProperty::Rotation, 1, 0, 90), "Turn");
    _animator->SetTrigger("Pop");
    Steps(2);
    _animator->SetTrigger("Turn");
    // Unlike Finish, Stop fires no remaining events, reports no completion and leaves the pose as
    // it is: halfway from 0 to 2, which is 1. Pending triggers are dropped too, so Turn never
    // starts.
    _animator->Stop();
    EXPECT_FALSE(_animator->IsPlaying());
    EXPECT_FALSE(_animator->IsTriggerPending("Turn"));
    Steps(4);
    EXPECT_FLOAT_EQ(ScaleX(), 1);  // held where it was stopped
    EXPECT_EQ(_object->transform().LocalRotation(), 0);
    EXPECT_EQ(_log, (std::vector<std::string>{"start:Pop"}));
}

TEST_F(AnimatorTest, finish_from_a_complete_listener_completes_once) {
    // A looping clip does not complete by itself, so any completion counted here comes from
    // Finish.
    _animator->AddClip(Clips::Looping(Ramp(AnimProperty::Scale, 1)), "Spin");
    int completes = 0;
    _animator->OnClipComplete([&](const std::string&) {
        ++completes;
        // This call comes while the outer Finish is still reporting. The clip must already be let
        // go by then, or the listener would call itself without end.
        _animator->Finish();
    });
    _animator->SetTrigger("Spin");
    Steps(1);
    _animator->Finish();
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(_animator->IsPlaying());
}

// ---- events ----

TEST_F(AnimatorTest, events_fire_once_each_whatever_the_step) {
    // A step of 0.25 lands exactly on the event times, 0.1, 0.3 and 0.7 do not all do so, and 5
    // passes the whole clip at once. Each must give the same log.
    const float steps[] = {QUARTER, 0.1f, 0.3f, 0.7f, 5.f};
    for (float dt : steps) {
        _log.clear();
        GameObject& o = GameObject::Create("evented");
        auto& animator = o.AddComponent<Animator>();
        o.AddComponent<EventLog>(_log).Listen("begin").Listen("mid").Listen("end");
        animator.OnClipComplete([this](const std::string&) { _log.push_back("complete"); });
        // The events are listed out of order on purpose, as they must be heard in order of time.
        // The one at time 0 has to fire too, although the first step ends beyond it.
        animator.AddClip(WithEvents(Ramp(AnimProperty::Scale, 1), {{1, "end"}, {0, "begin"}, {0.5f, "mid"}}), "Go");
        animator.SetTrigger("Go");
        // Even the smallest step, 0.1, covers four seconds in 40 calls, so the clip has long ended
        // and any repeated event would show up in the log.
        for (int i = 0; i < 40; ++i) animator.Step(dt);
        EXPECT_EQ(_log, (std::vector<std::string>{"begin", "mid", "end", "complete"})) << "step " << dt;
    }
}

TEST_F(AnimatorTest, events_reach_every_behaviour_of_the_object_only) {
    // Two components on one object hear the same event in the order in which they were added. The
    // child's listener must stay silent.
    Events().Listen("ping", "first");
    Events().Listen("ping", "second");
    GameObject& child = GameObject::Create("child", _object);
    child.AddComponent<EventLog>(_log).Listen("ping", "child");
    // Nobody listens for the second event, which passes without effect.
    _animator->AddClip(WithEvents(Ramp(AnimProperty::Scale, 1), {{0.5f, "ping"}, {0.5f, "unheard"}}), "Go");
    _animator->SetTrigger("Go");
    Steps(2);
    EXPECT_EQ(_log, (std::vector<std::string>{"start:Go", "first", "second"}));
}

TEST_F(AnimatorTest, loop_events_fire_on_every_loop) {
    int begins = 0, mids = 0;
    auto& events = Events();
    events.OnAnimationEvent("begin", [&] { ++begins; });
    events.OnAnimationEvent("mid", [&] { ++mids; });
    _animator->AddClip(Clips::Looping(WithEvents(Ramp(AnimProperty::Scale, 1), {{0, "begin"}, {0.5f, "mid"}})), "Loop");
    _animator->SetTrigger("Loop");
    // The clip runs to 3.0: "begin" fires at 0, 1, 2 and 3, and "mid" at 0.5, 1.5 and 2.5. Landing
    // exactly on the wrap already counts as the start of the next loop.
    Steps(12);  // three full loops, ending exactly on the start of the fourth
    EXPECT_EQ(begins, 4);
    EXPECT_EQ(mids, 3);
    EXPECT_EQ(_animator->CurrentClip(), "Loop");
    EXPECT_EQ(_log, (std::vector<std::string>{"start:Loop"}));  // a loop never completes

    // This step runs from 3.0 to 5.25. It passes starts at 4 and 5 and middles at 3.5 and 4.5, so
    // each counter grows by two, and 0.25 of the next loop is left.
    Steps(1, 2.25f);  // one long step over two more loops
    EXPECT_EQ(begins, 6);
    EXPECT_EQ(mids, 5);
    EXPECT_FLOAT_EQ(_animator->ClipTime(), 0.25f);
}

TEST_F(AnimatorTest, handlers_may_retrigger_add_clips_and_destroy) {
    auto& events = Events();
    // The handler runs in the middle of the step that plays Go, so that step must cope with its
    // own clip being replaced, with clips being added and with its object being destroyed.
    events.OnAnimationEvent("swap", [&] {
        _animator->AddClip(Ramp(AnimProperty::ScaleY, 1), "Go");  // replaces the clip being played
        _animator->AddClip(Ramp(AnimProperty::Rotation, 1, 0, 90), "Next");
        _animator->SetTrigger("Next");
        // Destroying marks the object but does not free it at once: the third step below still
        // plays Next on it, and its transform can still be read.
        _object->Destroy();
    });
    _animator->AddClip(WithEvents(Ramp(AnimProperty::ScaleX, 1), {{0.5f, "swap"}, {0.75f, "later"}}), "Go");
    _animator->OnClipStart([&](const std::string& c) {
        // Adds a clip while another is just being started, so starting must not rely on the stored
        // clips staying as they were.
        if (c == "Next") _animator->AddClip(Ramp(AnimProperty::Scale, 1), "Extra");
    });
    _animator->SetTrigger("Go");
    // "swap" fires on the second step, at 0.5. The third starts Next and takes it to 0.25, a
    // quarter of the way to 90, which is 22.5.
    Steps(3);
    EXPECT_EQ(_animator->CurrentClip(), "Next");
    EXPECT_TRUE(_object->Destroyed());
    EXPECT_FLOAT_EQ(_object->transform().LocalRotation(), 22.5f);
}

TEST_F(AnimatorTest, an_event_that_switches_the_animator_off_keeps_the_pose_it_set) {
    // The handler sets its own pose, so once it has switched the animator off, the running step
    // may not write the clip's frame over it.
    Events().OnAnimationEvent("stop", [&] {
        _animator->Enabled(false);
        _object->transform().LocalRotation(0);
    });
    _animator->AddClip(WithEvents(Ramp(AnimProperty::Rotation, 1, 0, 360), {{0.5f, "stop"}, {0.5f, "unheard"}}),
                       "Spin");
    _animator->SetTrigger("Spin");
    // The first step turns the object to 90. The second would write 180, but the event at 0.5
    // stops it before the frame is written or the new time is kept, so ClipTime stays at 0.25.
    Steps(4);
    EXPECT_EQ(_object->transform().LocalRotation(), 0);
    EXPECT_EQ(_animator->ClipTime(), QUARTER);
    EXPECT_EQ(_animator->CurrentClip(), "Spin");
}

// ---- what clips write ----

TEST_F(AnimatorTest, active_curve_shows_and_hides_a_child) {
    GameObject& glow = GameObject::Create("Glow", _object);
    glow.SetActive(false);
    // On points the clip's curves at the child of that name, which must be found although it is
    // inactive. The delay of 0.5 keeps it hidden on the first step and shows it on the second.
    _animator->AddClip(Clips::On("Glow", Clips::Visibility(true, 0.5f)), "Glow");
    _animator->AddClip(Clips::On("Glow", Clips::Visibility(false)), "Unglow");
    _animator->SetTrigger("Glow");
    Steps(1);
    EXPECT_FALSE(glow.ActiveSelf());
    Steps(1);
    EXPECT_TRUE(glow.ActiveSelf());
    _animator->SetTrigger("Unglow");
    Steps(1);
    EXPECT_FALSE(glow.ActiveSelf());
}

TEST_F(AnimatorTest, alpha_curve_tints_a_pictures_alpha_only) {
    GameObject& glow = GameObject::Create("Glow", _object);
    auto& picture = glow.AddComponent<SpriteRenderer>();
    picture.Tint({1, 0.5f, 0, 1});
    _animator->AddClip(Clips::On("Glow", Clips::FadeOut(1)), "Fade");
    _animator->SetTrigger("Fade");
    // Halfway through the fade the alpha is 0.5, while red, green and blue keep the values set by
    // hand.
    Steps(2);
    EXPECT_EQ(picture.Tint(), Color(1, 0.5f, 0, 0.5f));
}

TEST_F(AnimatorTest, colour_goes_to_the_first_tinted_part_of_a_nested_target) {
    GameObject& a = GameObject::Create("A", _object);
    GameObject& b = GameObject::Create("B", &a);
    // Both components could take a colour, but only one is written: the light, which was added
    // first. The picture stays white.
    auto& light = b.AddComponent<Light2D>();
    auto& picture = b.AddComponent<SpriteRenderer>();
    AnimationClip red;
    // The path names a grandchild, with a slash between the levels. A single key at time 0 gives a
    // clip of no length, which must still write its value in the step that starts it.
    red.curves.push_back({"A/B", AnimProperty::ColorR, {{0, 0.25f}}});
    _animator->AddClip(red, "Red");
    _animator->SetTrigger("Red");
    Steps(1);
    EXPECT_EQ(light.LightColor(), Color(0.25f, 1, 1, 1));
    EXPECT_EQ(picture.Tint(), Color(1, 1, 1, 1));
}

TEST_F(AnimatorTest, alpha_on_a_text_or_else_a_canvas_group) {
    GameObject& label = GameObject::Create("Label", _object);
    auto& text = label.AddComponent<Text>();
    GameObject& panel = GameObject::Create("Panel", _object);
    auto& group = panel.AddComponent<CanvasGroup>();
    // Each Fade starts and ends at the same value, so the alpha is known on any frame. Together
    // joins both into one clip that drives two targets of different kinds.
    _animator->AddClip(Clips::Together(Clips::On("Label", Clips::Fade(0.5f, 0.5f, 1)),
                                       Clips::On("Panel", Clips::Fade(0.25f, 0.25f, 1))),
                       "Dim");
    _animator->SetTrigger("Dim");
    Steps(1);
    EXPECT_EQ(text.Tint().a, 0.5f);
    EXPECT_EQ(group.Alpha, 0.25f);
}

TEST_F(AnimatorTest, position_moves_local_position_or_anchored_position) {
    GameObject& plain = GameObject::Create("Plain", _object);
    // The slide has no value for z, so the 3 set here must survive it.
    plain.transform().LocalPosition({1, 2, 3});
    _object->transform().SizeDelta({200, 100});
    GameObject& panel = GameObject::Create("Panel", _object);
    // The curves write absolute positions: the starting value of 5, 6 is overwritten, and the
    // panel comes to rest at 0, 0.
    panel.transform().Anchors({0, 0}, {0, 0}).AnchoredPosition({5, 6});
    // SlideIn takes the offset to start from, the length and the place to end at, which is 0, 0
    // when left out. Plain thus comes in from the right to 1, 2, and the panel from below.
    _animator->AddClip(Clips::Together(Clips::On("Plain", Clips::SlideIn({10, 0}, 1, {1, 2})),
                                       Clips::On("Panel", Clips::SlideIn({0, -40}, 1))),
                       "Slide");
    _animator->SetTrigger("Slide");
    Steps(4);
    EXPECT_EQ(plain.transform().LocalPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(panel.transform().AnchoredPosition(), Vec2(0, 0));
    // After one step of a second run both targets are away from rest again, each on the side of
    // its offset.
    _animator->SetTrigger("Slide");
    Steps(1);
    EXPECT_GT(plain.transform().LocalPosition().x, 1);
    EXPECT_LT(panel.transform().AnchoredPosition().y, 0);
}

TEST_F(AnimatorTest, a_missing_target_is_skipped) {
    // One curve's missing target must not keep the clip's other curves from being written.
    _animator->AddClip(Clips::Together(Clips::On("Nowhere", Clips::PopIn()), Ramp(AnimProperty::ScaleX, 1)), "Go");
    _animator->SetTrigger("Go");
    Steps(2);
    EXPECT_FLOAT_EQ(ScaleX(), 0.5f);
}

// ---- the frame's animation step ----

TEST_F(AnimatorTest, step_animators_reaches_shown_enabled_animators_only) {
    // Every child gets a clip and a pending trigger, so whether it is playing after one pass tells
    // whether it was stepped.
    auto makeChild = [](GameObject* parent, const char* name) -> Animator& {
        auto& a = GameObject::Create(name, parent).AddComponent<Animator>();
        a.AddClip(Ramp(AnimProperty::Scale, 1), "Go");
        a.SetTrigger("Go");
        return a;
    };
    Animator& shown = makeChild(_object, "shown");
    Animator& deep = makeChild(&shown.gameObject(), "deep");
    Animator& hidden = makeChild(_object, "hidden");
    // This object is itself active and its animator enabled. Only its hidden parent keeps it from
    // being stepped.
    Animator& underHidden = makeChild(&hidden.gameObject(), "underHidden");
    Animator& off = makeChild(_object, "off");
    hidden.gameObject().SetActive(false);
    off.Enabled(false);

    engine::StepAnimators(*_object, QUARTER);
    EXPECT_TRUE(shown.IsPlaying());
    EXPECT_TRUE(deep.IsPlaying());
    EXPECT_FALSE(hidden.IsPlaying());
    EXPECT_FALSE(underHidden.IsPlaying());
    EXPECT_FALSE(off.IsPlaying());
    EXPECT_TRUE(off.IsTriggerPending("Go"));
}

TEST_F(AnimatorTest, an_animation_that_hides_its_object_stops_its_subtree) {
    _animator->AddClip(Clips::Visibility(false), "Hide");
    auto& child = GameObject::Create("child", _object).AddComponent<Animator>();
    child.AddClip(Ramp(AnimProperty::Scale, 1), "Go");
    child.SetTrigger("Go");
    _animator->SetTrigger("Hide");
    // The parent is stepped before its children. Its clip hides it during this pass, so the child
    // is left out although it was still shown when the pass began.
    engine::StepAnimators(*_object, QUARTER);
    EXPECT_FALSE(_object->ActiveSelf());
    EXPECT_FALSE(child.IsPlaying());
}

// The step skips subtrees that hold no animator, so what each subtree holds must follow the objects
// as they move: an animator moved elsewhere is stepped there, and its old place is skipped.
TEST_F(AnimatorTest, an_animator_moved_to_another_tree_is_stepped_there) {
    GameObject& branch = GameObject::Create("branch", _object);
    GameObject& moved = GameObject::Create("moved", &branch);
    auto& animator = moved.AddComponent<Animator>();
    animator.AddClip(Ramp(AnimProperty::Scale, 1), "Go");
    GameObject& other = GameObject::Create("other");
    // The count includes the object's own animator: one on _object and one on the moved
    // grandchild.
    EXPECT_EQ(_object->AnimatorsBelow(), 2u);
    EXPECT_EQ(branch.AnimatorsBelow(), 1u);

    // Moving the branch must correct the counts of both the old and the new ancestors, though the
    // animator sits one level below the object that is moved.
    branch.SetParent(&other);
    EXPECT_EQ(_object->AnimatorsBelow(), 1u);
    EXPECT_EQ(other.AnimatorsBelow(), 1u);
    animator.SetTrigger("Go");
    engine::StepAnimators(*_object, QUARTER);
    EXPECT_FALSE(animator.IsPlaying()) << "no longer under the first tree";
    engine::StepAnimators(other, QUARTER);
    EXPECT_TRUE(animator.IsPlaying());
    EXPECT_NEAR(moved.transform().LocalScale().x, QUARTER, 1e-6f);

    // Freed with its tree, it leaves nothing counted behind.
    branch.Destroy();
    // A frame is run before counting so that the destroyed branch has really been freed.
    engine::World::Get().RunFrame(Time::FIXED_STEP, false);
    EXPECT_EQ(other.AnimatorsBelow(), 0u);
}

// ---- the clip library ----

TEST(ClipsTest, pop_in_overshoots_and_settles_at_one) {
    const AnimationClip clip = Clips::PopIn(1);
    ASSERT_EQ(clip.curves.size(), 1u);
    float peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, engine::EvaluateCurve(clip.curves[0].keys, static_cast<float>(i) / 100.f));
    EXPECT_NEAR(peak, 1.1f, 0.01f);
    EXPECT_EQ(engine::EvaluateCurve(clip.curves[0].keys, 0), 0);
    EXPECT_EQ(engine::EvaluateCurve(clip.curves[0].keys, 1), 1);
    // Library clips come unnamed, so they go by the trigger they are added under.
    EXPECT_TRUE(clip.name.empty());
}

TEST(ClipsTest, flash_and_spin_shapes) {
    const AnimationClip flash = Clips::Flash(0.4f);
    ASSERT_EQ(flash.curves.size(), 1u);
    EXPECT_EQ(flash.curves[0].property, AnimProperty::Alpha);
    EXPECT_EQ(engine::EvaluateCurve(flash.curves[0].keys, 0), 0);
    EXPECT_FLOAT_EQ(engine::EvaluateCurve(flash.curves[0].keys, 0.2f), 1);
    EXPECT_EQ(engine::EvaluateCurve(flash.curves[0].keys, 0.4f), 0);
    const AnimationClip spin = Clips::SpinLoop(2);
    EXPECT_TRUE(spin.loop);
    ASSERT_EQ(spin.curves.size(), 1u);
    // A full turn of -360 takes two seconds, so half a second gives a quarter of it.
    EXPECT_FLOAT_EQ(engine::EvaluateCurve(spin.curves[0].keys, 0.5f), -90);
}

TEST(ClipsTest, delayed_and_annotated) {
    AnimationClip clip = Clips::WithEndEvent(Clips::Delayed(0.5f, Clips::FadeIn(1)), "OnAnimationComplete");
    // The event is added at the end of the list although its time is earlier, so the one at 1.5
    // stays first. The list is not kept in order of time.
    clip = Clips::WithEvent(clip, 0, "OnAnimationStarted");
    // The delay of 0.5 moves the fade's last key from 1 to 1.5, where the end event lies as well.
    EXPECT_EQ(clip.Length(), 1.5f);
    ASSERT_FALSE(clip.curves.empty());
    EXPECT_EQ(engine::EvaluateCurve(clip.curves[0].keys, 0.25f), 0);  // holds the first pose
    ASSERT_EQ(clip.events.size(), 2u);
    EXPECT_EQ(clip.events[0].time, 1.5f);
    EXPECT_EQ(clip.events[0].name, "OnAnimationComplete");
}

// ---- reduced motion ----

class ReducedMotionAnimatorTest : public AnimatorTest {
protected:
    void SetUp() override {
        AnimatorTest::SetUp();
        // The source is asked again while clips play, so a change takes effect without a new
        // trigger.
        ReducedMotionSource([] { return true; });
    }
    void TearDown() override {
        // The source is set outside the fixture and would outlast it. Left in place, it would hold
        // movement still in later tests.
        ReducedMotionSource(nullptr);
        AnimatorTest::TearDown();
    }
};

// Each movement stands at its clip's last value from the first frame and never moves again, while
// a fade in the same clip still runs its course.
TEST_F(ReducedMotionAnimatorTest, movement_stands_at_its_end_while_a_fade_runs) {
    struct Case {
        AnimProperty property;
        float end;
    };
    // None of these ends equals the value a new object starts with, so reaching one shows that the
    // clip wrote it.
    const Case cases[] = {{AnimProperty::PositionY, 40}, {AnimProperty::PositionX, -12}, {AnimProperty::Scale, 1.5f},
                          {AnimProperty::Rotation, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.property));
        GameObject& o = GameObject::Create("moved");
        auto& text = o.AddComponent<Text>();
        auto& animator = o.AddComponent<Animator>();
        animator.AddClip(Clips::Together(Ramp(c.property, 1, 0, c.end), Clips::Fade(1, 0, 1)), "Go");
        animator.SetTrigger("Go");
        const auto pose = [&o] {
            const Transform& t = o.transform();
            return std::vector<float>{t.LocalPosition().x, t.LocalPosition().y, t.LocalScale().x, t.LocalRotation()};
        };
        std::vector<float> first;
        for (int step = 0; step < 3; ++step) {
            animator.Step(QUARTER);
            // The first step's pose is the reference for the later ones, so any movement after the
            // first frame fails the comparison.
            if (step == 0) first = pose();
            EXPECT_EQ(pose(), first);
        }
        const Transform& t = o.transform();
        const float reached = c.property == AnimProperty::PositionY   ? t.LocalPosition().y
                              : c.property == AnimProperty::PositionX ? t.LocalPosition().x
                              : c.property == AnimProperty::Scale     ? t.LocalScale().x
                                                                      : t.LocalRotation();
        EXPECT_EQ(reached, c.end);
        // Fading from 1 to 0 over a second leaves 1 - 0.75 = 0.25 after three steps.
        EXPECT_FLOAT_EQ(text.Tint().a, 0.25f);  // three quarters of the way through the fade
        o.Destroy();
    }
}

TEST_F(ReducedMotionAnimatorTest, a_looping_spin_is_held_still) {
    _animator->AddClip(Clips::SpinLoop(1), "Activate");
    _animator->SetTrigger("Activate");
    Steps(1);
    const float angle = _object->transform().LocalRotation();
    for (int i = 0; i < 6; ++i) {
        Steps(1);
        EXPECT_EQ(_object->transform().LocalRotation(), angle);
    }
    // The clip is not triggered again here. Taking the source away is enough for the next step to
    // move it.
    ReducedMotionSource(nullptr);
    Steps(1);
    EXPECT_NE(_object->transform().LocalRotation(), angle);  // the same clip spins with the switch off
}

}  // namespace
