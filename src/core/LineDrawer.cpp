/*
 * Keeps the path as three lists that move together: vertices, the segments between them and one
 * subscription per segment. AddVertex finishes the segment still growing, spawns the next from the
 * last vertex and passes its arrival signal on as the drawer's own. EraseLines cuts all three
 * lists back to a given length. Material and width reach only segments made later, while a new
 * fade is also applied to existing ones.
 */
#include "core/LineDrawer.h"

#include "core/Line.h"
#include "platform/AppServices.h"
#include "services/PrefabManager.h"
#include "services/S.h"

namespace models {

LineDrawer& LineDrawer::Origin(platform::Vec2 originPoint) {
    if (_vertices.empty()) _vertices.push_back(originPoint);
    _vertices[0] = originPoint;
    // Only the first segment starts at vertex 0, so no other segment has to move.
    if (!_lines.empty()) _lines.front()->Origin(originPoint);
    return *this;
}

platform::Vec2 LineDrawer::Origin() const { return _vertices.empty() ? platform::Vec2{} : _vertices.front(); }

LineDrawer& LineDrawer::Material(std::string material) {
    _material = std::move(material);
    return *this;
}

LineDrawer& LineDrawer::LineWidth(float width) {
    _lineWidth = width;
    return *this;
}

LineDrawer& LineDrawer::BottomFade(float from, float to) {
    _fadeFrom = from;
    _fadeTo = to;
    for (Line* line : _lines) line->BottomFade(from, to);
    return *this;
}

// Segments live under the drawer, so they go when it goes.
Line* LineDrawer::SpawnLine() {
    const PrefabManager* prefabs = S::PrefabManager();
    platform::GameObject* made = prefabs->Spawn(prefabs->LinePrefab(), &gameObject());
    if (!made) return nullptr;
    Line* line = made->GetComponent<Line>();
    if (!line) line = &made->AddComponent<Line>();
    return line;
}

void LineDrawer::AddVertex(platform::Vec2 destinationPoint, std::function<void()> onDrawLineComplete) {
    // The segment still growing jumps to its end, and its arrival action runs before anything else.
    if (!_lines.empty()) _lines.back()->CompleteDrawing();
    _destination = destinationPoint;
    // With no origin set, the path starts at (0, 0).
    if (_vertices.empty()) _vertices.push_back({});
    const platform::Vec2 from = _vertices.back();

    Line* line = SpawnLine();
    // Leaving here adds neither a segment, a subscription nor the new end vertex, so the lists
    // still match.
    if (!line) {
        platform::Log("No line template: the path segment is not drawn");
        return;
    }
    if (!_material.empty()) line->Material(_material);
    if (_lineWidth != 0) line->Width(_lineWidth);
    line->BottomFade(_fadeFrom, _fadeTo);
    _subscriptions.push_back(line->LineDrawn().Add([this] { _lineDrawn.Raise(); }));
    _lines.push_back(line);

    if (onDrawLineComplete) {
        // The action is stored before the animation starts, so it is in place however soon the
        // segment arrives. Without an action the segment is drawn at once, and LineDrawn is not
        // raised for it.
        line->OnArrivedDestination(std::move(onDrawLineComplete));
        line->AnimateLine(from, destinationPoint);
    } else {
        line->DrawLine(from, destinationPoint);
    }
    _vertices.push_back(destinationPoint);
}

void LineDrawer::EraseLines(int from) {
    if (_lines.empty()) return;
    if (from < 0) from = 0;
    const auto first = static_cast<std::size_t>(from);
    if (first >= _lines.size()) return;
    for (std::size_t i = first; i < _lines.size(); ++i) {
        Line* line = _lines[i];
        // The two lists share an index, so the subscription must be removed before either list is
        // shortened.
        line->LineDrawn().Remove(_subscriptions[i]);
        // Destruction waits for the end of the frame; the segment must not arrive in the meantime.
        line->StopDrawing();
        line->gameObject().Destroy();
    }
    _lines.erase(_lines.begin() + from, _lines.end());
    _subscriptions.erase(_subscriptions.begin() + from, _subscriptions.end());
    // One vertex more than the segments is kept, because vertex 0 is the origin: with 4 segments
    // and 5 vertices, a cut from 2 leaves segments 0 and 1 and vertices 0 to 2.
    if (_vertices.size() > first + 1) _vertices.erase(_vertices.begin() + from + 1, _vertices.end());
}

void LineDrawer::CompleteDrawing() {
    if (!_lines.empty()) _lines.back()->CompleteDrawing();
}

}  // namespace models

