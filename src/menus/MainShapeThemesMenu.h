#pragma once
// The shape-theme list: every shape theme of the catalogue with a preview and its name, the active one
// ticked. A tap makes that theme the active one at once; the list stays open.
//
// Template parts: "titleBox" (the LayoutElement of the title area), "flavorText" (the line under the
// title) and the list's "container".
#include <string>

#include "menus/ListViewMenu.h"

namespace platform {
class LayoutElement;
}

class MainShapeThemesMenu : public ListViewMenu {
public:
    // The title area's height with and without the line under the title.
    static constexpr float TITLE_BOX_HEIGHT_WITH_ADS = 300;
    static constexpr float TITLE_BOX_HEIGHT = 200;

    const char* KindName() const override { return "MainShapeThemesMenu"; }

    MetadataTable MetadataHashTable() override;
    void Init() override;
    ListViewButton* SpawnButton(const std::string& key) override;

    void SetShapeTheme(const std::string& theme);

    platform::LayoutElement* TitleBox() { Bind(); return _titleBox; }
    platform::GameObject* FlavorText() { Bind(); return _flavorText; }

private:
    void Bind();

    platform::LayoutElement* _titleBox = nullptr;
    platform::GameObject* _flavorText = nullptr;
    bool _bound = false;
};
