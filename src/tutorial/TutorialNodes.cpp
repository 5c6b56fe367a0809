/*
 * Switches the start and end nodes of a demonstration between their looks through their animators
 * and sprite tint, skipping whichever piece is null.
 */
#include "tutorial/TutorialNodes.h"

#include "data/Colors.h"

namespace tutorial {

void SpinStartNode(platform::Animator* startNodeAnimator) {
    if (!startNodeAnimator) return;
    if (startNodeAnimator->CurrentClip() != ACTIVATE) startNodeAnimator->SetTrigger(ACTIVATE);
}

void DimEndNode(platform::SpriteRenderer* endNodeSR, platform::Animator* endNodeAnimator, const platform::Picture& node) {
    if (endNodeAnimator) {
        // Clears a trigger still pending from the last pass, so that it cannot fire when
        // LightEndNode enables the animator again.
        endNodeAnimator->ResetTrigger(ACTIVATE);
        endNodeAnimator->Enabled(false);
    }
    if (!endNodeSR) return;
    endNodeSR->Sprite(node).Tint(Colors::GRAY);
    // A switched-off spin would otherwise leave the node at whatever angle it had reached.
    endNodeSR->transform().LocalRotation(0);
}

void LightEndNode(platform::SpriteRenderer* endNodeSR, platform::Animator* endNodeAnimator) {
    if (endNodeSR) endNodeSR->Tint(Colors::WHITE);
    if (endNodeAnimator) {
        // DimEndNode switched the animator off, so it is enabled before it is triggered.
        endNodeAnimator->Enabled(true);
        endNodeAnimator->SetTrigger(ACTIVATE);
    }
}

}  // namespace tutorial
