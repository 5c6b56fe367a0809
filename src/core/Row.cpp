#include "core/Row.h"

#include "core/Cell.h"
#include "core/ExtensionMethods.h"

namespace models {

platform::HorizontalLayoutGroup* Row::Layout() { return gameObject().GetComponent<platform::HorizontalLayoutGroup>(); }

void Row::AddCell(Cell& cell) {
    _cells.push_back(&cell);
    ExtensionMethods::AddChild(gameObject(), cell.gameObject());
    ApplySpacing();
}

void Row::Width(float width) {
    platform::Transform& t = transform();
    ExtensionMethods::SetSize(t, width, t.Size().y);
}

void Row::Height(float height) {
    platform::Transform& t = transform();
    ExtensionMethods::SetSize(t, t.Size().x, height);
}

Row& Row::Spacing(float spacing) {
    _spacing = spacing;
    ApplySpacing();
    return *this;
}

void Row::SetupLayoutGroup() {
    ApplySpacing();
    if (auto* layout = Layout()) layout->Rebuild();
}

// The layout steps from one cell's rectangle to the next, but a cell is drawn at its scale (its size
// in world units). The step is corrected by the difference, to keep the visible gap as asked, and so
// are the ends, so that the row centres what is seen rather than the unscaled rectangles.
void Row::ApplySpacing() {
    auto* layout = Layout();
    if (!layout) return;
    float correction = 0;
    if (!_cells.empty() && _cells.front()) {
        const platform::Transform& t = _cells.front()->transform();
        const float slot = t.Size().x;
        correction = slot * t.LocalScale().x - slot;
    }
    layout->Spacing = _spacing + correction;
    layout->Pad.left = layout->Pad.right = correction / 2;
}

}  // namespace models
