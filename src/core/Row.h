#pragma once
// One row of a grid: its cells left to right, placed by a horizontal layout.
#include <cstddef>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/UI.h"

class Cell;

namespace models {

class Row : public platform::Behaviour {
public:
    const char* KindName() const override { return "Row"; }

    std::vector<Cell*>& Cells() { return _cells; }
    const std::vector<Cell*>& Cells() const { return _cells; }
    Cell*& operator[](std::size_t index) { return _cells[index]; }
    Cell* operator[](std::size_t index) const { return _cells[index]; }
    std::vector<Cell*>::iterator begin() { return _cells.begin(); }
    std::vector<Cell*>::iterator end() { return _cells.end(); }
    std::vector<Cell*>::const_iterator begin() const { return _cells.begin(); }
    std::vector<Cell*>::const_iterator end() const { return _cells.end(); }

    // Appends the cell and moves it under the row.
    void AddCell(Cell& cell);
    // The row's rectangle, resized around its pivot.
    void Width(float width);
    void Height(float height);
    // The gap between neighbouring cells as they are seen, edge to edge.
    Row& Spacing(float spacing);
    float Spacing() const { return _spacing; }

    // Places the cells now rather than in the frame's layout step.
    void SetupLayoutGroup();

private:
    platform::HorizontalLayoutGroup* Layout();
    void ApplySpacing();

    std::vector<Cell*> _cells;
    float _spacing = 0;
};

}  // namespace models
