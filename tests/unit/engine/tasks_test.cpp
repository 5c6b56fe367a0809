// Deferred tasks on the stepped clock: when each kind of wait resumes, stopping, nesting, ownership,
// and timed waits on the worker pool coming back to the main thread.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/FrameLoop.h"
#include "platform/SceneGraph.h"
#include "platform/Tasks.h"
#include "platform/engine/TaskScheduler.h"
#include "platform/engine/World.h"

namespace {

using namespace platform;
using engine::World;

// Each call advances the clock by the same fixed step, whatever real time has passed, so a test
// can name the exact frame in which something must happen.
void Frame() { World::Get().RunFrame(Time::FIXED_STEP, false); }
void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}
long long FrameNow() { return World::Get().FrameCount(); }

class TasksTest : public ::testing::Test {
protected:
    // Several tests leave endless tasks that refer to locals of the test body. Those locals are
    // already gone here, so no frame may be run before the world is cleared.
    void TearDown() override { World::Get().Clear(false); }
};

// Sets a flag when its frame is freed, to show a stopped task's locals are cleaned up.
struct FreedFlag {
    // The flag belongs to the test and has to outlive the coroutine frame that holds this guard.
    bool& freed;
    ~FreedFlag() { freed = true; }
};

// The frame number is written only after the wait, so a caller that starts with -1 can tell a task
// that has not resumed. The variable is held by reference and must live as long as the task can
// still run.
Task RecordSeconds(double seconds, long long& resumedAt) {
    co_await WaitSeconds(seconds);
    resumedAt = FrameNow();
}

TEST_F(TasksTest, first_step_runs_at_once_rest_only_in_frames) {
    std::vector<std::string> log;
    // The log comes in as a parameter, not as a capture. A coroutine's frame keeps its parameters,
    // while captures stay in the lambda object and are lost with it.
    auto task = [](std::vector<std::string>& out) -> Task {
        out.push_back("first");
        co_await NextFrame();
        out.push_back("second");
    };
    TaskHandle h = StartTask(task(log));
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(h.Running());
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(h.Running());
    // The handle still converts to true after its task has ended: that tells whether it was ever
    // given a task, and Running tells whether the task goes on.
    EXPECT_TRUE(static_cast<bool>(h));
    EXPECT_FALSE(TaskHandle().Running());
}

TEST_F(TasksTest, task_that_never_waits_finishes_inside_start) {
    int runs = 0;
    auto task = [](int& count) -> Task {
        // There is no wait in this body; the co_return alone makes it a coroutine.
        ++count;
        co_return;
    };
    TaskHandle h = StartTask(task(runs));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(h.Running());
    Frame();
    EXPECT_EQ(runs, 1);
}

TEST_F(TasksTest, wait_seconds_resumes_on_the_exact_frame) {
    struct Case {
        double seconds;
        long long frames;
    };
    // 1/60 s a frame: a wait of k/60 s ends on the k-th frame; a zero wait still leaves the frame.
    const Case cases[] = {{0.5, 30}, {1.0 / 60.0, 1}, {0.0, 1}, {0.1, 6}, {1.0, 60}, {2.5, 150}, {0.51, 31}};
    // A wait that is no whole number of frames is rounded up: 0.51 s is 30.6 frames and ends on
    // the 31st. Yet 0.1 s must give 6 and not 7, although neither 0.1 nor 1/60 is exact in binary.
    for (const Case& c : cases) {
        long long resumedAt = -1;
        const long long start = FrameNow();
        StartTask(RecordSeconds(c.seconds, resumedAt));
        // Stops one frame short of the expected one. For a wait of one frame this runs none at
        // all, which checks that the task did not finish inside StartTask.
        Frames(static_cast<int>(c.frames) - 1);
        EXPECT_EQ(resumedAt, -1) << c.seconds << " s resumed early";
        Frame();
        EXPECT_EQ(resumedAt, start + c.frames) << c.seconds << " s";
    }
}

TEST_F(TasksTest, wait_seconds_started_inside_a_frame_counts_from_that_frame) {
    struct Starter : Behaviour {
        long long startedAt = -1, resumedAt = -1;
        void Update() override {
            // Update runs in every frame, so without this guard a new wait would start each time
            // and overwrite the recorded frames.
            if (startedAt >= 0) return;
            startedAt = FrameNow();
            StartTask(RecordSeconds(0.5, resumedAt));
        }
    };
    auto& s = GameObject::Create("starter").AddComponent<Starter>();
    // One frame to start and 30 to wait need 31, so 40 leave some to spare. The exact frame is
    // checked by the numbers recorded.
    Frames(40);
    ASSERT_GE(s.startedAt, 0);
    EXPECT_EQ(s.resumedAt, s.startedAt + 30);
}

