#pragma once
// Runs the deferred tasks: resumes each one when what it waits for has come, on the main thread.
#include <memory>
#include <optional>
#include <vector>

#include "platform/Tasks.h"

namespace platform::engine {

class TaskScheduler {
public:
    TaskHandle Start(Task task, GameObject* owner);
    // Resumes every task whose wait is over (EndOfFrame waits only when endOfFrame is true).
    void Resume(double now, long long frame, bool endOfFrame);
    void EndTasksOf(const GameObject* owner);
    // Game time from `now` until the first task waiting for time is due: 0 when a task steps every
    // frame, nothing when no task waits for time (those that wait for a condition are not counted).
    std::optional<double> NextDueIn(double now) const;
    void Clear();
    std::size_t Count() const { return _tasks.size(); }

private:
    bool Due(const detail::TaskState& t, double now, long long frame, bool endOfFrame) const;
    void Step(detail::TaskState& t);
    void Sweep();

    std::vector<std::shared_ptr<detail::TaskState>> _tasks;
    int _resuming = 0;
};

}  // namespace platform::engine
