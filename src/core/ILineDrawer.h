#pragma once
// What path building needs of whatever draws the path: a chain of segments from an origin, one per
// vertex, each either drawn at once or grown over a fixed time, and a notification when a grown
// segment arrives by itself.
#include <functional>
#include <utility>
#include <vector>

#include "platform/Math.h"

namespace interfaces {

// A notification without arguments. Listeners are removed by the id Add gave them; a listener may add
// or remove listeners, itself included, while the notification is being raised.
class Notification {
public:
    using Listener = std::function<void()>;
    using Id = int;

    Id Add(Listener listener) {
        _listeners.emplace_back(_nextId, std::move(listener));
        return _nextId++;
    }
    void Remove(Id id) {
        for (auto it = _listeners.begin(); it != _listeners.end(); ++it)
            if (it->first == id) {
                _listeners.erase(it);
                return;
            }
    }
    bool HasListeners() const { return !_listeners.empty(); }
    std::size_t Count() const { return _listeners.size(); }
    // Calls the listeners present when it starts, in the order they were added, skipping any that a
    // listener removed on the way.
    void Raise() {
        std::vector<Id> ids;
        ids.reserve(_listeners.size());
        for (const auto& entry : _listeners) ids.push_back(entry.first);
        for (Id id : ids) {
            Listener call;
            for (const auto& entry : _listeners)
                if (entry.first == id) call = entry.second;
            if (call) call();
        }
    }

private:
    std::vector<std::pair<Id, Listener>> _listeners;
    Id _nextId = 1;
};

class ILineDrawer {
public:
    virtual ~ILineDrawer() = default;

    // Raised when a segment finishes growing by itself; never for one drawn at once or finished early.
    virtual Notification& LineDrawn() = 0;
    // Where the first segment starts.
    virtual ILineDrawer& Origin(platform::Vec2 originPoint) = 0;
    // A new segment from the last vertex to destinationPoint: grown, running onDrawLineComplete when it
    // arrives, or, without one, drawn at once. A segment still growing is finished first.
    virtual void AddVertex(platform::Vec2 destinationPoint, std::function<void()> onDrawLineComplete = nullptr) = 0;
    virtual int Count() const = 0;
    // Removes segments from..end; the chain then ends at vertex `from`.
    virtual void EraseLines(int from) = 0;
    // The width of segments made from now on; 0 keeps the template's.
    virtual ILineDrawer& LineWidth(float width) = 0;
};

}  // namespace interfaces
