#pragma once
// Deferred tasks: C++20 coroutines that wait for seconds of game time, the next frame, the end of the
// frame, a condition, or a timed wait on a worker thread. A task runs its first step at once when it is
// started, belongs to the object that started it and ends with it, and can be stopped through its handle.
#include <exception>
#include <functional>
#include <memory>

#include "platform/Coroutine.h"

namespace platform {

class GameObject;

namespace detail {
enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Condition, Worker, Task };
struct TaskState {
    coro::coroutine_handle<> handle;
    WaitKind wait = WaitKind::None;
    double until = 0;                 // game time for Seconds
    long long suspendedFrame = -1;    // a task never resumes in the frame it suspended in
    std::function<bool()> condition;  // Condition, Task and Worker waits poll this
    GameObject* owner = nullptr;
    bool done = false;
    bool stopped = false;
    std::exception_ptr error;
};
}  // namespace detail

// The coroutine type of every deferred task. A Task does nothing until it is started.
class Task {
public:
    struct promise_type {
        std::shared_ptr<detail::TaskState> state = std::make_shared<detail::TaskState>();
        Task get_return_object() { return Task(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { state->done = true; return {}; }
        void return_void() {}
        void unhandled_exception() { state->error = std::current_exception(); state->done = true; }
    };
    Task() = default;
    Task(Task&& o) noexcept : _handle(o._handle) { o._handle = {}; }
    Task& operator=(Task&& o) noexcept;
    Task(const Task&) = delete;
    ~Task();
    // Hands the coroutine over to the scheduler.
    coro::coroutine_handle<promise_type> Release() { auto h = _handle; _handle = {}; return h; }
    bool Valid() const { return static_cast<bool>(_handle); }

private:
    explicit Task(coro::coroutine_handle<promise_type> h) : _handle(h) {}
    coro::coroutine_handle<promise_type> _handle;
};

// A handle to a started task: empty, running or finished.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<detail::TaskState> s) : _state(std::move(s)) {}
    bool Running() const { return _state && !_state->done && !_state->stopped; }
    explicit operator bool() const { return static_cast<bool>(_state); }
    // Stops the task where it waits; it never resumes. Stopping a finished task does nothing.
    void Stop();
    bool operator==(const TaskHandle& o) const { return _state == o._state; }

private:
    std::shared_ptr<detail::TaskState> _state;
};

// Starts a task owned by owner (nullptr: owned by nobody, ends only when stopped or finished).
TaskHandle StartTask(Task task, GameObject* owner = nullptr);

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<Task::promise_type> h);
    void await_resume() const noexcept {}
};
}  // namespace detail

// co_await WaitSeconds(0.5f): resume once that much game time has passed (never in the same frame).
inline detail::WaitAwaiter WaitSeconds(double seconds) { return {detail::WaitKind::Seconds, seconds, {}}; }
// co_await NextFrame(): resume in the next frame's task step.
inline detail::WaitAwaiter NextFrame() { return {detail::WaitKind::NextFrame, 0, {}}; }
// co_await EndOfFrame(): resume after this frame has been drawn.
inline detail::WaitAwaiter EndOfFrame() { return {detail::WaitKind::EndOfFrame, 0, {}}; }
// co_await WaitUntil(pred): resume in the first task step, from the next frame on, where pred() holds.
// Name the predicate in a local first: GCC 12 destroys a lambda written inline in a co_await
// expression twice, so a lambda capturing a shared_ptr or a string there frees it while still in use.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> pred) {
    return {detail::WaitKind::Condition, 0, std::move(pred)};
}
// co_await WaitFor(handle): resume once another task has finished or been stopped.
detail::WaitAwaiter WaitFor(TaskHandle other);
// co_await WorkerSleep(s): block a worker-pool thread for s seconds of game time; the awaiting code
// resumes on the main thread, in the frame loop's task step.
detail::WaitAwaiter WorkerSleep(double seconds);

}  // namespace platform
