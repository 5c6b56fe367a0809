/*
 * Fills in the colour side of the shared theme list: where a record is looked up, how its preview
 * is made, and which player setting holds the choice.
 */
#include "menus/MainColorThemesMenu.h"

#include "menus/ColorsPreviewWidget.h"
#include "services/VariableManager.h"

ListViewButton* MainColorThemesMenu::SpawnButton(const std::string& key) {
    // Checked before the base is called, so no row is ever created for this key.
    if (key == Constants::COLORBLIND_THEME_STRING) return nullptr;
    return ThemeListMenu::SpawnButton(key);
}

std::shared_ptr<const ListViewMetadata> MainColorThemesMenu::ThemeRecord(const std::string& key) const {
    return MetadataLoader::ColorTheme(key);
}

// The preview is given its key before Init and is enabled last; nullptr goes back to the caller
// when no widget could be added.
ListViewWidget* MainColorThemesMenu::AddPreview(ListViewButton& row, const std::string& key) const {
    auto* preview = row.AddWidget<ColorsPreviewWidget>(PrefabRole::ColorThemeWidget);
    if (preview) preview->ColorTheme(key).Init().Enable();
    return preview;
}

std::string MainColorThemesMenu::ActiveTheme(const models::PlayerData& player) const {
    return player.ActiveColourTheme();
}

void MainColorThemesMenu::ActiveTheme(models::PlayerData& player, const std::string& theme) const {
    player.ActiveColourTheme(theme);
}
