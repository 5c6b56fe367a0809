#include "tutorial/TutorialPage1.h"

#include "core/Constants.h"
#include "core/ExtensionMethods.h"
#include "core/GameGrid.h"
#include "core/LineDrawer.h"
#include "data/ResourceLoader.h"
#include "tutorial/TutorialNodes.h"

namespace {

void SetShown(platform::GameObject* o, bool shown) {
    if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

platform::Vec2 PlaneOf(const platform::Transform* t) { return t ? t->Position().XY() : platform::Vec2{}; }

}  // namespace

TutorialPage1::TutorialPage1(Parts parts)
    : _camera(parts.camera),
      _grid(parts.grid),
      _gridT(parts.grid ? &parts.grid->transform() : nullptr),
      _startT(parts.start),
      _cell1T(parts.cell1),
      _cell2T(parts.cell2),
      _cell3T(parts.cell3),
      _endT(parts.end),
      _outline1(parts.outline1),
      _outline2(parts.outline2),
      _outline3(parts.outline3),
      _startNodeAnimator(parts.startNodeAnimator),
      _endNodeSR(parts.endNodeSR),
      _endNodeAnimator(parts.endNodeAnimator),
      _lineDrawer(parts.lineDrawer),
      _demonstration(parts.demonstration) {}

// The node picture is the default theme's whatever theme the player chose, so the page looks the same
// for everyone; the grid spans the view so that its cells are placed against the whole width.
void TutorialPage1::Awake() {
    _node = ResourceLoader::LoadShape(Constants::DEFAULT_STRING, Shapes::Node);
    if (_lineDrawer) _lineDrawer->LineWidth(LINE_WIDTH).Origin(PlaneOf(_startT));
    if (_grid && _camera) _grid->Width(ExtensionMethods::Width(*_camera));
}

void TutorialPage1::OnEnable() { SetShown(_demonstration, true); }

void TutorialPage1::OnDisable() { SetShown(_demonstration, false); }

void TutorialPage1::StartAnimating() {
    if (_animating.Running()) return;
    _animating = StartTask(Animate(++_run));
}

void TutorialPage1::StopAnimating() {
    if (!_animating) return;
    if (_lineDrawer) _lineDrawer->EraseLines(0);
    _animating.Stop();
    _animating = {};
}

// The path's lines start at the start node, which moved with the grid.
void TutorialPage1::Offset(float yOffset) {
    if (!_gridT) return;
    const platform::Vec3 p = _gridT->Position();
    _gridT->Position({p.x, yOffset, p.z});
    if (_lineDrawer) _lineDrawer->Origin(PlaneOf(_startT));
}

void TutorialPage1::Reset() {
    tutorial::SpinStartNode(_startNodeAnimator);
    tutorial::DimEndNode(_endNodeSR, _endNodeAnimator, _node);
    if (_lineDrawer) _lineDrawer->EraseLines(0);
    for (platform::GameObject* outline : {_outline1, _outline2, _outline3}) SetShown(outline, false);
}

platform::Task TutorialPage1::Animate(std::uint64_t run) {
    for (;;) {
        Reset();
        co_await platform::WaitSeconds(FIRST_LINE_DELAY);
        DrawTo(_cell1T, _outline1, run);
        co_await platform::WaitSeconds(CELL_PAUSE);
        DrawTo(_cell2T, _outline2, run);
        co_await platform::WaitSeconds(CELL_PAUSE);
        DrawTo(_cell3T, _outline3, run);
        co_await platform::WaitSeconds(CELL_PAUSE);
        if (_lineDrawer) _lineDrawer->AddVertex(PlaneOf(_endT), [this, run] { LightEndNode(run); });
        co_await platform::WaitSeconds(END_PAUSE);
    }
}

void TutorialPage1::DrawTo(platform::Transform* target, platform::GameObject* outline, std::uint64_t run) {
    if (!_lineDrawer) return;
    _lineDrawer->AddVertex(PlaneOf(target), [this, outline, run] {
        if (IsCurrent(run)) SetShown(outline, true);
    });
}

void TutorialPage1::LightEndNode(std::uint64_t run) {
    if (IsCurrent(run)) tutorial::LightEndNode(_endNodeSR, _endNodeAnimator);
}
