#pragma once
// One puzzle as loaded from a level file: cell codes row by row, bottom row first.
#include <cstddef>
#include <string>
#include <vector>

namespace models {

class Level {
public:
    using RowCodes = std::vector<std::string>;
    using Codes = std::vector<RowCodes>;

    Level() = default;
    // Takes the row count from the grid and the column count from its first row.
    explicit Level(Codes grid);

    const Codes& Grid() const { return _grid; }
    // The setters overwrite one field only; the counts are not recomputed from a new grid.
    Level& Grid(Codes grid);
    int Rows() const { return _rows; }
    Level& Rows(int rows);
    int Cols() const { return _cols; }
    Level& Cols(int cols);

    RowCodes& operator[](std::size_t index) { return _grid[index]; }
    const RowCodes& operator[](std::size_t index) const { return _grid[index]; }

    bool operator==(const Level& other) const = default;

private:
    Codes _grid;
    int _rows = 0;
    int _cols = 0;
};

}  // namespace models
