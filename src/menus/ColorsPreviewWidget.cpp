/*
 * Paints a theme's preview in two steps: ColorTheme only stores the key, and Init then sets the
 * background and swatches from it. Init reads the colour-blind setting afresh on each call, so a
 * new key or a changed setting shows only after another Init.
 */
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

ColorsPreviewWidget::ColorsPreviewWidget(const Parts& parts)
    : _background(parts.background),
      _red(parts.swatches[0]),
      _orange(parts.swatches[1]),
      _yellow(parts.swatches[2]),
      _green(parts.swatches[3]),
      _blue(parts.swatches[4]),
      _indigo(parts.swatches[5]),
      _violet(parts.swatches[6]) {}

std::array<platform::Image*, 7> ColorsPreviewWidget::Swatches() {
    return {_red, _orange, _yellow, _green, _blue, _indigo, _violet};
}

ColorsPreviewWidget& ColorsPreviewWidget::ColorTheme(std::string key) {
    _colorTheme = std::move(key);
    return *this;
}

ColorsPreviewWidget& ColorsPreviewWidget::Init() {
    const bool colorblind = ColorblindModeOn();
    if (_background) {
        _background->Sprite(ResourceLoader::LoadBackgroundPreview(_colorTheme));
        _background->Tint(colorblind ? COLORBLIND_TINT : NORMAL_TINT);
    }
    const auto swatches = Swatches();
    for (std::size_t i = 0; i < swatches.size(); ++i) {
        if (!swatches[i]) continue;
        // The position in the array is cast straight to ShapeColors, so Swatches must keep that
        // enum's order: index 0 gets Red's colour.
        swatches[i]->Tint(colorblind ? Colors::GRAY
                                     : Colors::GetShapeColor(static_cast<ShapeColors>(i), _colorTheme));
    }
    return *this;
}