TEST_F(TasksTest, next_frame_steps_once_per_frame) {
    int steps = 0;
    auto task = [](int& count) -> Task {
        for (;;) {
            ++count;
            co_await NextFrame();
        }
    };
    StartTask(task(steps));
    Frames(10);
    // One step runs inside StartTask and one in each of the ten frames, which makes 11.
    EXPECT_EQ(steps, 11);
}

TEST_F(TasksTest, end_of_frame_resumes_after_the_task_step_of_the_same_frame) {
    std::vector<std::string> log;
    // Waits a frame each time round, logging the frame it wakes in.
    auto ticker = [](std::vector<std::string>& out) -> Task {
        for (;;) {
            co_await NextFrame();
            out.push_back("tasks " + std::to_string(FrameNow()));
        }
    };
    auto atEnd = [](std::vector<std::string>& out) -> Task {
        out.push_back("started " + std::to_string(FrameNow()));
        co_await EndOfFrame();
        out.push_back("end of frame " + std::to_string(FrameNow()));
    };
    struct Starter : Behaviour {
        std::vector<std::string>* log;
        // The task is built by a call made within Update, so that its first step and its wait both
        // begin inside the frame.
        std::function<Task()> make;
        bool done = false;
        void Update() override {
            log->push_back("update " + std::to_string(FrameNow()));
            if (!done) StartTask(make());
            done = true;
        }
    };
    // Started outside a frame, the ticker goes to its first wait without logging. Its first entry
    // therefore falls in the frame in which the component starts the other task, and a single
    // frame shows the whole order.
    StartTask(ticker(log));
    auto& s = GameObject::Create("starter").AddComponent<Starter>();
    // AddComponent takes no arguments here, so the component's fields have to be filled in before
    // the first frame calls Update.
    s.log = &log;
    s.make = [&] { return atEnd(log); };
    Frame();
    const std::string f = std::to_string(FrameNow());
    EXPECT_EQ(log, (std::vector<std::string>{"update " + f, "started " + f, "tasks " + f, "end of frame " + f}));
}

TEST_F(TasksTest, wait_until_polls_from_the_next_frame) {
    bool ready = true;
    long long resumedAt = -1;
    auto task = [](bool& flag, long long& at) -> Task {
        co_await WaitUntil([&] { return flag; });
        at = FrameNow();
    };
    // Already true: still not in the frame it was awaited in.
    long long start = FrameNow();
    StartTask(task(ready, resumedAt));
    EXPECT_EQ(resumedAt, -1);
    Frame();
    EXPECT_EQ(resumedAt, start + 1);

    ready = false;
    resumedAt = -1;
    start = FrameNow();
    StartTask(task(ready, resumedAt));
    // The flag is polled and found false in five frames. It turns true between frames, so the
    // sixth poll ends the wait, at start + 6.
    Frames(5);
    EXPECT_EQ(resumedAt, -1);
    ready = true;
    Frame();
    EXPECT_EQ(resumedAt, start + 6);
}

TEST_F(TasksTest, wait_for_resumes_when_the_other_task_ends_or_is_stopped) {
    long long waiterAt = -1;
    // The handle is taken by value, so the coroutine keeps its own copy. The temporary
    // TaskHandle() passed further down is destroyed long before the waiter resumes.
    auto waiter = [](TaskHandle other, long long& at) -> Task {
        co_await WaitFor(other);
        at = FrameNow();
    };
    long long finishedAt = -1;
    const long long start = FrameNow();
    // The wait of 0.1 s ends on frame 6. The worker is started before the waiter and so is stepped
    // first, which is why the waiter can notice the end in that same frame.
    TaskHandle worker = StartTask(RecordSeconds(0.1, finishedAt));
    StartTask(waiter(worker, waiterAt));
    Frames(5);
    EXPECT_EQ(waiterAt, -1);
    Frame();
    EXPECT_EQ(finishedAt, start + 6);
    EXPECT_EQ(waiterAt, start + 6) << "the waiter comes after the task it waits for in the same step";

    // A stopped task counts as ended.
    long long never = -1;
    waiterAt = -1;
    // A wait of 1000 s cannot run out in the few frames of this test, so only the stop can release
    // the waiter.
    TaskHandle forever = StartTask(RecordSeconds(1000, never));
    StartTask(waiter(forever, waiterAt));
    Frames(3);
    EXPECT_EQ(waiterAt, -1);
    forever.Stop();
    Frame();
    EXPECT_NE(waiterAt, -1);
    EXPECT_EQ(never, -1);

    // An empty handle has nothing to wait for.
    waiterAt = -1;
    StartTask(waiter(TaskHandle(), waiterAt));
    Frame();
    EXPECT_NE(waiterAt, -1);
}

