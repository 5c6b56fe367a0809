#pragma once
// What the level screen's pieces share: each is handed its elements by the scene data (which decides
// where they sit and how they look), and every button speaks before it acts.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "platform/SceneGraph.h"
#include "platform/UI.h"
#include "services/AudioManager.h"
#include "core/vocabulary/AudioTypes.h"
#include "services/S.h"

namespace levelscreen {

inline void PlaySound(Sounds sound) { S::AudioManager()->PlaySound(sound); }

// The picture drawn on a button: its first descendant image, the button's own background left out.
inline platform::Image* PictureOn(platform::Button& button) {
    for (platform::GameObject* child : button.gameObject().Children())
        if (auto* image = child->GetComponentInChildren<platform::Image>(true)) return image;
    return nullptr;
}

// Adds a click handler that plays the sound, then runs the action; nothing for a missing button.
inline void AddSoundedListener(platform::Button* button, Sounds sound, std::function<void()> action) {
    if (!button) return;
    button->AddListener([sound, action = std::move(action)] {
        PlaySound(sound);
        if (action) action();
    });
}

inline void AddClickListener(platform::Button* button, std::function<void()> action) {
    AddSoundedListener(button, Sounds::ButtonPress, std::move(action));
}

inline void SetShown(platform::GameObject* o, bool shown) {
    if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

// Six upper-case hexadecimal digits RRGGBB, as a rich-text colour tag takes them; alpha is dropped.
inline std::string ColorHex(platform::Color c) {
    auto channel = [](float v) { return static_cast<int>(std::lround((v < 0 ? 0 : v > 1 ? 1 : v) * 255)); };
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b));
    return digits;
}

}  // namespace levelscreen
