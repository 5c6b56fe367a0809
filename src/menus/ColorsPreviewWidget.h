#pragma once
// A colour theme at a glance: its background preview with the theme's seven colours as swatches. In
// colour-blind mode the grid never uses the theme, so the preview says so: darkened, all swatches gray.
//
// The template hands it "background" and the swatches "red", "orange", "yellow", "green", "blue", "indigo",
// "violet" (Images).
#include <array>
#include <string>

#include "core/vocabulary/Constants.h"
#include "menus/ListViewWidget.h"
#include "platform/UI.h"

class ColorsPreviewWidget : public ListViewWidget {
public:
    static constexpr platform::Color COLORBLIND_TINT{0, 0, 0, 0.5f};
    static constexpr platform::Color NORMAL_TINT{1, 1, 1, 1};

    struct Parts {
        platform::Image* background = nullptr;
        std::array<platform::Image*, 7> swatches{};  // in ShapeColors order, Red first
    };

    explicit ColorsPreviewWidget(const Parts& parts);
    const char* KindName() const override { return "ColorsPreviewWidget"; }

    ColorsPreviewWidget& ColorTheme(std::string key);
    const std::string& ColorTheme() const { return _colorTheme; }
    ColorsPreviewWidget& Init();

    platform::Image* Background() { return _background; }
    // The swatches in ShapeColors order, Red first.
    std::array<platform::Image*, 7> Swatches();

private:
    platform::Image* _background = nullptr;
    platform::Image* _red = nullptr;
    platform::Image* _orange = nullptr;
    platform::Image* _yellow = nullptr;
    platform::Image* _green = nullptr;
    platform::Image* _blue = nullptr;
    platform::Image* _indigo = nullptr;
    platform::Image* _violet = nullptr;
    std::string _colorTheme = Constants::DEFAULT_STRING;
};
