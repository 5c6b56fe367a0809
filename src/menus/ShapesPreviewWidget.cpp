#include "menus/ShapesPreviewWidget.h"

#include "core/ExtensionMethods.h"
#include "data/ResourceLoader.h"
#include "services/S.h"
#include "services/VariableManager.h"

void ShapesPreviewWidget::Bind() {
    if (_bound) return;
    _bound = true;
    _background = PartNamed<platform::Image>("background");
    _shapeA = PartNamed<platform::Image>("shapeA");
    _shapeB = PartNamed<platform::Image>("shapeB");
    _shapeC = PartNamed<platform::Image>("shapeC");
    _shapeD = PartNamed<platform::Image>("shapeD");
}

std::array<platform::Image*, 4> ShapesPreviewWidget::ShapeImages() {
    Bind();
    return {_shapeA, _shapeB, _shapeC, _shapeD};
}

ShapesPreviewWidget& ShapesPreviewWidget::ShapeTheme(std::string key) {
    _shapeTheme = std::move(key);
    return *this;
}

ShapesPreviewWidget& ShapesPreviewWidget::Init() {
    Bind();
    const std::string activeColorTheme = S::VariableManager()->ColorTheme();
    if (_background) _background->Sprite(ResourceLoader::LoadBackgroundPreview(activeColorTheme));
    const auto shapes = ShapeImages();
    const std::string cellTheme = ExtensionMethods::DisplayedColorTheme();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        if (!shapes[i]) continue;
        // The grid's own conversion, so the preview follows colour-blind mode exactly as cells do.
        shapes[i]->Sprite(ResourceLoader::LoadShape(_shapeTheme, static_cast<Shapes>(i)));
        shapes[i]->Tint(ExtensionMethods::ToColor(SHAPE_COLOR_LETTERS[i], cellTheme));
    }
    Enable();
    return *this;
}
