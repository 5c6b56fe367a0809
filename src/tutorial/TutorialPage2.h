#pragma once
// The second tutorial page: three paths shown in turn, one for each way a step is allowed: through
// cells of the same colour, through cells of the same shape, and through cells that share one or the
// other from step to step. The path being shown is in colour, the other two are greyed, and the
// caption picks out the case.
//
// Every pass of a case starts from its reset.
#include <array>
#include <cstdint>

#include "platform/Math.h"
#include "platform/UI.h"
#include "tutorial/TutorialDemonstrationPage.h"

class TutorialPage2 : public TutorialDemonstrationPage {
public:

    // The captions of the three cases, each with its own case picked out.
    static constexpr const char* COLORS_CAPTION =
        "You can connect...\n<b><size=0.9><color=#66FF8C>the same color</size></b></color>,\nthe same shape,\nor both";
    static constexpr const char* SHAPES_CAPTION =
        "You can connect...\nthe same color,\n<b><size=0.9><color=#FF66A3>the same shape</size></b></color>,\nor both";
    static constexpr const char* BOTH_CAPTION =
        "You can connect...\nthe same color,\nthe same shape,\n<b><size=0.9><color=#FFBF00>or both</size></b></color>";

    enum class Case { Colors = 0, Shapes = 1, Both = 2 };

    // One path of the page: its three cells' places, pictures and outlines, bottom to top.
    struct Path {
        std::array<platform::Transform*, 3> cells{};
        std::array<platform::SpriteRenderer*, 3> pictures{};
        std::array<platform::GameObject*, 3> outlines{};
    };

    // What the scene data hands the page: the shared pieces, the three paths and the caption.
    struct Parts : DemonstrationParts {
        Path colors;
        Path shapes;
        Path both;
        platform::Text* text = nullptr;
    };

    explicit TutorialPage2(const Parts& parts);
    const char* KindName() const override { return "TutorialPage2"; }

    // No line, no outline, start node spinning, end node grey and still.
    void ResetAll();
    void ResetForColors();
    void ResetForShapes();
    void ResetForBoth();

    // The case now on show (the last one reset for).
    Case Showing() const { return _showing; }

    // The colours of the demonstrated cells and of the greyed paths; the scene may change them.
    platform::Color RED{1, 0.4f, 0.64f, 1};
    platform::Color GREEN{0.4f, 1, 0.55f, 1};
    platform::Color BLUE{0.4f, 0.56f, 1, 1};
    platform::Color UNSELECTED{0.5f, 0.5f, 0.5f, 0.5f};

private:
    platform::Task Animate(std::uint64_t run) override;
    Path PathOf(Case c) const;
    void Paint(Case c, platform::Color first, platform::Color second, platform::Color third);
    void Caption(const char* caption);

    platform::Transform* _colors1T = nullptr;
    platform::Transform* _colors2T = nullptr;
    platform::Transform* _colors3T = nullptr;
    platform::SpriteRenderer* _colors1SR = nullptr;
    platform::SpriteRenderer* _colors2SR = nullptr;
    platform::SpriteRenderer* _colors3SR = nullptr;
    platform::GameObject* _colors1Outline = nullptr;
    platform::GameObject* _colors2Outline = nullptr;
    platform::GameObject* _colors3Outline = nullptr;
    platform::Transform* _shapes1T = nullptr;
    platform::Transform* _shapes2T = nullptr;
    platform::Transform* _shapes3T = nullptr;
    platform::SpriteRenderer* _shapes1SR = nullptr;
    platform::SpriteRenderer* _shapes2SR = nullptr;
    platform::SpriteRenderer* _shapes3SR = nullptr;
    platform::GameObject* _shapes1Outline = nullptr;
    platform::GameObject* _shapes2Outline = nullptr;
    platform::GameObject* _shapes3Outline = nullptr;
    platform::Transform* _both1T = nullptr;
    platform::Transform* _both2T = nullptr;
    platform::Transform* _both3T = nullptr;
    platform::SpriteRenderer* _both1SR = nullptr;
    platform::SpriteRenderer* _both2SR = nullptr;
    platform::SpriteRenderer* _both3SR = nullptr;
    platform::GameObject* _both1Outline = nullptr;
    platform::GameObject* _both2Outline = nullptr;
    platform::GameObject* _both3Outline = nullptr;
    platform::Text* _text = nullptr;
    Case _showing = Case::Colors;
};
