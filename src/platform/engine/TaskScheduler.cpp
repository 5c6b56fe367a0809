/*
 * Drives coroutines through a shared TaskState. Start takes over the coroutine frame and runs it
 * to its first suspension, where await_suspend records the wait in the state. Resume later asks
 * Due about each state and steps those that are ready. Stopping only sets a flag; Sweep then
 * destroys the frame and drops the entry. While the resuming count is above zero, Start and
 * EndTasksOf leave sweeping to the outer call.
 */
#include "platform/engine/TaskScheduler.h"

#include <algorithm>

#include "platform/engine/World.h"
#include "platform/engine/WorkerPool.h"

namespace platform {

// The frame already held is destroyed before the new one is taken, and the source is emptied so
// that only one Task destroys it.
Task& Task::operator=(Task&& o) noexcept {
    if (this != &o) {
        if (_handle) _handle.destroy();
        _handle = o._handle;
        o._handle = {};
    }
    return *this;
}

Task::~Task() {
    if (_handle) _handle.destroy();
}

void TaskHandle::Stop() {
    if (_state && !_state->done) _state->stopped = true;
}

TaskHandle StartTask(Task task, GameObject* owner) { return engine::World::Get().Tasks().Start(std::move(task), owner); }

namespace detail {
void WaitAwaiter::await_suspend(coro::coroutine_handle<Task::promise_type> h) {
    TaskState& s = *h.promise().state;
    s.wait = kind;
    s.suspendedFrame = engine::World::Get().FrameCount();
    // A deadline on the World clock: a wait of 0.5 begun at 10 is due at 10.5.
    s.until = engine::World::Get().Now() + seconds;
    s.condition = std::move(condition);
}
}  // namespace detail

detail::WaitAwaiter WaitFor(TaskHandle other) {
    return {detail::WaitKind::Task, 0, [other] { return !other.Running(); }};
}

detail::WaitAwaiter WorkerSleep(double seconds) {
    auto ticket = engine::WorkerPool::Get().Sleep(engine::World::Get().Now() + seconds);
    return {detail::WaitKind::Worker, 0, [ticket] { return ticket->IsDone(); }};
}

}  // namespace platform

namespace platform::engine {

TaskHandle TaskScheduler::Start(Task task, GameObject* owner) {
    if (!task.Valid()) return {};
    // From here the state holds the frame, and Sweep destroys it.
    auto h = task.Release();
    auto state = h.promise().state;
    state->handle = h;
    state->owner = owner;
    _tasks.push_back(state);
    // The first step runs at once. Counting it as resuming keeps a sweep from freeing a task that is
    // still on the stack (a task that starts another).
    ++_resuming;
    try {
        Step(*state);
    } catch (...) {
        --_resuming;
        throw;
    }
    --_resuming;
    if (!_resuming) Sweep();
    return TaskHandle(state);
}

bool TaskScheduler::Due(const detail::TaskState& t, double now, long long frame, bool endOfFrame) const {
    using detail::WaitKind;
    if (t.done || t.stopped || !t.handle) return false;
    // An end-of-frame wait may end in the frame it began in; the waits below need a later frame,
    // so a task looping on them steps at most once a frame.
    if (t.wait == WaitKind::EndOfFrame) return endOfFrame && frame >= t.suspendedFrame;
    if (endOfFrame || frame <= t.suspendedFrame) return false;
    switch (t.wait) {
        // The small tolerance keeps rounding in the sum from delaying a task by a frame.
        case WaitKind::Seconds: return now + 1e-9 >= t.until;
        case WaitKind::NextFrame: return true;
        case WaitKind::Condition:
        case WaitKind::Task:
        case WaitKind::Worker: return !t.condition || t.condition();
        default: return false;
    }
}

std::optional<double> TaskScheduler::NextDueIn(double now) const {
    using detail::WaitKind;
    std::optional<double> next;
    for (const auto& t : _tasks) {
        if (t->done || t->stopped || !t->handle) continue;
        double in = 0;
        if (t->wait == WaitKind::Seconds) in = std::max(0.0, t->until - now);
        else if (t->wait != WaitKind::NextFrame && t->wait != WaitKind::EndOfFrame && t->wait != WaitKind::None) continue;
        next = next ? std::min(*next, in) : in;
    }
    return next;
}

void TaskScheduler::Step(detail::TaskState& t) {
    t.wait = detail::WaitKind::None;
    t.handle.resume();
    if (t.error) {
        auto error = t.error;
        // Cleared before rethrowing, so the same error is not raised twice.
        t.error = nullptr;
        std::rethrow_exception(error);
    }
}

void TaskScheduler::Resume(double now, long long frame, bool endOfFrame) {
    ++_resuming;
    // Tasks started while resuming have already run their first step; they wait for the next round.
    const std::size_t count = _tasks.size();
    try {
        for (std::size_t i = 0; i < count && i < _tasks.size(); ++i) {
            // A copy, since a step may start a task and the growing vector would invalidate a
            // reference.
            auto t = _tasks[i];
            if (Due(*t, now, frame, endOfFrame)) Step(*t);
        }
    } catch (...) {
        // An error ends the round early, without a sweep; the count must still drop, or later
        // sweeps would stay held back.
        --_resuming;
        throw;
    }
    --_resuming;
    Sweep();
}

void TaskScheduler::EndTasksOf(const GameObject* owner) {
    for (auto& t : _tasks)
        if (t->owner == owner) t->stopped = true;
    if (!_resuming) Sweep();
}

void TaskScheduler::Sweep() {
    auto finished = [](const std::shared_ptr<detail::TaskState>& t) { return t->done || t->stopped; };
    for (auto& t : _tasks)
        if (finished(t) && t->handle) {
            t->handle.destroy();
            // Emptied because TaskHandles may still share this state.
            t->handle = {};
            t->done = true;
        }
    _tasks.erase(std::remove_if(_tasks.begin(), _tasks.end(), finished), _tasks.end());
}

void TaskScheduler::Clear() {
    for (auto& t : _tasks) t->stopped = true;
    Sweep();
}

}  // namespace platform::engine
