/*
 * Keeps the rows in the order they were added and puts their objects under the grid's own, so the
 * first and last rows added supply the start and end nodes. Sizing keeps the other dimension and
 * goes through the pivot-based SetSize.
 */
#include "core/GameGrid.h"

#include <string>

#include "core/Cell.h"
#include "core/ExtensionMethods.h"
#include "core/Row.h"
#include "platform/AppServices.h"

namespace models {

platform::VerticalLayoutGroup* GameGrid::Layout() { return gameObject().GetComponent<platform::VerticalLayoutGroup>(); }

void GameGrid::AddRow(Row& row) {
    _rows.push_back(&row);
    ExtensionMethods::AddChild(gameObject(), row.gameObject());
}

namespace {
// A null or empty row gives nullptr.
Cell* FirstCell(const Row* row) { return row && !row->Cells().empty() ? row->Cells().front() : nullptr; }
}  // namespace

Cell* GameGrid::StartNode() const { return _rows.empty() ? nullptr : FirstCell(_rows.front()); }

Cell* GameGrid::EndNode() const { return _rows.empty() ? nullptr : FirstCell(_rows.back()); }

platform::Vec2 GameGrid::Position() const { return transform().Position().XY(); }

GameGrid& GameGrid::Width(float width) {
    platform::Transform& t = transform();
    ExtensionMethods::SetSize(t, width, t.Size().y);
    return *this;
}

GameGrid& GameGrid::Height(float height) {
    platform::Transform& t = transform();
    ExtensionMethods::SetSize(t, t.Size().x, height);
    return *this;
}

GameGrid& GameGrid::Spacing(float spacing) {
    platform::Log("Grid spacing: " + std::to_string(spacing));
    // Without a layout group the value is logged and otherwise ignored.
    if (auto* layout = Layout()) layout->Spacing = spacing;
    return *this;
}

void GameGrid::SetupLayoutGroups() {
    // The column is laid out first, then each row arranges its cells; null rows are skipped.
    if (auto* layout = Layout()) layout->Rebuild();
    for (Row* row : _rows)
        if (row) row->SetupLayoutGroup();
}

}  // namespace models