TEST_F(TasksTest, stop_through_the_handle_ends_the_task_and_frees_its_frame) {
    int steps = 0;
    bool freed = false;
    auto task = [](int& count, bool& freedFlag) -> Task {
        FreedFlag guard{freedFlag};
        for (;;) {
            ++count;
            co_await NextFrame();
        }
    };
    TaskHandle h = StartTask(task(steps, freed));
    Frames(3);
    ASSERT_EQ(steps, 4);
    h.Stop();
    EXPECT_FALSE(h.Running());
    // The freed flag is looked at only after some more frames, so the test does not demand that
    // the coroutine frame be destroyed inside Stop itself.
    Frames(3);
    EXPECT_EQ(steps, 4);
    EXPECT_TRUE(freed);
    h.Stop();  // stopping again does nothing
    EXPECT_FALSE(h.Running());
}

TEST_F(TasksTest, task_stopped_while_waiting_seconds_never_resumes) {
    long long resumedAt = -1;
    TaskHandle h = StartTask(RecordSeconds(0.2, resumedAt));
    Frames(5);
    h.Stop();
    // The wait of 0.2 s would have ended on frame 12. Five frames ran before the stop and 30
    // follow, so the due time is well past when the check is made.
    Frames(30);
    EXPECT_EQ(resumedAt, -1);
}

TEST_F(TasksTest, task_started_from_another_runs_its_first_step_inline) {
    std::vector<std::string> log;
    auto inner = [](std::vector<std::string>& out) -> Task {
        out.push_back("inner first " + std::to_string(FrameNow()));
        co_await NextFrame();
        out.push_back("inner second " + std::to_string(FrameNow()));
    };
    // This lambda captures inner by reference, and the capture lives in the lambda object, not in
    // the coroutine frame. Both lambdas therefore have to stay alive until the task has used them,
    // as these locals do.
    auto outer = [&inner](std::vector<std::string>& out) -> Task {
        co_await NextFrame();
        out.push_back("outer before");
        TaskHandle h = StartTask(inner(out));
        out.push_back("outer after");
        co_await WaitFor(h);
        out.push_back("outer done " + std::to_string(FrameNow()));
    };
    StartTask(outer(log));
    Frame();
    const long long f = FrameNow();
    const auto at = [](long long n) { return std::to_string(n); };
    EXPECT_EQ(log, (std::vector<std::string>{"outer before", "inner first " + at(f), "outer after"}));
    Frames(2);
    // The inner task, started during a step, is not stepped again in that step; the outer one, earlier
    // in line, sees it finished only in the step after.
    EXPECT_EQ(log, (std::vector<std::string>{"outer before", "inner first " + at(f), "outer after",
                                             "inner second " + at(f + 1), "outer done " + at(f + 2)}));
}

TEST_F(TasksTest, task_stopping_itself_through_its_handle) {
    int steps = 0;
    TaskHandle self;
    // The handle is taken by reference because it is still empty when the task is created and
    // during its first step. StartTask returns the real one only after that step.
    auto task = [](TaskHandle& handle, int& count) -> Task {
        for (;;) {
            // Stop returns to the running body, which goes on to its next wait and is not resumed
            // from there. The count is 1 after the start and reaches 3 in the second frame, where
            // it stays.
            if (++count == 3) handle.Stop();
            co_await NextFrame();
        }
    };
    self = StartTask(task(self, steps));
    Frames(10);
    EXPECT_EQ(steps, 3);
}

