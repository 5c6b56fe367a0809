#pragma once
// The settings screen: previews of how the game looks now (the active colours and shapes), the two
// theme lists, the colour-blind, graphics-quality and reduced-motion switches and the progress reset. It keeps
// nothing of its own: every showing reads the player record again, so a reload after a switch is
// enough to show its effect everywhere on the screen.
//
// The template hands it the buttons "shapeThemesButton", "colorThemesButton" (with its
// background "colorThemesButtonContainer" and its TextWidget "colorThemesButtonText"),
// "clearDataButton", "colorBlindToggleButton" with its label "colorBlindText", "graphicsButton" with
// its label "graphicsText", "textSizeButton" with its label "textSizeText", "reducedMotionButton" with
// its label "reducedMotionText", and the previews "colorsPreview" and "shapesPreview".
#include <functional>
#include <string>

#include "services/Menu.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform
class TextWidget;
class ColorsPreviewWidget;
class ShapesPreviewWidget;

class MainSettingsMenu : public Menu {
public:
    inline static constexpr const char* COLORBLIND_DISABLED_TEXT = "Disabled in Colorblind Mode";
    inline static constexpr const char* GRAPHICS_HIGH_TEXT = "Graphics: High";
    inline static constexpr const char* GRAPHICS_LOW_TEXT = "Graphics: Low";
    inline static constexpr const char* COLORBLIND_LABEL = "Colorblind Mode: ";
    inline static constexpr const char* TEXT_SIZE_LABEL = "Text size: ";
    // The names of the offered text sizes, smallest first.
    inline static constexpr const char* TEXT_SIZE_NAMES[] = {"Normal", "Large", "Larger"};
    inline static constexpr const char* REDUCED_MOTION_LABEL = "Reduced Motion: ";

    struct Parts {
        platform::Button* shapeThemesButton = nullptr;
        platform::Button* colorThemesButton = nullptr;
        platform::Image* colorThemesButtonContainer = nullptr;
        TextWidget* colorThemesButtonText = nullptr;
        platform::Button* clearDataButton = nullptr;
        platform::Button* colorBlindToggleButton = nullptr;
        platform::Text* colorBlindText = nullptr;
        platform::Button* graphicsButton = nullptr;
        platform::Text* graphicsText = nullptr;
        platform::Button* textSizeButton = nullptr;
        platform::Text* textSizeText = nullptr;
        platform::Button* reducedMotionButton = nullptr;
        platform::Text* reducedMotionText = nullptr;
        ColorsPreviewWidget* colorsPreview = nullptr;
        ShapesPreviewWidget* shapesPreview = nullptr;
    };

    explicit MainSettingsMenu(const Parts& parts);
    const char* KindName() const override { return "MainSettingsMenu"; }
    void Awake() override;
    void OnEnable() override { Refresh(); }

    // Binders add the button sound, then the action; earlier handlers stay.
    platform::Button* ThemesButton();
    MainSettingsMenu& ThemesButton(Action action);
    platform::Button* ShapeColorSchemesButton();
    MainSettingsMenu& ShapeColorSchemesButton(Action action);
    platform::Button* ClearDataButton();
    MainSettingsMenu& ClearDataButton(Action action);
    // Also reloads the screen after the action, so the switch shows everywhere at once.
    platform::Button* ColorBlindToggleButton();
    MainSettingsMenu& ColorBlindToggleButton(Action action);
    platform::Button* GraphicsButton();
    platform::Button* TextSizeButton() { return _textSizeButton; }

    // The show-time refresh.
    void Refresh();

    platform::Image* ColorThemesButtonContainer() { return _colorThemesButtonContainer; }
    TextWidget* ColorThemesButtonText() { return _colorThemesButtonText; }
    platform::Text* ColorBlindText() { return _colorBlindText; }
    platform::Text* ReducedMotionText() { return _reducedMotionText; }
    platform::Text* GraphicsText() { return _graphicsText; }
    platform::Text* TextSizeText() { return _textSizeText; }
    ColorsPreviewWidget* ColorsPreview() { return _colorsPreview; }
    ShapesPreviewWidget* ShapesPreview() { return _shapesPreview; }

private:
    static void AddHandlers(platform::Button* button, Action action);
    void RefreshColorThemesButton(bool colorblind);
    void RefreshGraphicsText();
    void RefreshColorBlindText();
    void RefreshTextSizeText();
    void RefreshReducedMotionText();

    platform::Button* _shapeThemesButton = nullptr;
    platform::Button* _colorThemesButton = nullptr;
    platform::Image* _colorThemesButtonContainer = nullptr;
    TextWidget* _colorThemesButtonText = nullptr;
    platform::Button* _clearDataButton = nullptr;
    platform::Button* _colorBlindToggleButton = nullptr;
    platform::Text* _colorBlindText = nullptr;
    platform::Button* _reducedMotionButton = nullptr;
    platform::Text* _reducedMotionText = nullptr;
    platform::Button* _graphicsButton = nullptr;
    platform::Text* _graphicsText = nullptr;
    platform::Button* _textSizeButton = nullptr;
    platform::Text* _textSizeText = nullptr;
    ColorsPreviewWidget* _colorsPreview = nullptr;
    ShapesPreviewWidget* _shapesPreview = nullptr;
};
