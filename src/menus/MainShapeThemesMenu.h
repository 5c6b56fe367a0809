#pragma once
// The shape-theme list: every shape theme of the catalogue with a preview and its name, the active one
// ticked.
#include <memory>
#include <string>

#include "menus/ThemeListMenu.h"

class MainShapeThemesMenu : public ThemeListMenu {
public:
    const char* KindName() const override { return "MainShapeThemesMenu"; }

    void SetShapeTheme(const std::string& theme) { SelectTheme(theme); }

protected:
    MetadataTypes ThemeTable() const override { return MetadataTypes::ShapeThemes; }
    std::shared_ptr<const ListViewMetadata> ThemeRecord(const std::string& key) const override;
    ListViewWidget* AddPreview(ListViewButton& row, const std::string& key) const override;
    std::string ActiveTheme(const models::PlayerData& player) const override;
    void ActiveTheme(models::PlayerData& player, const std::string& theme) const override;
};
