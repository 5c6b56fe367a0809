/*
 * Turns between two demonstration pages and decides which buttons go with each. Awake binds the
 * buttons, places both grids, takes the first-launch flag and shows page 1; after that the button
 * listeners drive everything through ShowPage, which calls ShowMenu. ShowMenu hides and stops
 * whatever was showing before it brings up the requested page, so the two demonstrations do not
 * run together. _isFirstLaunch, fixed in Awake, chooses between the back button and the start
 * button.
 */
#include "tutorial/TutorialUIManager.h"

#include <algorithm>

#include "core/ExtensionMethods.h"
#include "platform/Announcer.h"
#include "platform/Camera.h"
#include "services/AudioManager.h"
#include "core/vocabulary/AudioTypes.h"
#include "services/S.h"
#include "services/Spoken.h"
#include "services/VariableManager.h"
#include "tutorial/TutorialPage1.h"
#include "tutorial/TutorialPage2.h"

using platform::GameObject;

namespace {

void Show(GameObject* o, bool shown) {
    if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

// Takes buttons and texts by the object they sit on. The inner call passes a GameObject*, for
// which overload resolution prefers the plain function above, so this does not recurse.
template <class Part>
void Show(Part* part, bool shown) {
    if (part) Show(&part->gameObject(), shown);
}

// Centre height and height of a screen rectangle, in window pixels with y up.
struct Band {
    float centre = 0;
    float height = 0;
};

Band BandOf(const platform::Transform& t) {
    platform::Vec2 c[4];
    t.WorldCorners(c);
    // Taking the extremes of all four corners makes the result independent of the order in which
    // they are listed.
    const float low = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    const float high = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {(low + high) / 2, high - low};
}

}  // namespace

TutorialUIManager::TutorialUIManager(const Parts& parts)
    : _tutorial1(parts.tutorial1),
      _tutorial2(parts.tutorial2),
      _backButton(parts.backButton),
      _nextPage(parts.nextPage),
      _startGame(parts.startGame),
      _previousPage(parts.previousPage),
      _pageCounter(parts.pageCounter),
      _topOverlay(parts.topOverlay),
      _bottomOverlay(parts.bottomOverlay) {}

void TutorialUIManager::Awake() {
    Init();
    CentreDemonstrations();
    models::PlayerData& data = S::VariableManager()->PlayerData();
    // Kept in a member because the stored flag is cleared next, while ShowMenu needs the answer
    // for as long as the scene lasts.
    _isFirstLaunch = data.FirstLaunch();
    // Cleared at once, so that a first launch cut short here is not sent through the tutorial again.
    if (_isFirstLaunch) data.FirstLaunch(false);
    ShowPage(_currentPage);
}

void TutorialUIManager::PlayButtonSound() {
    S::AudioManager()->PlaySound(Sounds::ButtonPress);
}

void TutorialUIManager::Init() {
    if (_backButton)
        _backButton->AddListener([this] {
            PlayButtonSound();
            // Set before the scene is loaded, so that the choice of menu is already in place when
            // Main starts.
            S::VariableManager()->Menu(Menus::Main_Main);
            LoadScene(Scenes::Main);
        });
    if (_nextPage)
        _nextPage->AddListener([this] {
            PlayButtonSound();
            // The next button is shown on page 1 and the previous button on page 2, so these steps
            // give 2 and 1 and stay within the two pages.
            ShowPage(_currentPage + 1);
        });
    // The menu to reopen is left as it is: after a first launch it is still the main menu.
    if (_startGame)
        _startGame->AddListener([this] {
            PlayButtonSound();
            LoadScene(Scenes::Main);
        });
    if (_previousPage)
        _previousPage->AddListener([this] {
            PlayButtonSound();
            ShowPage(_currentPage - 1);
        });
}

// The demonstrations sit halfway between the top of the top band and the bottom of the bottom band,
// as a share of the screen's height, carried over to the camera's view (whose bottom is world 0).
void TutorialUIManager::CentreDemonstrations() {
    const platform::Camera* camera = platform::Camera::Main();
    if (!_topOverlay || !_bottomOverlay || !camera) return;
    // Canvas units times the scale factor give window pixels, the unit of the bands, so that the
    // division below yields a plain share.
    const float screenHeight = platform::Canvas::CanvasSize().y * platform::Canvas::ScaleFactor();
    if (screenHeight <= 0) return;
    const Band top = BandOf(*_topOverlay), bottom = BandOf(*_bottomOverlay);
    // With a screen 1000 high, a top band centred at 900 and a bottom band centred at 150, both
    // 100 high, the outer edges are 950 and 100; their middle, 525, gives f = 0.525. In a view 10
    // units high the grids then go to y = 5.25.
    const float f = ((top.centre + top.height * 0.5f) + (bottom.centre - bottom.height * 0.5f)) * 0.5f / screenHeight;
    const float y = f * ExtensionMethods::Height(*camera);
    if (_tutorial1) _tutorial1->Offset(y);
    if (_tutorial2) _tutorial2->Offset(y);
}

void TutorialUIManager::ShowPage(int i) {
    if (i == 2) ShowMenu(Menus::Tutorial_Page2, Menus::Unknown, true);
    else if (i == 1) ShowMenu(Menus::Tutorial_Page1, Menus::Unknown, true);
    _currentPage = i;
}

void TutorialUIManager::HideAll() {
    if (_tutorial1) {
        _tutorial1->StopAnimating();
        _tutorial1->Hide();
    }
    if (_tutorial2) {
        _tutorial2->StopAnimating();
        _tutorial2->Hide();
    }
    Show(_nextPage, false);
    Show(_previousPage, false);
    Show(_startGame, false);
    Show(_backButton, false);
    Show(_pageCounter, false);
}

void TutorialUIManager::ShowMenu(Menus menu, Menus, bool fadeIn) {
    platform::Announce(spoken::ScreenTitle(menu));
    // Everything goes off first, so each case below only has to switch on what it needs.
    HideAll();
    if (fadeIn)
        if (FadeTransition* fade = FadeOverlay()) fade->FadeIn();
    switch (menu) {
        case Menus::LoadingScreen:
            if (LoadingScreen* loading = LoadingScreenMenu()) loading->Show();
            // Returns rather than breaks, so the back button and counter stay hidden behind the
            // loading screen.
            return;
        case Menus::Tutorial_Page2:
            Show(_previousPage, true);
            if (_tutorial2) {
                _tutorial2->Show();
                _tutorial2->StartAnimating();
            }
            if (_pageCounter) _pageCounter->Content("2/2");
            if (_isFirstLaunch) Show(_startGame, true);
            break;
        case Menus::Tutorial_Page1:
            Show(_nextPage, true);
            if (_tutorial1) {
                _tutorial1->Show();
                _tutorial1->StartAnimating();
            }
            if (_pageCounter) _pageCounter->Content("1/2");
            break;
        default:
            break;
    }
    // On a first launch the back button stays hidden on both pages, which also makes OnBack do
    // nothing; the start button on page 2 is then the way out.
    if (!_isFirstLaunch) Show(_backButton, true);
    Show(_pageCounter, true);
}

void TutorialUIManager::OnBack() {
    if (_backButton && _backButton->gameObject().ActiveInHierarchy()) _backButton->Click();
}
