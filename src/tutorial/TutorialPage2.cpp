/*
 * Cycles through three paths, colouring the one on show and greying the others. Animate takes the
 * cases in the order of CASES: it calls the case's reset, which clears the line and outlines,
 * tints the pictures, sets the caption and records the case in _showing, and then draws that
 * path's cells through the base class. PathOf gathers a case's separate members into one Path, so
 * that the resetting, painting and drawing code can loop over them.
 */
#include "tutorial/TutorialPage2.h"

namespace {

constexpr TutorialPage2::Case CASES[] = {TutorialPage2::Case::Colors, TutorialPage2::Case::Shapes,
                                         TutorialPage2::Case::Both};

}  // namespace

TutorialPage2::TutorialPage2(const Parts& parts)
    : TutorialDemonstrationPage(parts),
      _colors1T(parts.colors.cells[0]),
      _colors2T(parts.colors.cells[1]),
      _colors3T(parts.colors.cells[2]),
      _colors1SR(parts.colors.pictures[0]),
      _colors2SR(parts.colors.pictures[1]),
      _colors3SR(parts.colors.pictures[2]),
      _colors1Outline(parts.colors.outlines[0]),
      _colors2Outline(parts.colors.outlines[1]),
      _colors3Outline(parts.colors.outlines[2]),
      _shapes1T(parts.shapes.cells[0]),
      _shapes2T(parts.shapes.cells[1]),
      _shapes3T(parts.shapes.cells[2]),
      _shapes1SR(parts.shapes.pictures[0]),
      _shapes2SR(parts.shapes.pictures[1]),
      _shapes3SR(parts.shapes.pictures[2]),
      _shapes1Outline(parts.shapes.outlines[0]),
      _shapes2Outline(parts.shapes.outlines[1]),
      _shapes3Outline(parts.shapes.outlines[2]),
      _both1T(parts.both.cells[0]),
      _both2T(parts.both.cells[1]),
      _both3T(parts.both.cells[2]),
      _both1SR(parts.both.pictures[0]),
      _both2SR(parts.both.pictures[1]),
      _both3SR(parts.both.pictures[2]),
      _both1Outline(parts.both.outlines[0]),
      _both2Outline(parts.both.outlines[1]),
      _both3Outline(parts.both.outlines[2]),
      _text(parts.text) {}

// Returns a new Path of borrowed pointers on each call. Case::Both leaves the switch for the final
// return, so every value of c yields a path.
TutorialPage2::Path TutorialPage2::PathOf(Case c) const {
    switch (c) {
        case Case::Colors:
            return {{_colors1T, _colors2T, _colors3T},
                    {_colors1SR, _colors2SR, _colors3SR},
                    {_colors1Outline, _colors2Outline, _colors3Outline}};
        case Case::Shapes:
            return {{_shapes1T, _shapes2T, _shapes3T},
                    {_shapes1SR, _shapes2SR, _shapes3SR},
                    {_shapes1Outline, _shapes2Outline, _shapes3Outline}};
        case Case::Both:
            break;
    }
    return {{_both1T, _both2T, _both3T}, {_both1SR, _both2SR, _both3SR}, {_both1Outline, _both2Outline, _both3Outline}};
}

void TutorialPage2::ResetAll() {
    ResetNodesAndLine();
    // All three paths are cleared, not just the next one, because the path shown before still has
    // its outlines on. The inner loop runs over a member of the temporary Path, which C++ keeps
    // alive until that loop ends.
    for (Case c : CASES)
        for (platform::GameObject* outline : PathOf(c).outlines) SetShown(outline, false);
}

void TutorialPage2::ResetForColors() {
    ResetAll();
    Paint(Case::Colors, GREEN, GREEN, GREEN);
    Paint(Case::Shapes, UNSELECTED, UNSELECTED, UNSELECTED);
    Paint(Case::Both, UNSELECTED, UNSELECTED, UNSELECTED);
    Caption(COLORS_CAPTION);
    _showing = Case::Colors;
}

void TutorialPage2::ResetForShapes() {
    ResetAll();
    Paint(Case::Colors, UNSELECTED, UNSELECTED, UNSELECTED);
    // Three different colours leave the shape as the one thing the steps can have in common.
    Paint(Case::Shapes, RED, GREEN, BLUE);
    Paint(Case::Both, UNSELECTED, UNSELECTED, UNSELECTED);
    Caption(SHAPES_CAPTION);
    _showing = Case::Shapes;
}

// Red to red shares the colour, red to blue must share the shape: both rules on one path.
void TutorialPage2::ResetForBoth() {
    ResetAll();
    Paint(Case::Colors, UNSELECTED, UNSELECTED, UNSELECTED);
    Paint(Case::Shapes, UNSELECTED, UNSELECTED, UNSELECTED);
    Paint(Case::Both, RED, RED, BLUE);
    Caption(BOTH_CAPTION);
    _showing = Case::Both;
}

void TutorialPage2::Paint(Case c, platform::Color first, platform::Color second, platform::Color third) {
    const Path path = PathOf(c);
    const platform::Color colours[] = {first, second, third};
    // Colours pair with pictures by index, so Paint(Case::Both, RED, RED, BLUE) tints the third
    // cell blue; a missing picture is skipped without shifting the others.
    for (std::size_t i = 0; i < path.pictures.size(); ++i)
        if (path.pictures[i]) path.pictures[i]->Tint(colours[i]);
}

void TutorialPage2::Caption(const char* caption) {
    if (_text) _text->Content(caption);
}

platform::Task TutorialPage2::Animate(std::uint64_t run) {
    for (;;) {
        for (Case c : CASES) {
            if (c == Case::Colors) ResetForColors();
            else if (c == Case::Shapes) ResetForShapes();
            else ResetForBoth();
            co_await platform::WaitSeconds(FIRST_LINE_DELAY);
            // This copy lives in the coroutine's frame, so it stays valid across the waits below.
            const Path path = PathOf(c);
            for (std::size_t i = 0; i < path.cells.size(); ++i) {
                DrawTo(path.cells[i], path.outlines[i], run);
                co_await platform::WaitSeconds(CELL_PAUSE);
            }
            DrawToEnd(run);
            // A case waits 0.2 + 3 * 0.7 + 1.0 = 3.3 seconds in all, so a round of the three takes
            // about 9.9.
            co_await platform::WaitSeconds(END_PAUSE);
        }
    }
}
