#pragma once
// What the two tutorial pages share: a screen (its caption lives on the canvas) with a demonstration
// grid of its own in the world, shown and hidden with the page, on which a path is drawn from the
// start node, cell by cell, to the end node, again and again. A page says which cells the path takes
// (Animate); this base draws it, keeps the nodes' looks, and stops the demonstration.
//
// Nothing is kept between showings: every pass starts from a reset.
#include <cstdint>

#include "platform/Animation.h"
#include "platform/Camera.h"
#include "platform/Rendering.h"
#include "platform/SceneGraph.h"
#include "platform/Tasks.h"
#include "services/Menu.h"

namespace models {
class GameGrid;
class LineDrawer;
}  // namespace models

class TutorialDemonstrationPage : public Menu {
public:
    // Pauses of the demonstration, in seconds: before the first line, after each cell, after the end.
    static constexpr double FIRST_LINE_DELAY = 0.2;
    static constexpr double CELL_PAUSE = 0.7;
    static constexpr double END_PAUSE = 1.0;
    // World units; wide enough to read as the player's path on a phone.
    static constexpr float LINE_WIDTH = 0.5f;

    // The pieces of a demonstration that the scene data hands every page.
    struct DemonstrationParts {
        platform::GameObject* demonstration = nullptr;
        platform::Camera* camera = nullptr;
        models::GameGrid* grid = nullptr;
        platform::Transform* start = nullptr;
        platform::Transform* end = nullptr;
        platform::Animator* startNodeAnimator = nullptr;
        platform::SpriteRenderer* endNodeSR = nullptr;
        platform::Animator* endNodeAnimator = nullptr;
        models::LineDrawer* lineDrawer = nullptr;
    };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Starts the demonstration unless it is running.
    void StartAnimating();
    // Erases the lines and stops the demonstration, if it is running.
    void StopAnimating();
    bool IsAnimating() const { return _animating.Running(); }
    // Moves the demonstration grid to that world height, keeping its x and depth.
    void Offset(float yOffset);

    models::LineDrawer* LineDrawer() const { return _lineDrawer; }
    models::GameGrid* Grid() const { return _grid; }

protected:
    explicit TutorialDemonstrationPage(const DemonstrationParts& parts);

    // The endless demonstration; run numbers the pass of StartAnimating it belongs to.
    virtual platform::Task Animate(std::uint64_t run) = 0;
    // Start node spinning, end node grey and still, no line.
    void ResetNodesAndLine();
    // The line grows to the cell; its outline shows when the line arrives.
    void DrawTo(platform::Transform* cell, platform::GameObject* outline, std::uint64_t run);
    // The line grows to the end node, which lights up when it arrives.
    void DrawToEnd(std::uint64_t run);
    static void SetShown(platform::GameObject* o, bool shown);

private:
    bool IsCurrent(std::uint64_t run) const { return run == _run && _animating.Running(); }

    platform::Camera* _camera = nullptr;
    models::GameGrid* _grid = nullptr;
    platform::Transform* _gridT = nullptr;
    platform::Transform* _startT = nullptr;
    platform::Transform* _endT = nullptr;
    platform::Animator* _startNodeAnimator = nullptr;
    platform::SpriteRenderer* _endNodeSR = nullptr;
    platform::Animator* _endNodeAnimator = nullptr;
    models::LineDrawer* _lineDrawer = nullptr;
    platform::Picture _node;
    platform::TaskHandle _animating;
    platform::GameObject* _demonstration = nullptr;
    // Each start of the demonstration gets a new number, so that a line still growing from an earlier
    // run can tell it is stale.
    std::uint64_t _run = 0;
};
