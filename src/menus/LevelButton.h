#pragma once
// One numbered button of the level select. It is placed by the scene's layout, not created by code,
// and is re-dressed from a LevelDetails every time the level select is shown.
//
// The scene data hands it its pieces: "button" (the clickable part), "buttonContainer" (the
// background), "text" (the number), "fastSolveMedal" and "flawlessMedal".
#include <functional>

#include "menus/LevelDetails.h"
#include "platform/Behaviour.h"
#include "platform/UI.h"

class LevelButton : public platform::Behaviour {
public:
    using Action = std::function<void()>;

    // Background of a level not yet cleared, of a cleared one, and the dark shadow of a medal the
    // player has still to earn on a cleared level.
    static constexpr platform::Color UNPLAYED_BACKGROUND{0.15f, 0.2f, 0.2f, 1};
    static constexpr platform::Color PLAYED_BACKGROUND{0.15f, 0.3f, 0.15f, 1};
    static constexpr platform::Color MEDAL_EARNED{1, 1, 1, 1};
    static constexpr platform::Color MEDAL_MISSING{0, 0, 0, 0.4f};
    static constexpr platform::Color MEDAL_NONE{0, 0, 0, 0};

    struct Parts {
        platform::Button* button = nullptr;
        platform::Image* buttonContainer = nullptr;
        platform::Text* text = nullptr;
        platform::Image* fastSolveMedal = nullptr;
        platform::Image* flawlessMedal = nullptr;
    };

    explicit LevelButton(const Parts& parts)
        : _text(parts.text),
          _buttonContainer(parts.buttonContainer),
          _fastSolveMedal(parts.fastSolveMedal),
          _flawlessMedal(parts.flawlessMedal),
          _button(parts.button) {}
    const char* KindName() const override { return "LevelButton"; }

    LevelButton& Init(const models::LevelDetails& levelDetails);
    // Replaces every click handler, so the refresh on each showing never stacks them.
    LevelButton& OnClick(Action action);
    void Show();
    void Hide();

    platform::Text* TextUi() const { return _text; }
    platform::Image* ButtonContainer() const { return _buttonContainer; }
    platform::Image* FastSolveMedal() const { return _fastSolveMedal; }
    platform::Image* FlawlessMedal() const { return _flawlessMedal; }
    platform::Button* ButtonUi() const { return _button; }

private:

    platform::Text* _text = nullptr;
    platform::Image* _buttonContainer = nullptr;
    platform::Image* _fastSolveMedal = nullptr;
    platform::Image* _flawlessMedal = nullptr;
    platform::Button* _button = nullptr;
};
