#pragma once
// A short text over a point of the puzzle world (Arcade's "-4s" over the cell pressed) that rises and
// fades; its template's clips (triggers "Penalty" and "TimeAdd") end by calling DestroySelf.
//
// Texts are drawn on canvases only, so the text sits on a screen layer of its own under the interface
// and follows its world point through the camera every frame: a camera glide carries it along.
#include <string>

#include "platform/Animation.h"
#include "platform/Math.h"
#include "platform/UI.h"
#include "services/AnimationCallback.h"

class FloatingText : public AnimationCallback {
public:
    // The screen layer that world texts are drawn on, made on first use in each scene.
    static constexpr const char* WORLD_TEXT_CANVAS = "WorldTextCanvas";
    static constexpr int WORLD_TEXT_SORT_ORDER = -1;

    const char* KindName() const override { return "FloatingText"; }
    void Awake() override;
    void Start() override;
    void Update() override;

    FloatingText& Init(const std::string& text);
    void AnimatePenalty();
    void AnimateTimeAdd();
    // Pins the text to a world point (a spawned text without one keeps the point it was placed at).
    FloatingText& WorldPosition(platform::Vec3 world);
    platform::Vec3 WorldPosition() const { return _worldPosition; }
    platform::Text* TextUi();

private:
    void Bind();
    void Attach();
    void Follow();

    platform::Text* _text = nullptr;
    platform::Animator* _animator = nullptr;
    platform::Vec3 _worldPosition{};
    bool _bound = false;
    bool _attached = false;
};
