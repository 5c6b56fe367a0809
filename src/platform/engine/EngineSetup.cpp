/*
 * Points the layout's preferred-size hook at text measurement, so an object with a Text reports
 * its measured size and any other its transform's.
 */
#include "platform/engine/EngineSetup.h"

#include "platform/UI.h"
#include "platform/engine/LayoutSystem.h"
#include "platform/engine/TextLayout.h"

namespace platform::engine {

void InstallDefaultHooks() {
    PreferredSizeHook = [](GameObject& o, float maxWidth) -> Vec2 {
        auto* text = o.GetComponent<Text>();
        return text ? TextPreferredSize(*text, maxWidth, Canvas::ScaleFactor()) : o.transform().Size();
    };
}

}  // namespace platform::engine
