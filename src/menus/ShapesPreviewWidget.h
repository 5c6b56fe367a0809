#pragma once
// A shape theme at a glance: four of its shapes, coloured as the grid would colour them now, on the
// background of the active colour theme. It refreshes itself whenever it comes into view, so it always
// follows the current colour settings.
//
// The template hands it "background" and the shapes "shapeA", "shapeB", "shapeC", "shapeD" (Images).
#include <array>
#include <string>

#include "core/vocabulary/Constants.h"
#include "menus/ListViewWidget.h"
#include "platform/UI.h"

class ShapesPreviewWidget : public ListViewWidget {
public:
    // The colour letters the four shapes are painted with, A to D.
    static constexpr const char* SHAPE_COLOR_LETTERS[4] = {"R", "G", "B", "Y"};

    struct Parts {
        platform::Image* background = nullptr;
        std::array<platform::Image*, 4> shapes{};  // A to D
    };

    explicit ShapesPreviewWidget(const Parts& parts);
    const char* KindName() const override { return "ShapesPreviewWidget"; }
    void OnEnable() override { Init(); }

    ShapesPreviewWidget& ShapeTheme(std::string key);
    const std::string& ShapeTheme() const { return _shapeTheme; }
    ShapesPreviewWidget& Init();

    platform::Image* Background() { return _background; }
    std::array<platform::Image*, 4> ShapeImages();

private:
    platform::Image* _background = nullptr;
    platform::Image* _shapeA = nullptr;
    platform::Image* _shapeB = nullptr;
    platform::Image* _shapeC = nullptr;
    platform::Image* _shapeD = nullptr;
    std::string _shapeTheme = Constants::DEFAULT_STRING;
};
