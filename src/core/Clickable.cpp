#include "core/Clickable.h"

namespace models {

void Clickable::OnPointerDown() {
    // A copy: the callback may rebind this clickable (a cell reused for a new grid) while it runs.
    const auto onPress = _onPress;
    if (onPress) onPress();
}

}  // namespace models
