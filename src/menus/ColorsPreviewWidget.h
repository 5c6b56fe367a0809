#pragma once
// A colour theme at a glance: its background preview with the theme's seven colours as swatches. In
// colour-blind mode the grid never uses the theme, so the preview says so: darkened, all swatches gray.
//
// Template parts: "background" and the swatches "red", "orange", "yellow", "green", "blue", "indigo",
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

    const char* KindName() const override { return "ColorsPreviewWidget"; }
    void Awake() override { Bind(); }

    ColorsPreviewWidget& ColorTheme(std::string key);
    const std::string& ColorTheme() const { return _colorTheme; }
    ColorsPreviewWidget& Init();

    platform::Image* Background() { Bind(); return _background; }
    // The swatches in ShapeColors order, Red first.
    std::array<platform::Image*, 7> Swatches();

private:
    void Bind();

    platform::Image* _background = nullptr;
    platform::Image* _red = nullptr;
    platform::Image* _orange = nullptr;
    platform::Image* _yellow = nullptr;
    platform::Image* _green = nullptr;
    platform::Image* _blue = nullptr;
    platform::Image* _indigo = nullptr;
    platform::Image* _violet = nullptr;
    std::string _colorTheme = Constants::DEFAULT_STRING;
    bool _bound = false;
};
