#pragma once
// The Tutorial scene's screen manager: two pages of self-playing demonstrations of the move rule, the
// buttons that turn them, and the way out. On the very first launch of the game the player cannot
// leave before page 2, where the start-game button leads on to the menus; opened from the main menu,
// the back button leaves from either page.
//
// The scene data hands it its pages, buttons, counter and the two overlay bands ("tutorial1",
// "tutorial2", "backButton", "nextPage", "startGame", "previousPage", "pageCounter", "topOverlay",
// "bottomOverlay"), built and laid out before this part is added.
#include "platform/Behaviour.h"
#include "platform/SceneGraph.h"
#include "platform/UI.h"
#include "services/UIManager.h"

class TutorialPage1;
class TutorialPage2;

class TutorialUIManager : public UIManager {
public:
    struct Parts {
        TutorialPage1* tutorial1 = nullptr;
        TutorialPage2* tutorial2 = nullptr;
        platform::Button* backButton = nullptr;
        platform::Button* nextPage = nullptr;
        platform::Button* startGame = nullptr;
        platform::Button* previousPage = nullptr;
        platform::Text* pageCounter = nullptr;
        platform::Transform* topOverlay = nullptr;
        platform::Transform* bottomOverlay = nullptr;
    };

    explicit TutorialUIManager(const Parts& parts);
    const char* KindName() const override { return "TutorialUIManager"; }
    // The scene's start: buttons bound, demonstrations centred between the bands, the first-launch
    // flag taken and cleared, page 1 shown.
    void Awake() override;
    void ShowMenu(Menus menu, Menus previousMenu, bool fadeIn) override;
    // Clicks the back button while it is shown; does nothing otherwise.
    void OnBack() override;

    void Init();
    // Stops and hides both pages, and hides every button and the counter.
    void HideAll();
    // 1 or 2.
    void ShowPage(int i);

    int CurrentPage() const { return _currentPage; }
    bool IsFirstLaunch() const { return _isFirstLaunch; }
    TutorialPage1* Page1() const { return _tutorial1; }
    TutorialPage2* Page2() const { return _tutorial2; }

private:
    void CentreDemonstrations();
    static void PlayButtonSound();

    TutorialPage1* _tutorial1 = nullptr;
    TutorialPage2* _tutorial2 = nullptr;
    platform::Button* _backButton = nullptr;
    platform::Button* _nextPage = nullptr;
    platform::Button* _startGame = nullptr;
    platform::Button* _previousPage = nullptr;
    platform::Text* _pageCounter = nullptr;
    platform::Transform* _topOverlay = nullptr;
    platform::Transform* _bottomOverlay = nullptr;
    int _currentPage = 1;
    bool _isFirstLaunch = false;
};