TEST_F(TasksTest, owned_task_ends_with_its_owner_unowned_one_carries_on) {
    int owned = 0, unowned = 0;
    auto count = [](int& n) -> Task {
        for (;;) {
            ++n;
            co_await NextFrame();
        }
    };
    auto& owner = GameObject::Create("owner");
    TaskHandle a = StartTask(count(owned), &owner);
    TaskHandle b = StartTask(count(unowned));
    Frames(2);
    owner.Destroy();
    // The owned task still takes its step in this frame. Both counts are then 1 + 2 + 1 = 4, and
    // three frames later the unowned one stands at 7 while the owned one is still at 4.
    Frame();
    const int ownedAtEnd = owned;
    Frames(3);
    EXPECT_EQ(owned, ownedAtEnd);
    EXPECT_FALSE(a.Running());
    EXPECT_TRUE(b.Running());
    EXPECT_EQ(unowned, ownedAtEnd + 3);
}

TEST_F(TasksTest, error_in_a_task_reaches_whoever_steps_it) {
    // The co_return is never reached, but it makes the lambda a coroutine. Without it the error
    // would be thrown by the plain call, before StartTask had any task to step.
    auto failsAtOnce = []() -> Task {
        throw std::runtime_error("at once");
        co_return;
    };
    EXPECT_THROW(StartTask(failsAtOnce()), std::runtime_error);
    auto failsLater = []() -> Task {
        co_await NextFrame();
        throw std::runtime_error("later");
    };
    // The first step ends at the wait without an error, so StartTask returns normally and the
    // exception comes out of the frame that resumes the task.
    StartTask(failsLater());
    EXPECT_THROW(Frame(), std::runtime_error);
    // The failed task is gone; the loop runs on.
    EXPECT_NO_THROW(Frames(2));
}

// ---- timed waits on the worker pool ----

struct WorkerResult {
    long long frame = -1;
    // A default thread id belongs to no running thread, so the comparison with the main thread
    // fails if the task never filled it in.
    std::thread::id thread;
};

Task SleepOnWorker(double seconds, WorkerResult& out) {
    co_await WorkerSleep(seconds);
    out.frame = FrameNow();
    // Read after the wait, this is the thread that resumed the coroutine, which need not be the
    // one that slept.
    out.thread = std::this_thread::get_id();
}

TEST_F(TasksTest, worker_sleep_resumes_on_the_main_thread_on_a_repeatable_frame) {
    // Twice, to show the frame does not depend on how fast the worker thread woke.
    for (int round = 0; round < 2; ++round) {
        WorkerResult r;
        const long long start = FrameNow();
        StartTask(SleepOnWorker(0.25, r));
        // The wait of 0.25 s is 15 frames, so after 14 nothing may have come back, even if the
        // worker's real sleep ended earlier or later than the stepped clock.
        Frames(14);
        EXPECT_EQ(r.frame, -1) << "round " << round;
        Frame();
        EXPECT_EQ(r.frame, start + 15) << "round " << round;
        EXPECT_EQ(r.thread, std::this_thread::get_id()) << "round " << round;
    }
}

TEST_F(TasksTest, many_overlapping_worker_sleeps_all_resume) {
    // More waits than the pool starts with, the shortest last, so none can wait for another's worker.
    const double seconds[] = {0.5, 0.4, 0.3, 0.2, 0.1, 0.1};
    // Each entry is the wait above it times 60, such as 0.4 s for 24 frames. The two equal waits
    // must both resume on frame 6.
    const long long frames[] = {30, 24, 18, 12, 6, 6};
    constexpr std::size_t N = sizeof(seconds) / sizeof(seconds[0]);
    WorkerResult results[N];
    const long long start = FrameNow();
    // The tasks keep references to the elements, so the results sit in a fixed array; a growing
    // vector could move them.
    for (std::size_t i = 0; i < N; ++i) StartTask(SleepOnWorker(seconds[i], results[i]));
    Frames(31);
    for (std::size_t i = 0; i < N; ++i) {
        EXPECT_EQ(results[i].frame, start + frames[i]) << seconds[i] << " s";
        EXPECT_EQ(results[i].thread, std::this_thread::get_id()) << seconds[i] << " s";
    }
}

TEST_F(TasksTest, worker_sleep_of_a_stopped_task_never_resumes_it) {
    WorkerResult r;
    TaskHandle h = StartTask(SleepOnWorker(0.1, r));
    Frames(2);
    h.Stop();
    // The sleep was due on frame 6. Two frames ran before the stop and ten after it, so a late
    // wake-up from the worker would have shown by now.
    Frames(10);
    EXPECT_EQ(r.frame, -1);
}

}  // namespace
