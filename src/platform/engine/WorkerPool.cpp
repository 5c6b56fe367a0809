#include "platform/engine/WorkerPool.h"

#include <algorithm>

namespace platform::engine {

WorkerPool& WorkerPool::Get() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static WorkerPool pool(0);
#else
    static WorkerPool pool(2);
#endif
    return pool;
}

WorkerPool::WorkerPool(unsigned threads) {
    for (unsigned i = 0; i < threads; ++i) _threads.emplace_back([this] { WorkerMain(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (auto& t : _threads) t.join();
}

std::shared_ptr<SleepTicket> WorkerPool::Sleep(double deadline) {
    auto ticket = std::make_shared<SleepTicket>(deadline);
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(ticket);
        // Every wait blocks a worker of its own, so the pool grows when all are busy.
        if (!_threads.empty() && _queue.size() > _idle) _threads.emplace_back([this] { WorkerMain(); });
    }
    _wake.notify_all();
    return ticket;
}

void WorkerPool::WorkerMain() {
    std::unique_lock lock(_mutex);
    for (;;) {
        ++_idle;
        _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
        --_idle;
        if (_stopping) return;
        auto ticket = _queue.front();
        _queue.pop_front();
        _active.push_back(ticket);
        // Blocks this worker until the game clock passes the deadline.
        _wake.wait(lock, [&] { return _stopping || _now + 1e-9 >= ticket->Deadline(); });
        ticket->MarkDone();
        _active.erase(std::find(_active.begin(), _active.end(), ticket));
        _done.notify_all();
        if (_stopping) return;
    }
}

void WorkerPool::Publish(double now) {
    std::unique_lock lock(_mutex);
    _now = now;
    // Most frames nobody sleeps: no worker needs waking then.
    if (_queue.empty() && _active.empty()) return;
    if (_threads.empty()) {
        for (auto& t : _queue)
            if (now + 1e-9 >= t->Deadline()) t->MarkDone();
        _queue.erase(std::remove_if(_queue.begin(), _queue.end(), [](auto& t) { return t->IsDone(); }),
                     _queue.end());
        return;
    }
    _wake.notify_all();
    // Waits that are due finish before the task step, whether or not a worker had picked them up yet.
    auto anyDue = [&] {
        for (auto& t : _queue)
            if (now + 1e-9 >= t->Deadline()) return true;
        for (auto& t : _active)
            if (now + 1e-9 >= t->Deadline() && !t->IsDone()) return true;
        return false;
    };
    _done.wait(lock, [&] { return !anyDue(); });
}

std::size_t WorkerPool::Pending() {
    std::lock_guard lock(_mutex);
    return _queue.size() + _active.size();
}

}  // namespace platform::engine
