/*
 * Plays one fixed path of three cells in an endless coroutine, each pass starting from a full
 * reset and timed by waits rather than by the line's arrival.
 */
#include "tutorial/TutorialPage1.h"

TutorialPage1::TutorialPage1(const Parts& parts)
    : TutorialDemonstrationPage(parts),
      _cell1T(parts.cell1),
      _cell2T(parts.cell2),
      _cell3T(parts.cell3),
      _outline1(parts.outline1),
      _outline2(parts.outline2),
      _outline3(parts.outline3) {}

void TutorialPage1::Reset() {
    ResetNodesAndLine();
    for (platform::GameObject* outline : {_outline1, _outline2, _outline3}) SetShown(outline, false);
}

platform::Task TutorialPage1::Animate(std::uint64_t run) {
    // One pass waits 0.2 + 3 * 0.7 + 1.0 = 3.3 seconds. The loop has no exit of its own;
    // StopAnimating ends it by stopping the task.
    for (;;) {
        Reset();
        co_await platform::WaitSeconds(FIRST_LINE_DELAY);
        DrawTo(_cell1T, _outline1, run);
        co_await platform::WaitSeconds(CELL_PAUSE);
        DrawTo(_cell2T, _outline2, run);
        co_await platform::WaitSeconds(CELL_PAUSE);
        DrawTo(_cell3T, _outline3, run);
        co_await platform::WaitSeconds(CELL_PAUSE);
        DrawToEnd(run);
        co_await platform::WaitSeconds(END_PAUSE);
    }
}
