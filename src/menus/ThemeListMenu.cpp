/*
 * Builds one row per theme and keeps the ticks in step with the player's setting. Init and a tap
 * both end in SelectTheme, which stores the choice and then goes over the rows.
 */
#include "menus/ThemeListMenu.h"

#include "menus/TextWidget.h"
#include "menus/ToggleWidget.h"
#include "platform/UI.h"
#include "services/VariableManager.h"

MetadataTable ThemeListMenu::MetadataHashTable() {
    // A table that can't be loaded gives an empty one, so callers need no null check.
    const MetadataTable* table = MetadataLoader::LoadTable(ThemeTable());
    return table ? *table : MetadataTable{};
}

void ThemeListMenu::Init() {
    ListViewMenu::Init();
    // The line under the title is only worth its room when the banner takes none from the list.
    const bool adsEnabled = S::VariableManager()->PlayerData().AdsEnabled();
    // The minimum goes with it: a layout never shrinks a box below its minimum.
    const float titleHeight = adsEnabled ? TITLE_BOX_HEIGHT_WITH_ADS : TITLE_BOX_HEIGHT;
    if (_titleBox) _titleBox->MinHeight = _titleBox->PreferredHeight = titleHeight;
    if (_flavorText) _flavorText->SetActive(adsEnabled);
    // This writes the player's current theme back unchanged; its use here is to set the ticks.
    SelectTheme(ActiveTheme(S::VariableManager()->PlayerData()));
}

ListViewButton* ThemeListMenu::SpawnButton(const std::string& key) {
    ListViewButton* row = SpawnRow();
    if (!row) return nullptr;
    const std::string active = ActiveTheme(S::VariableManager()->PlayerData());

    ListViewWidget* preview = AddPreview(*row, key);

    auto* text = row->AddWidget<TextWidget>(PrefabRole::TextWidget);
    if (text) {
        // A theme without a record shows its key as the title.
        const auto record = ThemeRecord(key);
        text->Type(TextWidgetTypes::MainText).Title(record ? record->Title : key).ShowTitle().Enable();
    }

    auto* toggle = row->AddWidget<ToggleWidget>(PrefabRole::ToggleWidget);
    if (toggle) toggle->Active(key == active).Enable();

    // SelectTheme finds the row to tick by this id, so it must be the theme's key.
    row->Id(key).Icon(preview).Text(text).Action(toggle);
    // The key is captured by value because the handler runs long after this call has returned.
    row->OnClick([this, key] { SelectTheme(key); });
    return row;
}

void ThemeListMenu::SelectTheme(const std::string& theme) {
    ActiveTheme(S::VariableManager()->PlayerData(), theme);
    // A theme that matches no row leaves every toggle off.
    for (ListViewButton* row : ListViewButtons())
        if (auto* toggle = row->Action<ToggleWidget>()) toggle->Active(row->Id() == theme);
}
