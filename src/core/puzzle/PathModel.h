#pragma once
// The player's path through one puzzle and what a press on a cell does to it, with no objects on
// screen: the grid's rows are numbered as on screen (0 the start node, 1 to Rows the puzzle's rows,
// Rows + 1 the end node) and the path holds one column a row from row 0 up. Evaluate answers a press
// without changing anything, so the screen can show each part of the answer in its order; the
// operations below it change the path.
#include <vector>

#include "core/puzzle/CellCode.h"
#include "core/puzzle/Level.h"

namespace puzzle {

enum class PressKind { Tap, Swipe };

struct Press {
    // A row outside the grid (-1) is a cell that is not part of this puzzle (leaving, arriving, pooled).
    int row = 0;
    int col = 0;
    PressKind kind = PressKind::Tap;
    bool marking = false;
    // Play is not held back (pause, background, popup, advert) and the mode is playing.
    bool playing = true;
    // Whether the mode lets the path be cut back from a lower row.
    bool allowBacktrack = true;
};

// Why a press changed nothing.
enum class Ignored {
    No,
    NotPlaying,
    NotInPuzzle,
    // Two or more rows above the end of the path.
    NotTheRowAbove,
    // The cell that ends the path.
    LastCell,
    // The move rule refuses the step from the path's cell in the row below.
    Forbidden,
    // A cut back from a lower row, in a mode that allows none.
    NoBacktrack,
    // A swipe drifting back below what it has just drawn.
    SwipeBack,
};

enum class Cut {
    None,
    // Another cell of the path's last row: that cell goes, the pressed one takes its place.
    Replaced,
    // A cell off the path in a lower row: the path is cut from its row and goes on with it.
    BackFrom,
    // A cell on the path: the path is cut back to it.
    BackTo,
};

struct PressOutcome {
    Ignored ignored = Ignored::No;
    // Marking mode: the press marks or unmarks the cell and nothing else.
    bool toggleMarker = false;
    Cut cut = Cut::None;
    // The path positions [cutFrom, cutTo) that go.
    int cutFrom = 0;
    int cutTo = 0;
    // The pressed cell joins the path.
    bool extended = false;
    // The pressed cell is in the top row: the end node joins and the puzzle is solved.
    bool cleared = false;
    // No cell of the row above may follow the pressed cell.
    bool stuck = false;

    // A cut back from or to a lower row costs the player; a replacement in the last row does not.
    bool Penalised() const { return cut == Cut::BackFrom || cut == Cut::BackTo; }
    bool operator==(const PressOutcome&) const = default;
};

class PathModel {
public:
    // The code of the cell at a row and column of the grid: a node below and above the puzzle.
    static CellCode CodeAt(const models::Level& level, int row, int col);
    static bool InGrid(const models::Level& level, int row, int col);

    PressOutcome Evaluate(const models::Level& level, const Press& press) const;
    // Evaluates the press and makes the same changes the game makes when it shows the answer.
    PressOutcome Apply(const models::Level& level, const Press& press);

    // The column of each row on the path, from the start node (row 0) up.
    const std::vector<int>& Columns() const { return _columns; }
    bool Empty() const { return _columns.empty(); }
    int Length() const { return static_cast<int>(_columns.size()); }

    PathModel& Clear();
    // The next row's cell joins the path.
    PathModel& Extend(int col);
    // Cuts path positions [from, to), clamped to the path; returns the number of cells removed.
    int CutBack(int from, int to);

    // A new press of the pointer: a swipe may again go down to any row.
    PathModel& BeginSwipe() { _swipeFrom = 0; return *this; }
    // A swipe has drawn up to this row and will not cut below it.
    PathModel& SwipeReached(int row) { _swipeFrom = row; return *this; }
    int SwipeFrom() const { return _swipeFrom; }

private:
    std::vector<int> _columns;
    int _swipeFrom = 0;
};

}  // namespace puzzle
