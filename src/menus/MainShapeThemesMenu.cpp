/*
 * Answers ThemeListMenu's questions for one kind of theme: which record belongs to a key, how a
 * row previews it, and where the player record keeps the active choice.
 */
#include "menus/MainShapeThemesMenu.h"

#include "menus/ShapesPreviewWidget.h"
#include "services/VariableManager.h"

std::shared_ptr<const ListViewMetadata> MainShapeThemesMenu::ThemeRecord(const std::string& key) const {
    return MetadataLoader::ShapeTheme(key);
}

ListViewWidget* MainShapeThemesMenu::AddPreview(ListViewButton& row, const std::string& key) const {
    auto* preview = row.AddWidget<ShapesPreviewWidget>(PrefabRole::ShapeThemeWidget);
    // The key is set before Init; a null preview is passed back as it is.
    if (preview) preview->ShapeTheme(key).Init().Enable();
    return preview;
}

std::string MainShapeThemesMenu::ActiveTheme(const models::PlayerData& player) const {
    return player.ActiveShapeTheme();
}

void MainShapeThemesMenu::ActiveTheme(models::PlayerData& player, const std::string& theme) const {
    player.ActiveShapeTheme(theme);
}
