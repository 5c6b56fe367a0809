/*
 * Keeps the player's path as one column per row and decides what a press does to it. Row 0 is the
 * start node, rows 1 to level.Rows() are the grid and the row after is the end node, so
 * _columns[row] is the column taken in that row. Evaluate only works out the outcome; Apply
 * carries it out through CutBack and Extend. An empty path ignores presses in the grid, so the
 * start node must be added with Extend first.
 */
#include "core/puzzle/PathModel.h"

#include <algorithm>
#include <cstddef>

#include "core/puzzle/MoveRule.h"

namespace puzzle {

namespace {

std::size_t Index(int i) { return static_cast<std::size_t>(i); }

}  // namespace

bool PathModel::InGrid(const models::Level& level, int row, int col) {
    if (row < 0 || row > level.Rows() + 1 || col < 0) return false;
    if (row == 0 || row == level.Rows() + 1) return col == 0;
    // Checks the grid's real sizes as well, since a level's row count can be set apart from its
    // grid.
    return Index(row - 1) < level.Grid().size() && Index(col) < level[Index(row - 1)].size();
}

CellCode PathModel::CodeAt(const models::Level& level, int row, int col) {
    // Both node rows lie outside the grid, so they must return before the lookup.
    if (row <= 0 || row > level.Rows()) return CellCode::Node();
    return ToCellCode(level[Index(row - 1)][Index(col)]);
}

PressOutcome PathModel::Evaluate(const models::Level& level, const Press& press) const {
    PressOutcome out;
    if (!press.playing) {
        out.ignored = Ignored::NotPlaying;
        return out;
    }
    if (press.marking) {
        out.toggleMarker = true;
        return out;
    }
    if (_columns.empty() || !InGrid(level, press.row, press.col)) {
        out.ignored = Ignored::NotInPuzzle;
        return out;
    }
    const int row = press.row, col = press.col;
    const int lastRow = Length() - 1;
    if (row >= lastRow + 2) {
        out.ignored = Ignored::NotTheRowAbove;
        return out;
    }
    if (row == lastRow && col == _columns.back()) {
        out.ignored = Ignored::LastCell;
        return out;
    }
    const CellCode code = CodeAt(level, row, col);
    // The start node may be followed by anything, so rows 0 and 1 need no check.
    if (row >= 2 && !CanFollow(CodeAt(level, row - 1, _columns[Index(row - 1)]), code)) {
        out.ignored = Ignored::Forbidden;
        return out;
    }

    const bool onPath = row <= lastRow && _columns[Index(row)] == col;
    // The first row to cut away. With columns {0, 2, 1, 3}, pressing row 1 column 2 is on the path
    // and cuts from 2, keeping the cell; row 1 column 0 cuts from 1 and is then added in its
    // place.
    const int from = row + (onPath ? 1 : 0);
    int length = Length();
    if (length > from) {
        const bool sideways = row == lastRow;
        if (!press.allowBacktrack && row >= 2 && !sideways) {
            out.ignored = Ignored::NoBacktrack;
            return out;
        }
        // A swipe never undoes what it has just drawn when the finger drifts back down.
        if (press.kind == PressKind::Swipe && row < _swipeFrom) {
            out.ignored = Ignored::SwipeBack;
            return out;
        }
        out.cut = sideways ? Cut::Replaced : onPath ? Cut::BackTo : Cut::BackFrom;
        out.cutFrom = from;
        out.cutTo = length;
        length = from;
    }
    // A cell cut back to stays the path's end; any other cell is now just above it.
    out.extended = !onPath && row == length;

    if (row == level.Rows()) {
        out.cleared = true;
        return out;
    }
    if (row < level.Rows()) {
        const int next = row + 1;
        bool anyMove = false;
        // Looks for one cell in the row above that may follow. Being stuck is only reported: the
        // press still takes the cell.
        for (int d = 0; InGrid(level, next, d) && !anyMove; ++d)
            anyMove = row == 0 || CanFollow(code, CodeAt(level, next, d));
        out.stuck = !anyMove;
    }
    return out;
}

PressOutcome PathModel::Apply(const models::Level& level, const Press& press) {
    const PressOutcome out = Evaluate(level, press);
    // The cut comes before the extension, so the new column lands at the index of its row.
    if (out.cut != Cut::None) CutBack(out.cutFrom, out.cutTo);
    if (out.extended) {
        Extend(press.col);
        if (press.kind == PressKind::Swipe) SwipeReached(press.row);
    }
    // The end node follows the last row's cell by itself, in column 0.
    if (out.cleared) Extend(0);
    return out;
}

PathModel& PathModel::Clear() {
    _columns.clear();
    return *this;
}

PathModel& PathModel::Extend(int col) {
    _columns.push_back(col);
    return *this;
}

int PathModel::CutBack(int from, int to) {
    const int length = Length();
    // Clamping from first and to against it gives erase a valid range: from 5 on a path of 3
    // removes nothing and returns 0.
    from = std::clamp(from, 0, length);
    to = std::clamp(to, from, length);
    _columns.erase(_columns.begin() + from, _columns.begin() + to);
    return to - from;
}

}  // namespace puzzle
