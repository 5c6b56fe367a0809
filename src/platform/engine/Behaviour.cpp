/*
 * Reports a behaviour's destruction to the world, and runs the handler stored under an animation
 * event's name.
 */
#include "platform/Behaviour.h"

#include "platform/engine/World.h"

namespace platform {

Behaviour::Behaviour() = default;

Behaviour::~Behaviour() { engine::World::Get().BehaviourRemoved(*this); }

bool Behaviour::InvokeAnimationEvent(const std::string& name) {
    auto it = _animationEvents.find(name);
    // An unknown name or an empty handler is no error, just false.
    if (it == _animationEvents.end() || !it->second) return false;
    auto handler = it->second;  // the handler may replace itself
    handler();
    return true;
}

}  // namespace platform
