#pragma once
// The fixed colours of the interface, and the displayed colour of a cell colour in a colour theme.
#include <string>

#include "core/vocabulary/GameEnums.h"
#include "platform/Math.h"

class Colors {
public:
    inline static constexpr platform::Color BACKGROUND_GRAY{0.15f, 0.15f, 0.15f, 1};
    inline static constexpr platform::Color LISTVEWBUTTON_BACKGROUND{0.15f, 0.2f, 0.2f, 1};
    inline static constexpr platform::Color BUTTON_GREEN{60 / 255.f, 219 / 255.f, 145 / 255.f, 0.9f};
    inline static constexpr platform::Color BUTTON_GRAY{0.4f, 0.4f, 0.4f, 0.6f};
    inline static constexpr platform::Color HINT_YELLOW{1, 242 / 255.f, 47 / 255.f, 1};
    inline static constexpr platform::Color ARCADE{231 / 255.f, 60 / 255.f, 90 / 255.f, 1};
    inline static constexpr platform::Color CASUAL{231 / 255.f, 166 / 255.f, 60 / 255.f, 1};
    inline static constexpr platform::Color ZEN{60 / 255.f, 219 / 255.f, 146 / 255.f, 1};
    inline static constexpr platform::Color GRAY{0.6f, 0.6f, 0.6f, 1};
    inline static constexpr platform::Color WHITE{1, 1, 1, 1};
    // Labels on light buttons, and the dark screens that translucent buttons are seen over.
    inline static constexpr platform::Color INK{0x12 / 255.f, 0x15 / 255.f, 0x1D / 255.f, 1};

    // The colour theme's colour for a cell colour; WHITE for a value outside Red..Violet. A theme key
    // that is not in the catalogue (an old player file, a withdrawn theme) uses the default theme, so
    // the grid still shows its colours; that is logged once per key.
    static platform::Color GetShapeColor(ShapeColors shapeColor, const std::string& colorTheme);

    // The colour for a label or picture on a button of this colour: WHITE while it reads clearly there
    // (contrast::TEXT), otherwise INK when that reads better (mint, amber, the brighter reds and blues).
    static platform::Color TextOn(platform::Color button);
};
