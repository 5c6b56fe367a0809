#pragma once
// The two nodes of a tutorial demonstration look the same on both pages: the start node spins the
// whole time, the end node waits grey and still until the line reaches it, then lights and spins.
#include "platform/Animation.h"
#include "platform/Rendering.h"

namespace tutorial {

inline constexpr const char* ACTIVATE = "Activate";

// Sets the start node spinning; a spin already under way carries on rather than snapping back.
void SpinStartNode(platform::Animator* startNodeAnimator);
// The end node as the path has not reached it yet: the node picture in grey, upright, not animating.
void DimEndNode(platform::SpriteRenderer* endNodeSR, platform::Animator* endNodeAnimator, const platform::Picture& node);
// The end node once the path has reached it: white and spinning.
void LightEndNode(platform::SpriteRenderer* endNodeSR, platform::Animator* endNodeAnimator);

}  // namespace tutorial
