/*
 * Builds a level from a grid and replaces single fields through chainable setters.
 */
#include "core/puzzle/Level.h"

#include <utility>

namespace models {

// _grid is declared before the counts, so they read the filled member, not the moved-from
// parameter.
Level::Level(Codes grid)
    : _grid(std::move(grid)),
      _rows(static_cast<int>(_grid.size())),
      _cols(_grid.empty() ? 0 : static_cast<int>(_grid.front().size())) {}

Level& Level::Grid(Codes grid) {
    _grid = std::move(grid);
    return *this;
}

Level& Level::Rows(int rows) {
    _rows = rows;
    return *this;
}

Level& Level::Cols(int cols) {
    _cols = cols;
    return *this;
}

}  // namespace models
