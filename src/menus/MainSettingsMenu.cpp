#include "menus/MainSettingsMenu.h"

#include "data/Colors.h"
#include "menus/ColorsPreviewWidget.h"
#include "menus/ShapesPreviewWidget.h"
#include "menus/TextWidget.h"
#include "platform/UI.h"
#include "services/AudioManager.h"
#include "core/vocabulary/AudioTypes.h"
#include "services/S.h"
#include "services/VariableManager.h"

namespace {

template <class T>
T* PartNamed(platform::GameObject& root, const char* name) {
    platform::GameObject* o = root.FindDescendant(name);
    return o ? o->GetComponentInChildren<T>(true) : nullptr;
}

void PlayButtonSound() {
    S::AudioManager()->PlaySound(Sounds::ButtonPress);
}

models::PlayerData& Player() { return S::VariableManager()->PlayerData(); }

}  // namespace

void MainSettingsMenu::Bind() {
    if (_bound) return;
    _bound = true;
    platform::GameObject& root = gameObject();
    _shapeThemesButton = PartNamed<platform::Button>(root, "shapeThemesButton");
    _colorThemesButton = PartNamed<platform::Button>(root, "colorThemesButton");
    _colorThemesButtonContainer = PartNamed<platform::Image>(root, "colorThemesButtonContainer");
    _colorThemesButtonText = PartNamed<TextWidget>(root, "colorThemesButtonText");
    _clearDataButton = PartNamed<platform::Button>(root, "clearDataButton");
    _colorBlindToggleButton = PartNamed<platform::Button>(root, "colorBlindToggleButton");
    _colorBlindText = PartNamed<platform::Text>(root, "colorBlindText");
    _graphicsButton = PartNamed<platform::Button>(root, "graphicsButton");
    _graphicsText = PartNamed<platform::Text>(root, "graphicsText");
    _colorsPreview = PartNamed<ColorsPreviewWidget>(root, "colorsPreview");
    _shapesPreview = PartNamed<ShapesPreviewWidget>(root, "shapesPreview");
}

// The switches' own duties, bound once; what the buttons lead to is bound by the scene's manager.
void MainSettingsMenu::Awake() {
    Bind();
    if (_graphicsButton) {
        _graphicsButton->AddListener([this] {
            PlayButtonSound();
            Player().ToggleGraphicsHigh();
            RefreshGraphicsText();
        });
    }
    if (_colorBlindToggleButton) _colorBlindToggleButton->AddListener([this] { RefreshColorBlindText(); });
}

void MainSettingsMenu::AddHandlers(platform::Button* button, Action action) {
    if (!button) return;
    button->AddListener(PlayButtonSound);
    button->AddListener([action = std::move(action)] {
        if (action) action();
    });
}

platform::Button* MainSettingsMenu::ThemesButton() { Bind(); return _shapeThemesButton; }

MainSettingsMenu& MainSettingsMenu::ThemesButton(Action action) {
    AddHandlers(ThemesButton(), std::move(action));
    return *this;
}

platform::Button* MainSettingsMenu::ShapeColorSchemesButton() { Bind(); return _colorThemesButton; }

MainSettingsMenu& MainSettingsMenu::ShapeColorSchemesButton(Action action) {
    AddHandlers(ShapeColorSchemesButton(), std::move(action));
    return *this;
}

platform::Button* MainSettingsMenu::ClearDataButton() { Bind(); return _clearDataButton; }

MainSettingsMenu& MainSettingsMenu::ClearDataButton(Action action) {
    AddHandlers(ClearDataButton(), std::move(action));
    return *this;
}

platform::Button* MainSettingsMenu::ColorBlindToggleButton() { Bind(); return _colorBlindToggleButton; }

MainSettingsMenu& MainSettingsMenu::ColorBlindToggleButton(Action action) {
    platform::Button* button = ColorBlindToggleButton();
    AddHandlers(button, std::move(action));
    if (button) button->AddListener([this] { ReloadMenu(); });
    return *this;
}

platform::Button* MainSettingsMenu::GraphicsButton() { Bind(); return _graphicsButton; }

void MainSettingsMenu::Refresh() {
    Bind();
    const models::PlayerData& data = Player();
    if (_colorsPreview) _colorsPreview->ColorTheme(data.ActiveColourTheme()).Init();
    if (_shapesPreview) _shapesPreview->ShapeTheme(data.ActiveShapeTheme()).Init();
    RefreshColorThemesButton(data.IsColorblindModeOn());
    RefreshGraphicsText();
    RefreshColorBlindText();
}

// In colour-blind mode the grid always shows the colour-blind palette, so choosing a colour theme would
// change nothing the player could see: the entry is greyed and says why.
void MainSettingsMenu::RefreshColorThemesButton(bool colorblind) {
    if (_colorThemesButton) _colorThemesButton->Interactable(!colorblind);
    if (_colorThemesButtonContainer)
        _colorThemesButtonContainer->Tint(colorblind ? Colors::BACKGROUND_GRAY : Colors::LISTVEWBUTTON_BACKGROUND);
    if (!_colorThemesButtonText) return;
    if (colorblind) {
        _colorThemesButtonText->Title(Colors::GRAY)
            .Description(Colors::GRAY)
            .Description(COLORBLIND_DISABLED_TEXT)
            .ShowDescription();
    } else {
        _colorThemesButtonText->Title(Colors::WHITE).HideDescription();
    }
}

void MainSettingsMenu::RefreshGraphicsText() {
    if (_graphicsText) _graphicsText->Content(Player().IsGraphicsHigh() ? GRAPHICS_HIGH_TEXT : GRAPHICS_LOW_TEXT);
}

void MainSettingsMenu::RefreshColorBlindText() {
    if (_colorBlindText)
        _colorBlindText->Content(std::string(COLORBLIND_LABEL) + (Player().IsColorblindModeOn() ? "On" : "Off"));
}
