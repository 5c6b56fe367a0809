#pragma once
// Timed waits on worker threads, driven by the game clock. A waiting worker blocks until the frame loop
// publishes a clock value past its deadline; the awaiting task then resumes on the main thread in the
// next task step. The frame loop waits for every due worker to finish before resuming tasks, so a
// headless run resumes each wait in the same frame every time.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::engine {

class SleepTicket {
public:
    explicit SleepTicket(double deadline) : _deadline(deadline) {}
    double Deadline() const { return _deadline; }
    bool IsDone() const { return _done.load(std::memory_order_acquire); }
    void MarkDone() { _done.store(true, std::memory_order_release); }

private:
    double _deadline;
    std::atomic<bool> _done{false};
};

class WorkerPool {
public:
    static WorkerPool& Get();
    // threads = 0: the single-threaded form (the browser build): the frame loop completes due waits itself.
    explicit WorkerPool(unsigned threads);
    ~WorkerPool();
    std::shared_ptr<SleepTicket> Sleep(double deadline);
    // Called by the frame loop after the clock moved: wakes workers, then waits for every wait that is due.
    void Publish(double now);
    std::size_t Pending();

private:
    void WorkerMain();

    std::mutex _mutex;
    std::condition_variable _wake;   // workers wait for the clock
    std::condition_variable _done;   // the frame loop waits for due workers
    std::deque<std::shared_ptr<SleepTicket>> _queue;  // not yet taken by a worker
    std::vector<std::shared_ptr<SleepTicket>> _active;  // taken and blocking a worker
    std::vector<std::thread> _threads;
    double _now = 0;
    std::size_t _idle = 0;
    bool _stopping = false;
};

}  // namespace platform::engine
