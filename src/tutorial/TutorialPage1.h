#pragma once
// The first tutorial page: a path drawn again and again from the start node through three cells to the
// end node, each cell outlined as the line reaches it, the end node lighting up at the close.
//
// The page itself is a screen (its caption lives on the canvas); its demonstration grid is a world
// object of its own, shown and hidden with the page. Nothing here is kept between showings: every
// pass of the demonstration starts from Reset.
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

class TutorialPage1 : public Menu {
public:
    // Pauses of the demonstration, in seconds: before the first line, after each cell, after the end.
    static constexpr double FIRST_LINE_DELAY = 0.2;
    static constexpr double CELL_PAUSE = 0.7;
    static constexpr double END_PAUSE = 1.0;
    // World units; wide enough to read as the player's path on a phone.
    static constexpr float LINE_WIDTH = 0.5f;

    // What the scene data hands the page: the demonstration's root and the pieces the page drives.
    struct Parts {
        platform::GameObject* demonstration = nullptr;
        platform::Camera* camera = nullptr;
        models::GameGrid* grid = nullptr;
        platform::Transform* start = nullptr;
        platform::Transform* cell1 = nullptr;
        platform::Transform* cell2 = nullptr;
        platform::Transform* cell3 = nullptr;
        platform::Transform* end = nullptr;
        platform::GameObject* outline1 = nullptr;
        platform::GameObject* outline2 = nullptr;
        platform::GameObject* outline3 = nullptr;
        platform::Animator* startNodeAnimator = nullptr;
        platform::SpriteRenderer* endNodeSR = nullptr;
        platform::Animator* endNodeAnimator = nullptr;
        models::LineDrawer* lineDrawer = nullptr;
    };

    explicit TutorialPage1(Parts parts);
    const char* KindName() const override { return "TutorialPage1"; }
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
    // The state every pass starts from: start node spinning, end node grey and still, no line, no outline.
    void Reset();

    models::LineDrawer* LineDrawer() const { return _lineDrawer; }
    models::GameGrid* Grid() const { return _grid; }

private:
    platform::Task Animate(std::uint64_t run);
    void DrawTo(platform::Transform* target, platform::GameObject* outline, std::uint64_t run);
    void LightEndNode(std::uint64_t run);
    bool IsCurrent(std::uint64_t run) const { return run == _run && _animating.Running(); }

    platform::Camera* _camera = nullptr;
    models::GameGrid* _grid = nullptr;
    platform::Transform* _gridT = nullptr;
    platform::Transform* _startT = nullptr;
    platform::Transform* _cell1T = nullptr;
    platform::Transform* _cell2T = nullptr;
    platform::Transform* _cell3T = nullptr;
    platform::Transform* _endT = nullptr;
    platform::GameObject* _outline1 = nullptr;
    platform::GameObject* _outline2 = nullptr;
    platform::GameObject* _outline3 = nullptr;
    platform::Animator* _startNodeAnimator = nullptr;
    platform::SpriteRenderer* _endNodeSR = nullptr;
    platform::Animator* _endNodeAnimator = nullptr;
    platform::Picture _node;
    models::LineDrawer* _lineDrawer = nullptr;
    platform::TaskHandle _animating;

    platform::GameObject* _demonstration = nullptr;
    // Each start of the demonstration gets a new number, so that a line still growing from an earlier
    // run can tell it is stale.
    std::uint64_t _run = 0;
};
