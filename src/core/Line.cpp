/*
 * Draws a segment between point 0, its origin, and point 1, its end, on a line renderer that is
 * found or added on first use. DrawLine sets both points at once, while AnimateLine starts with
 * both on the origin and lets the Grow task move the end a step each frame. The stored arrival
 * action runs at most once, whether Grow or CompleteDrawing gets there first.
 */
#include "core/Line.h"

#include "core/vocabulary/Constants.h"
#include "core/TarvexUtils.h"
#include "platform/FrameLoop.h"

using platform::Vec2;

namespace {

Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep) {
    const Vec2 d = to - from;
    const float distance = d.Length();
    // A step that would reach or pass the target lands on it, so the end cannot overshoot: 2 units
    // away with a step of 3 returns the target. The zero test also keeps the division below from
    // dividing by zero.
    if (distance <= maxStep || distance == 0) return to;
    return from + d * (maxStep / distance);
}

}  // namespace

void Line::Awake() { Renderer(); }

platform::LineRenderer* Line::Renderer() {
    if (!_lineRenderer) {
        _lineRenderer = gameObject().GetComponent<platform::LineRenderer>();
        if (!_lineRenderer) _lineRenderer = &gameObject().AddComponent<platform::LineRenderer>();
        _lineRenderer->CornerVertices(CORNER_VERTICES);
    }
    return _lineRenderer;
}

void Line::SetPoint(int index, Vec2 point) {
    platform::LineRenderer& renderer = *Renderer();
    while (renderer.PositionCount() <= index) TarvexUtils::AddVertex(renderer);
    renderer.SetPosition(index, point);
}

Vec2 Line::Point(int index) {
    platform::LineRenderer& renderer = *Renderer();
    while (renderer.PositionCount() <= index) TarvexUtils::AddVertex(renderer);
    return renderer.GetPosition(index).XY();
}

Line& Line::Origin(Vec2 origin) {
    SetPoint(0, origin);
    return *this;
}

Vec2 Line::Origin() { return Point(0); }

Line& Line::End(Vec2 endPosition) {
    SetPoint(1, endPosition);
    return *this;
}

Vec2 Line::End() { return Point(1); }

Line& Line::Material(const std::string& material) {
    Renderer()->Material(material);
    return *this;
}

Line& Line::Width(float width) {
    Renderer()->Width(width);
    return *this;
}

Line& Line::BottomFade(float from, float to) {
    Renderer()->BottomFade(from, to);
    return *this;
}

Line& Line::OnArrivedDestination(std::function<void()> action) {
    _onArrivedDestination = std::move(action);
    return *this;
}

Line& Line::ClearLine(int count) {
    // The task stops before the points change, or Grow would put the end back on its next frame.
    // The arrival action is left in place, since callers set it before AnimateLine, which passes
    // through here.
    _drawing.Stop();
    _drawing = {};
    Renderer()->PositionCount(count);
    return *this;
}

void Line::DrawLine(Vec2 origin, Vec2 end) {
    ClearLine(0);
    Origin(origin);
    End(end);
}

// Every segment takes the same time, so a long jump across the grid is as quick as a short step.
Line& Line::AnimateLine(Vec2 origin, Vec2 destination) {
    ClearLine(0);
    Origin(origin);
    End(origin);
    _destination = destination;
    // Destination and speed must be set before the task starts, because Grow reads both. Twice the
    // distance gives twice the speed.
    _speed = (destination - origin).Length() / Constants::LINE_ANIMATION_TIME;
    if (!_drawing) _drawing = StartTask(Grow());
    return *this;
}

platform::Task Line::Grow() {
    while ((End() - _destination).Length() > ARRIVAL_DISTANCE) {
        End(MoveTowards(End(), _destination, _speed * platform::Time::DeltaTime()));
        co_await platform::NextFrame();
    }
    // The action is moved out and the member cleared before the call, so an action that stores a
    // new one does not have it wiped afterwards.
    auto arrived = std::move(_onArrivedDestination);
    _onArrivedDestination = nullptr;
    if (arrived) arrived();
    _lineDrawn.Raise();
}

void Line::CompleteDrawing() {
    // After a natural arrival the handle is still set, so this goes on, but Grow has already taken
    // the action and the end merely snaps to the exact destination.
    if (!_drawing) return;
    _drawing.Stop();
    _drawing = {};
    End(_destination);
    auto arrived = std::move(_onArrivedDestination);
    _onArrivedDestination = nullptr;
    if (arrived) arrived();
}

void Line::StopDrawing() {
    _drawing.Stop();
    _drawing = {};
}
