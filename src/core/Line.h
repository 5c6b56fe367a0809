#pragma once
// One straight segment of a path, or the swipe line: drawn at once, or grown towards its end at a
// speed that makes every segment take the same time, reporting when it gets there.
//
// Idle (no task), drawing (task running) or arrived (task over, its handle kept until ClearLine).
#include <functional>
#include <string>

#include "core/ILineDrawer.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Rendering.h"
#include "platform/Tasks.h"

class Line : public platform::Behaviour {
public:
    // Corner smoothing asked of the renderer: as round as it will draw.
    static constexpr int CORNER_VERTICES = 100;
    // The end counts as arrived this close to its destination.
    static constexpr float ARRIVAL_DISTANCE = 1e-4f;

    const char* KindName() const override { return "Line"; }
    void Awake() override;

    // Raised when a grown segment arrives by itself.
    interfaces::Notification& LineDrawn() { return _lineDrawn; }

    Line& Origin(platform::Vec2 origin);
    platform::Vec2 Origin();
    Line& End(platform::Vec2 endPosition);
    platform::Vec2 End();
    Line& Material(const std::string& material);
    Line& Width(float width);
    // See LineRenderer::BottomFade.
    Line& BottomFade(float from, float to);
    Line& OnArrivedDestination(std::function<void()> action);

    // Stops any growing and leaves `count` points (0: nothing drawn).
    Line& ClearLine(int count);
    void DrawLine(platform::Vec2 origin, platform::Vec2 end);
    Line& AnimateLine(platform::Vec2 origin, platform::Vec2 destination);
    // Jumps to the destination now and runs the arrival action; LineDrawn is not raised.
    void CompleteDrawing();
    bool IsDrawing() const { return static_cast<bool>(_drawing); }
    // Stops growing where the end is now.
    void StopDrawing();

    platform::Vec2 Destination() const { return _destination; }
    float Speed() const { return _speed; }
    platform::LineRenderer* Renderer();

private:
    platform::Task Grow();
    void SetPoint(int index, platform::Vec2 point);
    platform::Vec2 Point(int index);

    interfaces::Notification _lineDrawn;
    platform::LineRenderer* _lineRenderer = nullptr;
    float _speed = -1;
    platform::Vec2 _destination{};
    std::function<void()> _onArrivedDestination;
    platform::TaskHandle _drawing;
};
