#pragma once
// Scene data of the puzzle: cells, rows, grids, path lines, the line drawer and the shape field behind
// a grid, registered under the names the prefab roles use.
//
// All of them are world objects in world units. A cell is one unit square before Cell::Size scales it.
// A grid's and a shape field's position is their lower-left corner; size them with
// ExtensionMethods::SetSize on their transform.
#include "platform/SceneGraph.h"

namespace app {

// Registers "Cell", "CellLow", "Row", "Grid", "Line", "LineLow", "LineRenderer" (the line drawer),
// "ShapeField" and "ShapeFieldLow".
void RegisterPuzzleTemplates();

platform::GameObject& BuildCell(platform::GameObject* parent, bool highDetail);
platform::GameObject& BuildRow(platform::GameObject* parent);
platform::GameObject& BuildGrid(platform::GameObject* parent);
platform::GameObject& BuildLine(platform::GameObject* parent, bool highDetail);
platform::GameObject& BuildLineDrawer(platform::GameObject* parent);
platform::GameObject& BuildShapeField(platform::GameObject* parent, bool highDetail);

}  // namespace app
