#pragma once
// Deferred tasks: C++20 coroutines that wait for seconds of game time, the next frame, the end of the
// frame, a condition, a timed wait on a worker thread, or a one-shot result (Promise and Future). A task runs its first step at once when it is
// started, belongs to the object that started it and ends with it, and can be stopped through its handle.
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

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

// A one-shot result: whoever knows the answer resolves the Promise once; a task co_awaits its Future.
// Copies of a Promise share one result, so it can travel in callbacks. The awaiting task resumes on
// the main thread, in the frame loop's task step after the resolve (at once when it was resolved
// before the await), and, like every task, never once its owner is gone: nobody holds a pointer back
// to the task, so a late resolve finds nothing to wake.
template <class T>
class Future;

template <class T>
class Promise {
public:
    Promise() : _result(std::make_shared<std::optional<T>>()) {}
    // Only the first resolve counts; a second is refused (false) and leaves the first value.
    bool Resolve(T value) {
        if (_result->has_value()) return false;
        _result->emplace(std::move(value));
        return true;
    }
    bool Resolved() const { return _result->has_value(); }
    Future<T> GetFuture() const { return Future<T>(_result); }

private:
    std::shared_ptr<std::optional<T>> _result;
};

template <class T>
class Future {
public:
    bool Ready() const { return _result && _result->has_value(); }

    struct Awaiter {
        std::shared_ptr<std::optional<T>> result;
        bool await_ready() const noexcept { return result->has_value(); }
        void await_suspend(coro::coroutine_handle<Task::promise_type> h) {
            std::function<bool()> resolved = [r = result] { return r->has_value(); };
            detail::WaitAwaiter{detail::WaitKind::Condition, 0, std::move(resolved)}.await_suspend(h);
        }
        T await_resume() const { return **result; }
    };
    Awaiter operator co_await() const { return Awaiter{_result}; }

private:
    friend class Promise<T>;
    explicit Future(std::shared_ptr<std::optional<T>> result) : _result(std::move(result)) {}
    std::shared_ptr<std::optional<T>> _result;
};

}  // namespace platform
