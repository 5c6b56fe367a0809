/*
 * Moves the object one spring step per frame in a task, counting the duration down until it runs
 * out and the completion action is called.
 */
#include "core/MovementController.h"

#include <algorithm>

#include "platform/FrameLoop.h"

using platform::Vec3;

namespace models {

namespace {
// The spring is tuned so that it has all but arrived when the time is up.
constexpr float SMOOTH_TIME_SHARE = 1.5f;
constexpr float MIN_SMOOTH_TIME = 0.0001f;
}  // namespace

Vec3 MovementController::SmoothDamp(Vec3 p, Vec3 q, Vec3& v, float s, float dt) {
    s = std::max(MIN_SMOOTH_TIME, s);
    const float omega = 2 / s;
    const float x = omega * dt;
    // Approximates exp(-x) without calling it: at x = 1 the divisor is 2.715, close to e.
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vec3 c = p - q;
    const Vec3 tmp = (v + c * omega) * dt;
    v = (v - tmp * omega) * e;
    Vec3 next = q + (c + tmp) * e;
    // A positive product means the step went past q: from 0 towards 10, landing on 10.5 is cut
    // back to 10 and the speed dropped.
    if ((q - p).Dot(next - q) > 0) {
        next = q;
        v = {0, 0, 0};
    }
    return next;
}

void MovementController::Move() { _moving = StartTask(Moves()); }

platform::Task MovementController::Moves() {
    for (;;) {
        if (_duration <= 0) {
            auto done = std::move(_onMoveComplete);
            _onMoveComplete = nullptr;
            if (done) done();
            co_return;
        }
        const float dt = platform::Time::DeltaTime();
        platform::Transform& t = transform();
        // The smoothing time follows the time left, so the spring tightens as the move ends: 0.6 s
        // left gives 0.4 s.
        t.Position(SmoothDamp(t.Position(), _destination, _velocity, _duration / SMOOTH_TIME_SHARE, dt));
        _duration -= dt;
        co_await platform::NextFrame();
    }
}

}  // namespace models
