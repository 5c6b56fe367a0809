// One-shot results awaited by deferred tasks: when the awaiting task resumes relative to the resolve,
// what it receives, a second resolve, and a task whose owner goes while it waits.
#include <gtest/gtest.h>

#include <string>

#include "platform/FrameLoop.h"
#include "platform/SceneGraph.h"
#include "platform/Tasks.h"
#include "platform/engine/World.h"

namespace {

using namespace platform;
using engine::World;

// Waiting tasks only go on inside RunFrame, so a test decides when by calling this.
void Frame() { World::Get().RunFrame(Time::FIXED_STEP, false); }
long long FrameNow() { return World::Get().FrameCount(); }

class FutureTest : public ::testing::Test {
protected:
    // World::Get() is one shared world, so it is cleared after each test to keep objects from
    // reaching the next.
    void TearDown() override { World::Get().Clear(false); }
};

struct Received {
    std::string value;
    // Stays -1 until AwaitValue resumes; AwaitValueKeeping never writes it.
    long long frame = -1;
    bool resumed = false;
};

struct FreedFlag {
    bool& freed;
    ~FreedFlag() { freed = true; }
};

// The future is taken by value and so lives in the coroutine frame, while received is a reference
// and must outlive the task.
Task AwaitValue(Future<std::string> future, Received& received) {
    received.value = co_await future;
    received.frame = FrameNow();
    received.resumed = true;
}

Task AwaitValueKeeping(Future<std::string> future, Received& received, bool& freed) {
    // A local of the coroutine is destroyed when the body ends or when its suspended frame is
    // destroyed, so freed being true while resumed is false shows the frame was released mid-wait.
    FreedFlag flag{freed};
    received.value = co_await future;
    received.resumed = true;
}

TEST_F(FutureTest, resolved_before_the_await_continues_at_once) {
    Promise<std::string> promise;
    EXPECT_TRUE(promise.Resolve("early"));
    Received received;
    const long long start = FrameNow();
    // The body runs inside StartTask, and a ready future does not suspend it, so the checks below
    // need no Frame().
    TaskHandle task = StartTask(AwaitValue(promise.GetFuture(), received));
    EXPECT_TRUE(received.resumed);
    EXPECT_EQ(received.value, "early");
    EXPECT_EQ(received.frame, start);
    EXPECT_FALSE(task.Running());
}

TEST_F(FutureTest, resolved_after_the_await_resumes_in_the_next_task_step) {
    Promise<std::string> promise;
    Received received;
    TaskHandle task = StartTask(AwaitValue(promise.GetFuture(), received));
    Frame();
    Frame();
    EXPECT_FALSE(received.resumed);
    EXPECT_TRUE(task.Running());
    EXPECT_FALSE(promise.GetFuture().Ready());

    // A resolve from a callback wakes nothing inline: the task goes on in the frame loop.
    EXPECT_TRUE(promise.Resolve("late"));
    EXPECT_TRUE(promise.GetFuture().Ready());
    EXPECT_FALSE(received.resumed);
    // Read before the next frame: if the count is 2 here, the task must record 3.
    const long long resolvedIn = FrameNow();
    Frame();
    EXPECT_TRUE(received.resumed);
    EXPECT_EQ(received.value, "late");
    EXPECT_EQ(received.frame, resolvedIn + 1);
    EXPECT_FALSE(task.Running());
}

TEST_F(FutureTest, second_resolve_is_refused_and_keeps_the_first_value) {
    struct Case {
        const char* name;
        bool awaitFirst;  // the task awaits before both resolves, or after them
    };
    for (const Case c : {Case{"awaiting", true}, Case{"not yet awaiting", false}}) {
        Promise<std::string> promise;
        const Promise<std::string> copy = promise;  // copies share the one result
        Received received;
        if (c.awaitFirst) StartTask(AwaitValue(promise.GetFuture(), received));
        EXPECT_TRUE(promise.Resolve("first")) << c.name;
        // The temporary made from the const copy still reaches the shared result, so this resolve
        // is refused too.
        EXPECT_FALSE(Promise<std::string>(copy).Resolve("second")) << c.name;
        EXPECT_FALSE(promise.Resolve("third")) << c.name;
        EXPECT_TRUE(copy.Resolved()) << c.name;
        if (!c.awaitFirst) StartTask(AwaitValue(promise.GetFuture(), received));
        // Needed by the task that was already waiting; the other case finished inside StartTask.
        Frame();
        EXPECT_TRUE(received.resumed) << c.name;
        EXPECT_EQ(received.value, "first") << c.name;
    }
}

TEST_F(FutureTest, owner_destroyed_while_waiting_ends_the_task_and_a_late_resolve_wakes_nothing) {
    Promise<std::string> promise;
    Received received;
    bool freed = false;
    auto& owner = GameObject::Create("owner");
    TaskHandle task = StartTask(AwaitValueKeeping(promise.GetFuture(), received, freed), &owner);
    Frame();
    owner.Destroy();
    // Destroy() is followed by a frame so that the teardown is done before the checks.
    Frame();
    EXPECT_FALSE(task.Running());
    EXPECT_TRUE(freed);

    // Losing its waiter does not settle the promise, so this first resolve is still accepted.
    EXPECT_TRUE(promise.Resolve("too late"));
    Frame();
    Frame();
    EXPECT_FALSE(received.resumed);
    EXPECT_TRUE(received.value.empty());
}

}  // namespace
