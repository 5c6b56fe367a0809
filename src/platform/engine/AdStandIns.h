#pragma once
// How the simulated adverts look: finished, opaque cards in the game's own style that say what they
// are, drawn over everything. A banner is a strip along the bottom edge; an interstitial or a rewarded
// advert covers the window with a card, its close control in the top-right corner where real ones
// keep it, and a rewarded one counts down to its reward.
#include "platform/Math.h"
#include "platform/engine/GraphicsDevice.h"

namespace platform::engine {

// What is on show, in window pixels (y down).
struct AdStandInView {
    bool banner = false;
    float bannerHeight = 0;
    enum class Cover { None, Interstitial, Rewarded } cover = Cover::None;
    float secondsLeft = 0;  // until the covering advert closes (or grants its reward)
    float showTime = 1;     // how long it shows in all
    Rect closeButton{};     // where a press closes it
};

void DrawAdStandIns(GraphicsDevice& g, const AdStandInView& view);

}  // namespace platform::engine
