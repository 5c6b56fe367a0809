#pragma once
// Explains marking mode the first time the player opens Casual: a confirmation popup with three cells
// whose pins appear one after another once the popup has come in. The scene data hands it the
// pins' animators ("pin1Animator", "pin2Animator", "pin3Animator"); each plays its trigger "Show".
#include "platform/Animation.h"
#include "platform/Tasks.h"
#include "services/ConfirmationPopup.h"
#include "services/PrefabManager.h"

class MarkingTutorialPopup : public ConfirmationPopup {
public:
    static constexpr PrefabRole PREFAB_ROLE = PrefabRole::MarkingTutorialPopup;
    static constexpr const char* SHOW = "Show";
    // Between one pin and the next.
    static constexpr double PIN_INTERVAL = 0.5;

    struct Parts : ConfirmationPopup::Parts {
        platform::Animator* pin1Animator = nullptr;
        platform::Animator* pin2Animator = nullptr;
        platform::Animator* pin3Animator = nullptr;
    };

    explicit MarkingTutorialPopup(const Parts& parts)
        : ConfirmationPopup(parts),
          _pin1Animator(parts.pin1Animator),
          _pin2Animator(parts.pin2Animator),
          _pin3Animator(parts.pin3Animator) {}
    const char* KindName() const override { return "MarkingTutorialPopup"; }
    void Awake() override;

private:
    platform::Task ShowPins();

    platform::Animator* _pin1Animator = nullptr;
    platform::Animator* _pin2Animator = nullptr;
    platform::Animator* _pin3Animator = nullptr;
    platform::TaskHandle _showPins;
};
