#pragma once
// The colour-theme list: every colour theme of the catalogue with a preview and its name, the active one
// ticked. A tap makes that theme the active one at once; the list stays open. The colour-blind palette
// is not offered: colour-blind mode switches to it on its own, whatever theme is chosen.
//
// Template parts: "titleBox" (the LayoutElement of the title area), "flavorText" (the line under the
// title) and the list's "container".
#include <string>

#include "menus/ListViewMenu.h"

namespace platform {
class LayoutElement;
}

class MainColorThemesMenu : public ListViewMenu {
public:
    // The title area's height with and without the line under the title.
    static constexpr float TITLE_BOX_HEIGHT_WITH_ADS = 300;
    static constexpr float TITLE_BOX_HEIGHT = 200;

    const char* KindName() const override { return "MainColorThemesMenu"; }

    MetadataTable MetadataHashTable() override;
    void Init() override;
    ListViewButton* SpawnButton(const std::string& key) override;

    void SetColorTheme(const std::string& colorTheme);

    platform::LayoutElement* TitleBox() { Bind(); return _titleBox; }
    platform::GameObject* FlavorText() { Bind(); return _flavorText; }

private:
    void Bind();

    platform::LayoutElement* _titleBox = nullptr;
    platform::GameObject* _flavorText = nullptr;
    bool _bound = false;
};
