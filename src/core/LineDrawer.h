#pragma once
// The player's path as a chain of segments: vertex 0 is the origin, vertex k + 1 the end of segment k.
// For a path, segment k ends at path cell k, so Count() is the path's length.
#include <functional>
#include <string>
#include <vector>

#include "core/ILineDrawer.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"

class Line;

namespace models {

class LineDrawer : public platform::Behaviour, public interfaces::ILineDrawer {
public:
    const char* KindName() const override { return "LineDrawer"; }

    interfaces::Notification& LineDrawn() override { return _lineDrawn; }
    LineDrawer& Origin(platform::Vec2 originPoint) override;
    platform::Vec2 Origin() const;
    // The material of segments made from now on; "" keeps the template's.
    LineDrawer& Material(std::string material);
    LineDrawer& LineWidth(float width) override;
    // Segments fade out towards the view's lower edge: gone `from` world units above it, at full
    // strength from `to` up; so the line that comes up from below the screen seems to arrive.
    LineDrawer& BottomFade(float from, float to);
    void AddVertex(platform::Vec2 destinationPoint, std::function<void()> onDrawLineComplete = nullptr) override;
    int Count() const override { return static_cast<int>(_lines.size()); }
    void EraseLines(int from) override;
    // Finishes the newest segment now, running its arrival action.
    void CompleteDrawing();

    const std::vector<platform::Vec2>& Vertices() const { return _vertices; }
    const std::vector<Line*>& Lines() const { return _lines; }
    platform::Vec2 Destination() const { return _destination; }

private:
    Line* SpawnLine();

    interfaces::Notification _lineDrawn;
    std::vector<platform::Vec2> _vertices;
    std::vector<Line*> _lines;
    std::vector<interfaces::Notification::Id> _subscriptions;  // one per segment, same order
    platform::Vec2 _destination{};
    std::string _material;
    float _lineWidth = 0;
    float _fadeFrom = 0;
    float _fadeTo = 0;
};

}  // namespace models
