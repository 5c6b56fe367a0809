#pragma once
// Glides its object (the camera, from one puzzle to the next) to a destination in a given time with a
// critically damped spring, and reports when the time is up. The object is not snapped at the end: it
// stops wherever the last step left it, a tiny distance short of the destination.
#include <functional>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Tasks.h"

namespace models {

class MovementController : public platform::Behaviour {
public:
    const char* KindName() const override { return "MovementController"; }

    platform::Vec3 Destination() const { return _destination; }
    MovementController& Destination(platform::Vec3 destination) { _destination = destination; return *this; }
    // Seconds left for the move; it counts down while moving.
    float Duration() const { return _duration; }
    MovementController& Duration(float duration) { _duration = duration; return *this; }
    MovementController& OnMoveComplete(std::function<void()> action) { _onMoveComplete = std::move(action); return *this; }
    platform::Vec3 Velocity() const { return _velocity; }
    // A cut to the destination starts the spring from rest there.
    MovementController& Velocity(platform::Vec3 velocity) { _velocity = velocity; return *this; }
    bool Moving() const { return _moving.Running(); }

    // Starts the move; its first step runs now. A move of no time ends at once, where it stands.
    void Move();

    // One step of the spring from p towards q over dt, with smoothing time s; v is carried between
    // steps. Never passes q.
    static platform::Vec3 SmoothDamp(platform::Vec3 p, platform::Vec3 q, platform::Vec3& v, float s, float dt);

private:
    platform::Task Moves();

    platform::Vec3 _destination{0, 0, 0};
    float _duration = -1;
    platform::Vec3 _velocity{0, 0, 0};
    platform::TaskHandle _moving;
    std::function<void()> _onMoveComplete;
};

}  // namespace models
