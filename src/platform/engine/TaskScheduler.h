#pragma once
// Runs the deferred tasks: resumes each one when what it waits for has come, on the main thread.
#include <memory>
#include <vector>

#include "platform/Tasks.h"

namespace platform::engine {

class TaskScheduler {
public:
    TaskHandle Start(Task task, GameObject* owner);
    // Resumes every task whose wait is over (EndOfFrame waits only when endOfFrame is true).
    void Resume(double now, long long frame, bool endOfFrame);
    void EndTasksOf(const GameObject* owner);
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
