#pragma once
// A puzzle on screen: a column of rows, numbered from the bottom. Row 0 holds the start node alone,
// rows 1 to R the puzzle's cells, row R + 1 the end node alone. A path takes one cell of each row, any
// column, so the grid needs no other links between its cells.
#include <cstddef>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/UI.h"

class Cell;

namespace models {

class Row;

class GameGrid : public platform::Behaviour {
public:
    const char* KindName() const override { return "GameGrid"; }

    std::vector<Row*>& Rows() { return _rows; }
    const std::vector<Row*>& Rows() const { return _rows; }
    Row*& operator[](std::size_t index) { return _rows[index]; }
    Row* operator[](std::size_t index) const { return _rows[index]; }
    std::vector<Row*>::iterator begin() { return _rows.begin(); }
    std::vector<Row*>::iterator end() { return _rows.end(); }
    std::vector<Row*>::const_iterator begin() const { return _rows.begin(); }
    std::vector<Row*>::const_iterator end() const { return _rows.end(); }

    // Appends the row and moves it under the grid.
    void AddRow(Row& row);
    // The first cell of the first row and of the last row; nullptr while the grid has no such row.
    Cell* StartNode() const;
    Cell* EndNode() const;
    platform::Vec2 Position() const;

    // The grid's rectangle in world units, resized around its pivot.
    GameGrid& Width(float width);
    GameGrid& Height(float height);
    // The gap between rows.
    GameGrid& Spacing(float spacing);

    // Places rows and cells now, so that every cell's position is valid as soon as the grid is built
    // rather than after the frame's layout step.
    void SetupLayoutGroups();

private:
    platform::VerticalLayoutGroup* Layout();

    std::vector<Row*> _rows;
};

}  // namespace models
