#pragma once
// The base of the theme lists (shapes, colours): every theme of one catalogue table with a preview and
// its name, the player's active one ticked. A tap makes that theme the active one at once; the list
// stays open. Each subclass says which table it lists, which preview a row shows and which player
// setting holds the choice.
//
// The template hands it "titleBox" (the LayoutElement of the title area), "flavorText" (the line under the
// title) and the list's "container".
#include <memory>
#include <string>

#include "menus/ListViewMenu.h"

namespace platform {
class LayoutElement;
}
namespace models {
class PlayerData;
}

class ThemeListMenu : public ListViewMenu {
public:
    // The title area's height with and without the line under the title.
    static constexpr float TITLE_BOX_HEIGHT_WITH_ADS = 300;
    static constexpr float TITLE_BOX_HEIGHT = 200;

    MetadataTable MetadataHashTable() override;
    void Init() override;
    ListViewButton* SpawnButton(const std::string& key) override;

    platform::LayoutElement* TitleBox() { return _titleBox; }
    ThemeListMenu& TitleBox(platform::LayoutElement& titleBox) { _titleBox = &titleBox; return *this; }
    platform::GameObject* FlavorText() { return _flavorText; }
    ThemeListMenu& FlavorText(platform::GameObject& flavorText) { _flavorText = &flavorText; return *this; }

protected:
    // Makes the theme the player's active one and moves the tick to its row.
    void SelectTheme(const std::string& theme);

    virtual MetadataTypes ThemeTable() const = 0;
    virtual std::shared_ptr<const ListViewMetadata> ThemeRecord(const std::string& key) const = 0;
    // Adds the theme's preview to a row; nullptr without a preview template.
    virtual ListViewWidget* AddPreview(ListViewButton& row, const std::string& key) const = 0;
    virtual std::string ActiveTheme(const models::PlayerData& player) const = 0;
    virtual void ActiveTheme(models::PlayerData& player, const std::string& theme) const = 0;

private:

    platform::LayoutElement* _titleBox = nullptr;
    platform::GameObject* _flavorText = nullptr;
};
