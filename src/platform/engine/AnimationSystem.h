#pragma once
// The animation step of the frame, and the curve arithmetic behind every animator.
#include <vector>

#include "platform/Animation.h"

namespace platform::engine {

// Steps every enabled animator on the shown objects of root's subtree (root included) by dt seconds.
// Objects already marked for destruction are skipped: they leave at the end of the frame anyway.
void StepAnimators(GameObject& root, float dt);

// The eased fraction for u in [0, 1]. BackOut overshoots by about a tenth before settling at 1.
float Ease(Easing easing, float u);

// The curve's value at time t. Keys are expected in time order (animators sort them when a clip is
// added). Between two keys the later key's easing applies; outside the keys the nearest end value
// holds. An empty curve reads 0.
float EvaluateCurve(const std::vector<Keyframe>& keys, float t);

}  // namespace platform::engine
