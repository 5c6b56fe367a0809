/*
 * Paints a shape theme's preview from two colour settings: the active colour theme picks the
 * background, while the displayed one colours the shapes. Setting the theme key only stores it;
 * the pictures change at the next Init, which also runs whenever the widget is enabled.
 */
#include "menus/ShapesPreviewWidget.h"

#include "core/ExtensionMethods.h"
#include "data/ResourceLoader.h"
#include "services/S.h"
#include "services/VariableManager.h"

ShapesPreviewWidget::ShapesPreviewWidget(const Parts& parts)
    : _background(parts.background),
      _shapeA(parts.shapes[0]),
      _shapeB(parts.shapes[1]),
      _shapeC(parts.shapes[2]),
      _shapeD(parts.shapes[3]) {}

std::array<platform::Image*, 4> ShapesPreviewWidget::ShapeImages() {
    return {_shapeA, _shapeB, _shapeC, _shapeD};
}

ShapesPreviewWidget& ShapesPreviewWidget::ShapeTheme(std::string key) {
    _shapeTheme = std::move(key);
    return *this;
}

ShapesPreviewWidget& ShapesPreviewWidget::Init() {
    const std::string activeColorTheme = S::VariableManager()->ColorTheme();
    if (_background) _background->Sprite(ResourceLoader::LoadBackgroundPreview(activeColorTheme));
    const auto shapes = ShapeImages();
    const std::string cellTheme = ExtensionMethods::DisplayedColorTheme();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // A missing image is skipped without shifting the rest, since the index picks both shape
        // and colour letter: the third image is index 2 and gets "B".
        if (!shapes[i]) continue;
        // The grid's own conversion, so the preview follows colour-blind mode exactly as cells do.
        shapes[i]->Sprite(ResourceLoader::LoadShape(_shapeTheme, static_cast<Shapes>(i)));
        shapes[i]->Tint(ExtensionMethods::ToColor(SHAPE_COLOR_LETTERS[i], cellTheme));
    }
    Enable();
    return *this;
}
