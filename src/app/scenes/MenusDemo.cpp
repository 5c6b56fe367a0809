/*
 * Puts four of the game's menu screens on one canvas and shows them one at a time. BuildMenusDemo
 * creates the screens, the bar and the shared overlays, then hands the screens to
 * MenusDemoManager, whose Start wires the settings buttons and opens the settings screen. Changes
 * of screen go through ShowMenu, which records the index that Next and OnBack work from. The reset
 * and colour-blind actions work on the player data reached through S::VariableManager.
 */
#include "app/scenes/MenusDemo.h"

#include <array>

#include "app/templates/CommonTemplates.h"
#include "app/templates/MenuTemplates.h"
#include "app/templates/UiKit.h"
#include "menus/MainColorThemesMenu.h"
#include "menus/MainHighScoresMenu.h"
#include "menus/MainSettingsMenu.h"
#include "menus/MainShapeThemesMenu.h"
#include "platform/Camera.h"
#include "platform/SceneLoading.h"
#include "platform/UI.h"
#include "services/AudioManager.h"
#include "core/vocabulary/AudioTypes.h"
#include "services/Bootstrap.h"
#include "services/ConfirmationPopup.h"
#include "services/S.h"
#include "services/UIManager.h"
#include "services/VariableManager.h"

namespace app {

using platform::GameObject;

namespace {

constexpr platform::Color BACKDROP{0.07f, 0.08f, 0.12f, 1};
// Only used to centre the two buttons vertically in a strip at the top; the bar object itself
// fills the screen.
constexpr float BAR_HEIGHT = 150;

struct DemoScreen {
    Menus menu;
    Menu* screen;
};

// Shows one screen at a time and wires the settings the way the Main scene does, so each screen can
// be seen at work; "Next" steps through them in turn.
class MenusDemoManager : public UIManager {
public:
    const char* KindName() const override { return "MenusDemoManager"; }

    // Must be called before Start, which uses the settings pointer and the screens without
    // checking them for null.
    void Screens(std::array<DemoScreen, 4> screens, MainSettingsMenu& settings) {
        _screens = screens;
        _settings = &settings;
    }

    void Start() override {
        // ShowMenu hides and shows a screen even when it is already the current one, so asking for
        // settings from settings reloads it.
        _settings->ReloadMenu([this] { ShowMenu(Menus::Main_Settings, Menus::Unknown, true); });
        _settings->ThemesButton([this] { ShowMenu(Menus::Main_ShapeThemes, Menus::Unknown, true); })
            .ShapeColorSchemesButton([this] { ShowMenu(Menus::Main_ColorThemes, Menus::Unknown, true); })
            .ClearDataButton([this] { AskToReset(); })
            .ColorBlindToggleButton([] {
                S::VariableManager()->PlayerData().ToggleColorblindMode();
            });
        ShowMenu(Menus::Main_Settings, Menus::Unknown, true);
    }

    // Hides all the screens before showing the one asked for. The second argument is ignored, and
    // a menu outside the list leaves every screen hidden and _current unchanged.
    void ShowMenu(Menus menu, Menus, bool fadeIn) override {
        for (const DemoScreen& s : _screens) s.screen->Hide();
        if (auto* loading = LoadingScreenMenu()) loading->Hide();
        if (fadeIn)
            if (auto* fade = FadeOverlay()) fade->FadeIn();
        // The search does not stop at the first match, so each menu value should appear once in
        // the list.
        for (std::size_t i = 0; i < _screens.size(); ++i) {
            if (_screens[i].menu != menu) continue;
            _current = i;
            _screens[i].screen->Show();
        }
    }

    // Theme lists lead back to settings, as in the game; elsewhere back does nothing here.
    void OnBack() override {
        const Menus now = _screens[_current].menu;
        if (now == Menus::Main_ShapeThemes || now == Menus::Main_ColorThemes)
            ShowMenu(Menus::Main_Settings, Menus::Unknown, true);
    }

