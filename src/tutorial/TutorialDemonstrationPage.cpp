/*
 * Runs a looping demonstration in which a line grows from a start node to an end node.
 * StartAnimating launches the derived page's Animate coroutine with a fresh run number, and that
 * coroutine calls ResetNodesAndLine, DrawTo and DrawToEnd in turn. When a line arrives its
 * callback runs, and it acts only if its run is still the current one and still running. Awake has
 * to come before the first reset, which puts the picture loaded there on the end node.
 */
#include "tutorial/TutorialDemonstrationPage.h"

#include "core/vocabulary/Constants.h"
#include "core/ExtensionMethods.h"
#include "core/GameGrid.h"
#include "core/LineDrawer.h"
#include "data/ResourceLoader.h"
#include "tutorial/TutorialNodes.h"

namespace {
// Drops the depth, since the line is placed by plane points; a null transform gives a default
// Vec2.
platform::Vec2 PlaneOf(const platform::Transform* t) { return t ? t->Position().XY() : platform::Vec2{}; }
}  // namespace

TutorialDemonstrationPage::TutorialDemonstrationPage(const DemonstrationParts& parts)
    : _camera(parts.camera),
      _grid(parts.grid),
      _gridT(parts.grid ? &parts.grid->transform() : nullptr),
      _startT(parts.start),
      _endT(parts.end),
      _startNodeAnimator(parts.startNodeAnimator),
      _endNodeSR(parts.endNodeSR),
      _endNodeAnimator(parts.endNodeAnimator),
      _lineDrawer(parts.lineDrawer),
      _demonstration(parts.demonstration) {}

void TutorialDemonstrationPage::SetShown(platform::GameObject* o, bool shown) {
    if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

// The node picture is the default theme's whatever theme the player chose, so the page looks the same
// for everyone; the grid spans the view so that its cells are placed against the whole width.
void TutorialDemonstrationPage::Awake() {
    _node = ResourceLoader::LoadShape(Constants::DEFAULT_STRING, Shapes::Node);
    if (_lineDrawer) _lineDrawer->LineWidth(LINE_WIDTH).Origin(PlaneOf(_startT));
    if (_grid && _camera) _grid->Width(ExtensionMethods::Width(*_camera));
}

void TutorialDemonstrationPage::OnEnable() { SetShown(_demonstration, true); }

void TutorialDemonstrationPage::OnDisable() { SetShown(_demonstration, false); }

void TutorialDemonstrationPage::StartAnimating() {
    if (_animating.Running()) return;
    _animating = StartTask(Animate(++_run));
}

// Outlines and node looks stay as they were until the next run's reset. A callback that comes
// after the stop finds no running task and does nothing.
void TutorialDemonstrationPage::StopAnimating() {
    if (!_animating) return;
    if (_lineDrawer) _lineDrawer->EraseLines(0);
    _animating.Stop();
    _animating = {};
}

// The path's lines start at the start node, which moved with the grid.
void TutorialDemonstrationPage::Offset(float yOffset) {
    if (!_gridT) return;
    const platform::Vec3 p = _gridT->Position();
    _gridT->Position({p.x, yOffset, p.z});
    if (_lineDrawer) _lineDrawer->Origin(PlaneOf(_startT));
}

void TutorialDemonstrationPage::ResetNodesAndLine() {
    tutorial::SpinStartNode(_startNodeAnimator);
    tutorial::DimEndNode(_endNodeSR, _endNodeAnimator, _node);
    if (_lineDrawer) _lineDrawer->EraseLines(0);
}

void TutorialDemonstrationPage::DrawTo(platform::Transform* cell, platform::GameObject* outline, std::uint64_t run) {
    if (!_lineDrawer) return;
    // The line may arrive after a stop and a restart: a callback from run 1 then finds _run at 2
    // and leaves the outline alone.
    _lineDrawer->AddVertex(PlaneOf(cell), [this, outline, run] {
        if (IsCurrent(run)) SetShown(outline, true);
    });
}

void TutorialDemonstrationPage::DrawToEnd(std::uint64_t run) {
    if (!_lineDrawer) return;
    _lineDrawer->AddVertex(PlaneOf(_endT), [this, run] {
        if (IsCurrent(run)) tutorial::LightEndNode(_endNodeSR, _endNodeAnimator);
    });
}
