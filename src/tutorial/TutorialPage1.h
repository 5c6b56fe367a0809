#pragma once
// The first tutorial page: a path drawn again and again from the start node through three cells to the
// end node, each cell outlined as the line reaches it, the end node lighting up at the close.
#include <cstdint>

#include "tutorial/TutorialDemonstrationPage.h"

class TutorialPage1 : public TutorialDemonstrationPage {
public:
    // What the scene data hands the page: the shared pieces, and the three cells with their outlines.
    struct Parts : DemonstrationParts {
        platform::Transform* cell1 = nullptr;
        platform::Transform* cell2 = nullptr;
        platform::Transform* cell3 = nullptr;
        platform::GameObject* outline1 = nullptr;
        platform::GameObject* outline2 = nullptr;
        platform::GameObject* outline3 = nullptr;
    };

    explicit TutorialPage1(const Parts& parts);
    const char* KindName() const override { return "TutorialPage1"; }

    // The state every pass starts from: start node spinning, end node grey and still, no line, no outline.
    void Reset();

private:
    platform::Task Animate(std::uint64_t run) override;

    platform::Transform* _cell1T = nullptr;
    platform::Transform* _cell2T = nullptr;
    platform::Transform* _cell3T = nullptr;
    platform::GameObject* _outline1 = nullptr;
    platform::GameObject* _outline2 = nullptr;
    platform::GameObject* _outline3 = nullptr;
};
