#pragma once
// The colour-theme list: every colour theme of the catalogue with a preview and its name, the active one
// ticked. The colour-blind palette is not offered: colour-blind mode switches to it on its own,
// whatever theme is chosen.
#include <memory>
#include <string>

#include "menus/ThemeListMenu.h"

class MainColorThemesMenu : public ThemeListMenu {
public:
    const char* KindName() const override { return "MainColorThemesMenu"; }

    ListViewButton* SpawnButton(const std::string& key) override;

    void SetColorTheme(const std::string& colorTheme) { SelectTheme(colorTheme); }

protected:
    MetadataTypes ThemeTable() const override { return MetadataTypes::ColorThemes; }
    std::shared_ptr<const ListViewMetadata> ThemeRecord(const std::string& key) const override;
    ListViewWidget* AddPreview(ListViewButton& row, const std::string& key) const override;
    std::string ActiveTheme(const models::PlayerData& player) const override;
    void ActiveTheme(models::PlayerData& player, const std::string& theme) const override;
};
