/*
 * Turns presses on the settings screen into changes of the player record and writes the record's
 * state back onto the labels and previews. Awake binds the switches the screen handles itself,
 * while the binders add what the scene's manager decides. Refresh runs at every enabling and
 * redraws everything from the record; the graphics, text-size and reduced-motion handlers change
 * the record first and then redraw just their own label. Missing parts are skipped one by one.
 */
#include "menus/MainSettingsMenu.h"

#include <iterator>
#include <string>

#include "data/Colors.h"
#include "menus/ColorsPreviewWidget.h"
#include "menus/ShapesPreviewWidget.h"
#include "menus/TextWidget.h"
#include "platform/Motion.h"
#include "platform/UI.h"
#include "services/AudioManager.h"
#include "core/vocabulary/AudioTypes.h"
#include "services/S.h"
#include "services/VariableManager.h"

namespace {

void PlayButtonSound() {
    S::AudioManager()->PlaySound(Sounds::ButtonPress);
}

// Fetched anew at each use, so no handler bound in Awake holds on to a reference to the record.
models::PlayerData& Player() { return S::VariableManager()->PlayerData(); }

}  // namespace

MainSettingsMenu::MainSettingsMenu(const Parts& parts)
    : _shapeThemesButton(parts.shapeThemesButton),
      _colorThemesButton(parts.colorThemesButton),
      _colorThemesButtonContainer(parts.colorThemesButtonContainer),
      _colorThemesButtonText(parts.colorThemesButtonText),
      _clearDataButton(parts.clearDataButton),
      _colorBlindToggleButton(parts.colorBlindToggleButton),
      _colorBlindText(parts.colorBlindText),
      _reducedMotionButton(parts.reducedMotionButton),
      _reducedMotionText(parts.reducedMotionText),
      _graphicsButton(parts.graphicsButton),
      _graphicsText(parts.graphicsText),
      _textSizeButton(parts.textSizeButton),
      _textSizeText(parts.textSizeText),
      _colorsPreview(parts.colorsPreview),
      _shapesPreview(parts.shapesPreview) {}

// The switches' own duties, bound once; what the buttons lead to is bound by the scene's manager.
void MainSettingsMenu::Awake() {
    // The toggle comes before the label, which reads the record: the other way round it would name
    // the setting just left.
    if (_graphicsButton) {
        _graphicsButton->AddListener([this] {
            PlayButtonSound();
            Player().ToggleGraphicsHigh();
            RefreshGraphicsText();
        });
    }
    // Only the label is redrawn here. The sound, the toggle and the reload come with the
    // ColorBlindToggleButton binder, and a toggle added here as well would flip the mode twice on
    // one press.
    if (_colorBlindToggleButton) _colorBlindToggleButton->AddListener([this] { RefreshColorBlindText(); });
    if (_textSizeButton) {
        _textSizeButton->AddListener([this] {
            PlayButtonSound();
            Player().CycleTextScale();
            S::VariableManager()->ApplyTextScale();
            RefreshTextSizeText();
        });
    }
    if (_reducedMotionButton) {
        _reducedMotionButton->AddListener([this] {
            PlayButtonSound();
            // The system's preference goes in here and again in RefreshReducedMotionText, so the
            // toggle and the label judge the current state from the same input.
            Player().ToggleReducedMotion(platform::SystemPrefersReducedMotion());
            RefreshReducedMotionText();
        });
    }
}

void MainSettingsMenu::AddHandlers(platform::Button* button, Action action) {
    if (!button) return;
    button->AddListener(PlayButtonSound);
    button->AddListener([action = std::move(action)] {
        if (action) action();
    });
}

platform::Button* MainSettingsMenu::ThemesButton() { return _shapeThemesButton; }

MainSettingsMenu& MainSettingsMenu::ThemesButton(Action action) {
    AddHandlers(ThemesButton(), std::move(action));
    return *this;
}

platform::Button* MainSettingsMenu::ShapeColorSchemesButton() { return _colorThemesButton; }

MainSettingsMenu& MainSettingsMenu::ShapeColorSchemesButton(Action action) {
    AddHandlers(ShapeColorSchemesButton(), std::move(action));
    return *this;
}

platform::Button* MainSettingsMenu::ClearDataButton() { return _clearDataButton; }

MainSettingsMenu& MainSettingsMenu::ClearDataButton(Action action) {
    AddHandlers(ClearDataButton(), std::move(action));
    return *this;
}

platform::Button* MainSettingsMenu::ColorBlindToggleButton() { return _colorBlindToggleButton; }

MainSettingsMenu& MainSettingsMenu::ColorBlindToggleButton(Action action) {
    platform::Button* button = ColorBlindToggleButton();
    AddHandlers(button, std::move(action));
    // Added after the action, so the reload that redraws the screen finds the mode already
    // flipped.
    if (button) button->AddListener([this] { ReloadMenu(); });
    return *this;
}

platform::Button* MainSettingsMenu::GraphicsButton() { return _graphicsButton; }

void MainSettingsMenu::Refresh() {
    const models::PlayerData& data = Player();
    if (_colorsPreview) _colorsPreview->ColorTheme(data.ActiveColourTheme()).Init();
    if (_shapesPreview) _shapesPreview->ShapeTheme(data.ActiveShapeTheme()).Init();
    RefreshColorThemesButton(data.IsColorblindModeOn());
    RefreshGraphicsText();
    RefreshColorBlindText();
    RefreshTextSizeText();
    RefreshReducedMotionText();
}

// In colour-blind mode the grid always shows the colour-blind palette, so choosing a colour theme would
// change nothing the player could see: the entry is greyed and says why.
void MainSettingsMenu::RefreshColorThemesButton(bool colorblind) {
    if (_colorThemesButton) _colorThemesButton->Interactable(!colorblind);
    if (_colorThemesButtonContainer)
        _colorThemesButtonContainer->Tint(colorblind ? Colors::BACKGROUND_GRAY : Colors::LISTVEWBUTTON_BACKGROUND);
    if (!_colorThemesButtonText) return;
    if (colorblind) {
        // The colour and words are set before the description is shown. The other branch just
        // hides it, because the next greyed showing sets both again.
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
    // The label is made a std::string first because two const char pointers cannot be added with
    // +.
    if (_colorBlindText)
        _colorBlindText->Content(std::string(COLORBLIND_LABEL) + (Player().IsColorblindModeOn() ? "On" : "Off"));
}

void MainSettingsMenu::RefreshTextSizeText() {
    if (!_textSizeText) return;
    const int percent = Player().TextScale();
    // Finds the place of the current scale in TEXT_SCALES and uses it to pick the name: a match on
    // the second entry gives 1, "Large". The loop halts on the last entry even without a match, so
    // the index stays inside TEXT_SCALES; TEXT_SIZE_NAMES therefore needs the same order and at
    // least as many entries.
    std::size_t at = 0;
    while (at + 1 < std::size(models::PlayerData::TEXT_SCALES) && models::PlayerData::TEXT_SCALES[at] != percent) ++at;
    _textSizeText->Content(std::string(TEXT_SIZE_LABEL) + TEXT_SIZE_NAMES[at]);
}

void MainSettingsMenu::RefreshReducedMotionText() {
    if (!_reducedMotionText) return;
    const bool on = Player().IsReducedMotionOn(platform::SystemPrefersReducedMotion());
    _reducedMotionText->Content(std::string(REDUCED_MOTION_LABEL) + (on ? "On" : "Off"));
}