    // Wraps round at the end: from index 3, (3 + 1) % 4 gives 0, the first screen.
    void Next() { ShowMenu(_screens[(_current + 1) % _screens.size()].menu, Menus::Unknown, true); }

private:
    // Nothing is reset unless the player presses Yes; if no popup can be spawned, the request is
    // dropped.
    void AskToReset() {
        ConfirmationPopup* popup = SpawnPopup<ConfirmationPopup>();
        if (!popup) return;
        popup->Message("<b><color=#EB3B5A>Are you sure you want to reset your progress?</b></color>")
            .YesButton("Yes", [this] {
                // Resetting comes first, so the record is already cleared when the high-score
                // screen is shown.
                S::VariableManager()->PlayerData().Reset();
                ShowMenu(Menus::Main_HighScores, Menus::Unknown, true);
            })
            .NoButton("No", nullptr);
        popup->Show();
    }

    std::array<DemoScreen, 4> _screens{};
    MainSettingsMenu* _settings = nullptr;
    std::size_t _current = 0;
};

void PlayButtonSound() {
    S::AudioManager()->PlaySound(Sounds::ButtonPress);
}

}  // namespace

void BuildMenusDemo() {
    // One template stands for its whole set in each check, so the scene can also be built without
    // RegisterMenusDemo having run.
    if (!platform::Templates::Has("ConfirmationPopup")) RegisterCommonTemplates();
    if (!platform::Templates::Has("ListViewButton")) RegisterMenuTemplates();
    GameObject::Create("Main Camera").AddComponent<platform::Camera>().BackgroundColor(BACKDROP);

    GameObject& canvas = GameObject::Create("Canvas");
    canvas.transform().HasRect(true);
    canvas.AddComponent<platform::Canvas>();
    GameObject& background = ui::MakeFullScreen(&canvas, "background");
    background.AddComponent<platform::Image>().Tint(ui::SCREEN_DARK);

    GameObject& settings = BuildSettingsMenu(canvas);
    GameObject& shapeThemes = BuildShapeThemesMenu(canvas);
    GameObject& colorThemes = BuildColorThemesMenu(canvas);
    GameObject& highScores = BuildHighScoresMenu(canvas);

    // The stand-in for the game's back bar, with a step to the next screen.
    GameObject& bar = ui::MakeFullScreen(&canvas, "demoBar");
    bar.AddComponent<platform::SafeAreaPanel>();
    GameObject& back = ui::MakeIconButton(&bar, "backButton", "UI/back", ui::BUTTON_NEUTRAL, {120, 120});
    // Hangs from the top-left corner, 40 in and (150 - 120) / 2 = 15 down; the 110-high Next
    // button gets 20 by the same sum.
    back.transform().Anchors({0, 1}, {0, 1}).Pivot({0, 1}).AnchoredPosition({40, -(BAR_HEIGHT - 120) / 2});
    GameObject& next = ui::MakeButton(&bar, "nextScreenButton", "Next", ui::BUTTON_NEUTRAL, {240, 110});
    next.transform().Anchors({1, 1}, {1, 1}).Pivot({1, 1}).AnchoredPosition({-40, -(BAR_HEIGHT - 110) / 2});

    AddCommonOverlays(canvas);
    auto& manager = canvas.AddComponent<MenusDemoManager>();
    // The order here is the order in which Next steps through the screens.
    manager.Screens({DemoScreen{Menus::Main_Settings, settings.GetComponent<MainSettingsMenu>()},
                     DemoScreen{Menus::Main_ShapeThemes, shapeThemes.GetComponent<MainShapeThemesMenu>()},
                     DemoScreen{Menus::Main_ColorThemes, colorThemes.GetComponent<MainColorThemesMenu>()},
                     DemoScreen{Menus::Main_HighScores, highScores.GetComponent<MainHighScoresMenu>()}},
                    *settings.GetComponent<MainSettingsMenu>());
    // The listeners keep a reference to the manager, so it must exist for as long as the buttons
    // can be pressed.
    back.GetComponent<platform::Button>()->AddListener(PlayButtonSound).AddListener([&manager] { manager.OnBack(); });
    next.GetComponent<platform::Button>()->AddListener(PlayButtonSound).AddListener([&manager] { manager.Next(); });
}

void RegisterMenusDemo() {
    RegisterCommonTemplates();
    RegisterMenuTemplates();
    platform::SceneManager::Register("MenusDemo", BuildMenusDemo);
}

}  // namespace app
