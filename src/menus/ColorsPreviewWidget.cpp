#include "menus/ColorsPreviewWidget.h"

#include "data/Colors.h"
#include "data/ResourceLoader.h"
#include "services/S.h"
#include "services/VariableManager.h"

namespace {

bool ColorblindModeOn() {
    return S::VariableManager()->PlayerData().IsColorblindModeOn();
}

}  // namespace

void ColorsPreviewWidget::Bind() {
    if (_bound) return;
    _bound = true;
    _background = PartNamed<platform::Image>("background");
    _red = PartNamed<platform::Image>("red");
    _orange = PartNamed<platform::Image>("orange");
    _yellow = PartNamed<platform::Image>("yellow");
    _green = PartNamed<platform::Image>("green");
    _blue = PartNamed<platform::Image>("blue");
    _indigo = PartNamed<platform::Image>("indigo");
    _violet = PartNamed<platform::Image>("violet");
}

std::array<platform::Image*, 7> ColorsPreviewWidget::Swatches() {
    Bind();
    return {_red, _orange, _yellow, _green, _blue, _indigo, _violet};
}

ColorsPreviewWidget& ColorsPreviewWidget::ColorTheme(std::string key) {
    _colorTheme = std::move(key);
    return *this;
}

ColorsPreviewWidget& ColorsPreviewWidget::Init() {
    Bind();
    const bool colorblind = ColorblindModeOn();
    if (_background) {
        _background->Sprite(ResourceLoader::LoadBackgroundPreview(_colorTheme));
        _background->Tint(colorblind ? COLORBLIND_TINT : NORMAL_TINT);
    }
    const auto swatches = Swatches();
    for (std::size_t i = 0; i < swatches.size(); ++i) {
        if (!swatches[i]) continue;
        swatches[i]->Tint(colorblind ? Colors::GRAY
                                     : Colors::GetShapeColor(static_cast<ShapeColors>(i), _colorTheme));
    }
    return *this;
}
